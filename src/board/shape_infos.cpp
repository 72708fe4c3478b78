#include "board/shape_infos.h"

#include <algorithm>

#include "engine/assets/resources.h"

ShapeInfos* ShapeInfos::Default() { return Engine::Resources::Load<ShapeInfos>("ShapeInfos"); }

std::vector<ShapeInfos::ShapeInfo> ShapeInfos::ActiveShapeInfos() const {
    std::vector<ShapeInfo> out;
    for (const auto& e : _items)
        if (e.color != _disableColor) out.push_back(e);
    return out;
}

std::vector<ShapeInfos::ShapeInfo> ShapeInfos::EmptyShapeInfos() const {
    std::vector<ShapeInfo> out;
    for (const auto& e : _items)
        if (std::none_of(out.begin(), out.end(), [&](const ShapeInfo& o) { return o.size == e.size; }))
            out.push_back(ShapeInfo{e.size, ::ShapeInfo::EmptyColor, nullptr, 0});
    return out;
}

Engine::Sprite* ShapeInfosExtensions::Get(const std::vector<ShapeInfos::ShapeInfo>& entries,
                                          int color, int size) {
    for (const auto& e : entries)
        if (e.size == size && e.color == color) return e.sprite.Get();
    return nullptr;
}
