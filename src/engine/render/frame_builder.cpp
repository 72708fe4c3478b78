/*
 * Gathers the enabled world renderers, sorts them and lets each append its quads to one list, so
 * the order of the Draw calls is the painting order. Canvases come last and so cover the world;
 * without a camera the world part is skipped, but they are still drawn.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_cache.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace Engine {

void FrameBuilder::Build(World& world, Vector2Int size, const Options& options, DrawList& out) {
    out.Clear();
    out.size = size;
    if (options.newFrame) TextCache::BeginFrame();
    Camera* camera = options.camera ? options.camera : Camera::main();
    if (camera) {
        out.clearColor = camera->BackgroundColor();
        if (options.opaque) out.clearColor.a = 1;
        struct Item {
            Renderer* r;
            float z;
        };
        std::vector<Item> items;
        for (Renderer* r : world.ObjectsOfType<Renderer>())
            if (r->Enabled()) items.push_back({r, r->transform().Position().z});
        // At sorting order 0, z 5 paints before z 2, and order 1 at z 9 paints after both. The
        // serial settles equal z the same way every frame.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.r->SortingOrder() != b.r->SortingOrder())
                return a.r->SortingOrder() < b.r->SortingOrder();
            if (a.z != b.z) return a.z > b.z;
            return a.r->CreationSerial() < b.r->CreationSerial();
        });
        WorldDrawContext ctx(*camera, size, out);
        for (const Item& it : items) it.r->Draw(ctx);
    }
    if (options.ui) Canvas::DrawAll(world, size, out);
}

}  // namespace Engine
