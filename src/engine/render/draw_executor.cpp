/*
 * Replays a list of coloured or textured quads, in list order, onto an SDL renderer. Execute
 * clears the whole target first, while ExecuteArea clears and repaints one rectangle under a clip;
 * both then run the same loop. That loop picks a route per quad: a plain fill for upright
 * untextured ones, two triangles for those that are not upright, a blit of a presized copy on a
 * software renderer, and a scaled copy for the rest. The draw blend mode is shared renderer state,
 * so each step that changes it must leave blending on for the next quad.
 */
#include "engine/render/draw_executor.h"

#include <SDL.h>

#include <cmath>

namespace Engine {

namespace {

// Corners must run top left, top right, bottom right, bottom left. The strict comparisons turn
// away mirrored and zero-size quads, so callers may take corner differences as a positive width
// and height. Texture coordinates may be flipped but not turned by a quarter.
bool AxisAligned(const DrawQuad& q) {
    return q.pos[0].y == q.pos[1].y && q.pos[1].x == q.pos[2].x && q.pos[2].y == q.pos[3].y &&
           q.pos[3].x == q.pos[0].x && q.pos[0].x < q.pos[1].x && q.pos[0].y < q.pos[3].y &&
           q.uv[0].y == q.uv[1].y && q.uv[1].x == q.uv[2].x && q.uv[2].y == q.uv[3].y &&
           q.uv[3].x == q.uv[0].x;
}

SDL_Color ToSdl(const Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

}  // namespace

static void DrawQuads(const DrawList& list, const RendererHandle& h, const SDL_Rect* area);

namespace {

void DrawGeometry(SDL_Renderer* r, SDL_Texture* tex, const DrawQuad& q) {
    SDL_Vertex v[4];
    const SDL_Color c = ToSdl(q.color);
    for (int i = 0; i < 4; ++i) v[i] = {{q.pos[i].x, q.pos[i].y}, c, {q.uv[i].x, q.uv[i].y}};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners have to go round
    // the outline in order.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, v, 4, kIndices, 6);
}

}  // namespace

void DrawExecutor::Bounds(const DrawQuad& q, int& x0, int& y0, int& x1, int& y1) {
    float lx = q.pos[0].x, hx = lx, ly = q.pos[0].y, hy = ly;
    for (const Vector2& p : q.pos) {
        lx = std::min(lx, p.x);
        hx = std::max(hx, p.x);
        ly = std::min(ly, p.y);
        hy = std::max(hy, p.y);
    }
    // The extra pixel covers the rounding done when drawing. A quad at x 10.5 and 62.5 wide ends
    // at 73, but the snapped blit starts at 11 and is 63 wide, ending at 74, which is the bound
    // given here.
    x0 = static_cast<int>(std::floor(lx)) - 1;
    y0 = static_cast<int>(std::floor(ly)) - 1;
    x1 = static_cast<int>(std::ceil(hx)) + 1;
    y1 = static_cast<int>(std::ceil(hy)) + 1;
}

void DrawExecutor::Execute(const DrawList& list, const RendererHandle& h) {
    SDL_Renderer* r = h.renderer;
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    DrawQuads(list, h, nullptr);
}

void DrawExecutor::ExecuteArea(const DrawList& list, const RendererHandle& h, int x, int y, int w,
                               int hgt) {
    SDL_Renderer* r = h.renderer;
    const SDL_Rect area{x, y, w, hgt};
    SDL_RenderSetClipRect(r, &area);
    const SDL_Color clear = ToSdl(list.clearColor);
    // Without blending the fill replaces the old pixels even when the clear colour is translucent.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(r, &area);
    DrawQuads(list, h, &area);
    // Turns clipping off altogether; a clip set before the call is not restored.
    SDL_RenderSetClipRect(r, nullptr);
}

static void DrawQuads(const DrawList& list, const RendererHandle& h, const SDL_Rect* area) {
    SDL_Renderer* r = h.renderer;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DrawQuad& q : list.quads) {
        if (area) {
            int x0, y0, x1, y1;
            DrawExecutor::Bounds(q, x0, y0, x1, y1);
            if (x1 <= area->x || y1 <= area->y || x0 >= area->x + area->w ||
                y0 >= area->y + area->h)
                continue;
        }
        const SDL_Color c = ToSdl(q.color);
        const bool aligned = AxisAligned(q);
        if (!q.texture || !aligned) {
            SDL_Texture* tex = q.texture ? q.texture->For(h) : nullptr;
            if (q.texture && !tex) continue;
            if (aligned) {
                const SDL_FRect dst{q.pos[0].x, q.pos[0].y, q.pos[1].x - q.pos[0].x,
                                    q.pos[3].y - q.pos[0].y};
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                // An opaque fill blended gives the same pixels as one copied, and the software
                // renderer blends pixel by pixel (a full-screen backdrop: milliseconds a frame).
                if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(r, &dst);
                // Later quads rely on blending, including untextured triangles, which use this
                // same draw mode.
                if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            } else {
                DrawGeometry(r, tex, q);
            }
            continue;
        }
        const SDL_FRect dst{q.pos[0].x, q.pos[0].y, q.pos[1].x - q.pos[0].x,
                            q.pos[3].y - q.pos[0].y};
        // With the alignment already checked, these two corners settle the other two, so flipped
        // or partial images take the general route below.
        const bool whole = q.uv[0] == Vector2{0, 0} && q.uv[2] == Vector2{1, 1};
        // A copy prepared at the drawn size comes first: a texture drawn only that way never
        // needs its full-size upload.
        if (h.software && whole) {
            // Snap to whole pixels and blit a copy scaled ahead of time. The size is rounded on
            // its own, not as the difference of two rounded edges: a sprite at a fractional
            // place (a shape on the board's 62.5 px cells, one falling) keeps one size and one
            // copy instead of two a pixel apart.
            const int x0 = static_cast<int>(std::lround(dst.x)),
                      y0 = static_cast<int>(std::lround(dst.y));
            // At x 10 and x 10.5 a width of 62.5 gives 63 both times; rounded edges would give 63
            // and then 62.
            const int x1 = x0 + static_cast<int>(std::lround(dst.w)),
                      y1 = y0 + static_cast<int>(std::lround(dst.h));
            // Alpha is left out and applied at the blit, so a fading quad keeps asking for the
            // same copy.
            const std::uint32_t tint = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
            if (SDL_Texture* sized = q.texture->ForSize(h, x1 - x0, y1 - y0, tint)) {
                SDL_SetTextureAlphaMod(sized, c.a);
                const SDL_Rect d{x0, y0, x1 - x0, y1 - y0};
                SDL_RenderCopy(r, sized, nullptr, &d);
                continue;
            }
        }
        SDL_Texture* tex = q.texture->For(h);
        if (!tex) continue;
        // The full-size upload, or a prepared copy standing in for it.
        int texW = 0, texH = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
        const float tw = static_cast<float>(texW);
        const float th = static_cast<float>(texH);
        float u0 = q.uv[0].x, u1 = q.uv[1].x, v0 = q.uv[0].y, v1 = q.uv[3].y;
        int flip = SDL_FLIP_NONE;
        // A source rectangle cannot have a negative width, so a mirrored range is put in order and
        // the flip is passed on separately.
        if (u1 < u0) {
            std::swap(u0, u1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (v1 < v0) {
            std::swap(v0, v1);
            flip |= SDL_FLIP_VERTICAL;
        }
        // Coordinates are fractions of the texture actually returned: 0.25 to 0.5 is 64 pixels
        // from 64 at width 256, but 25 from 25 at width 100. A range that rounds to nothing still
        // takes one pixel.
        const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                           static_cast<int>(std::lround(v0 * th)),
                           std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                           std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
        // These settings stay on the texture between draws, so they are set again for each quad.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, tex, &src, &dst);
        else
            SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace Engine
