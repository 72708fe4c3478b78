#include "engine/render/draw_executor.h"

#include <SDL.h>

#include <cmath>

namespace Engine {

namespace {

bool AxisAligned(const DrawQuad& q) {
    return q.pos[0].y == q.pos[1].y && q.pos[1].x == q.pos[2].x && q.pos[2].y == q.pos[3].y &&
           q.pos[3].x == q.pos[0].x && q.pos[0].x < q.pos[1].x && q.pos[0].y < q.pos[3].y &&
           q.uv[0].y == q.uv[1].y && q.uv[1].x == q.uv[2].x && q.uv[2].y == q.uv[3].y &&
           q.uv[3].x == q.uv[0].x;
}

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

void DrawGeometry(SDL_Renderer* r, SDL_Texture* tex, const DrawQuad& q) {
    SDL_Vertex v[4];
    const SDL_Color c = ToSdl(q.color);
    for (int i = 0; i < 4; ++i) v[i] = {{q.pos[i].x, q.pos[i].y}, c, {q.uv[i].x, q.uv[i].y}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, kIndices, 6);
}

}  // namespace

void DrawExecutor::Execute(const DrawList& list, const RendererHandle& h) {
    SDL_Renderer* r = h.renderer;
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DrawQuad& q : list.quads) {
        SDL_Texture* tex = q.texture ? q.texture->For(h) : nullptr;
        if (q.texture && !tex) continue;
        const SDL_Color c = ToSdl(q.color);
        if (!AxisAligned(q)) {
            DrawGeometry(r, tex, q);
            continue;
        }
        const SDL_FRect dst{q.pos[0].x, q.pos[0].y, q.pos[1].x - q.pos[0].x, q.pos[3].y - q.pos[0].y};
        if (!tex) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &dst);
            continue;
        }
        const float tw = static_cast<float>(q.texture->Width());
        const float th = static_cast<float>(q.texture->Height());
        float u0 = q.uv[0].x, u1 = q.uv[1].x, v0 = q.uv[0].y, v1 = q.uv[3].y;
        int flip = SDL_FLIP_NONE;
        if (u1 < u0) {
            std::swap(u0, u1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (v1 < v0) {
            std::swap(v0, v1);
            flip |= SDL_FLIP_VERTICAL;
        }
        const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                           std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                           std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &src, &dst);
        else
            SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace Engine
