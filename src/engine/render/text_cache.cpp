#include "engine/render/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxEntries = 512;
// Pixels of strings not drawn in the last built frame that are kept for their return (a label
// switching between two texts). A score counting up or a label scaling in shows a new string
// every frame; each would otherwise hold its raster and the renderer's copy for a second.
constexpr std::size_t kSpareBytes = 128 * 1024;

struct Entry {
    std::unique_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
    Font* font = nullptr;
};

bool cacheGone = false;

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t frame = 1;
    Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    ~Cache() { cacheGone = true; }  // fonts destroyed after it at exit have nothing to forget
};

Cache& C() {
    static Cache cache;
    return cache;
}

Font* Resolve(Font* font) {
    return font ? font : Font::Default();
}

TTF_Font* Face(Font* font, int px, TextStyle style) {
    Font* f = Resolve(font);
    TTF_Font* face = f ? f->At(px) : nullptr;
    if (face && TTF_GetFontStyle(face) != static_cast<int>(style))
        TTF_SetFontStyle(face, static_cast<int>(style));
    return face;
}

struct Request {
    Font* font;
    int px;
    std::string text;
    int wrapWidth;
    TextCache::LineAlign align;
    TextStyle style;
};

SDL_Surface* Rasterise(const Request& q) {
    TTF_Font* face = Face(q.font, q.px, q.style);
    if (!face) return nullptr;
    if (q.wrapWidth > 0 || q.text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(face, static_cast<int>(q.align));
        return TTF_RenderUTF8_Blended_Wrapped(face, q.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(std::max(0, q.wrapWidth)));
    }
    return TTF_RenderUTF8_Blended(face, q.text.c_str(), SDL_Color{255, 255, 255, 255});
}

std::size_t Bytes(const Entry& e) {
    return static_cast<std::size_t>(e.texture->Width()) * e.texture->Height() * 4;
}

void Evict(Cache& c) {
    // Drop what was not used in the last few frames; anything drawn this frame stays valid.
    for (auto it = c.entries.begin();
         it != c.entries.end() && c.entries.size() > kMaxEntries / 2;) {
        if (it->second.lastUsed + 2 < c.frame)
            it = c.entries.erase(it);
        else
            ++it;
    }
}

// Drops the strings not drawn in the last built frame beyond kSpareBytes, the longest unused
// first; what the last frame drew stays valid for this one.
void TrimSpare(Cache& c) {
    std::size_t spare = 0;
    for (const auto& [key, e] : c.entries)
        if (e.lastUsed + 1 < c.frame) spare += Bytes(e);
    if (spare <= kSpareBytes) return;
    std::vector<std::pair<std::uint64_t, const std::string*>> unused;
    for (const auto& [key, e] : c.entries)
        if (e.lastUsed + 1 < c.frame) unused.emplace_back(e.lastUsed, &key);
    std::sort(unused.begin(), unused.end());
    for (const auto& [lastUsed, key] : unused) {
        if (spare <= kSpareBytes) break;
        auto it = c.entries.find(*key);
        spare -= Bytes(it->second);
        c.entries.erase(it);
    }
}

}  // namespace

Texture* TextCache::Get(Font* font, int px, std::string_view text, int wrapWidth, LineAlign align,
                        TextStyle style) {
    if (text.empty()) return nullptr;
    Cache& c = C();
    Font* f = Resolve(font);
    if (!f) return nullptr;
    std::string key;
    key.reserve(text.size() + 32);
    key.append(reinterpret_cast<const char*>(&f), sizeof f);
    const int params[4] = {px, wrapWidth, static_cast<int>(align), static_cast<int>(style)};
    key.append(reinterpret_cast<const char*>(params), sizeof params);
    key.append(text);
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        it->second.lastUsed = c.frame;
        return it->second.texture.get();
    }
    Request request{f, px, std::string(text), wrapWidth, align, style};
    SDL_Surface* surface = Rasterise(request);
    if (!surface) return nullptr;
    if (c.entries.size() >= kMaxEntries) Evict(c);
    Entry& e = c.entries[key];
    // The raster is let go as soon as the renderer holds a copy, and drawn again should a copy
    // at another size or tint be needed.
    e.texture = std::make_unique<Texture>(
        surface, [request = std::move(request)] { return Rasterise(request); });
    e.texture->DropPixelsOnUpload();
    e.lastUsed = c.frame;
    e.font = f;
    return e.texture.get();
}

Vector2Int TextCache::Measure(Font* font, int px, std::string_view text, TextStyle style) {
    TTF_Font* face = Face(font, px, style);
    if (!face || text.empty()) return {0, face ? TTF_FontHeight(face) : 0};
    int w = 0, h = 0;
    TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h);
    return {w, h};
}

int TextCache::LineSkip(Font* font, int px) {
    TTF_Font* face = Face(font, px, TextStyle::Normal);
    return face ? TTF_FontLineSkip(face) : px;
}

void TextCache::BeginFrame() {
    Cache& c = C();
    ++c.frame;
    // Strings that have gone (the score a moment ago) are dropped at once rather than when the
    // cache is full: a label's texture and its copies cost far more than rasterising it again.
    TrimSpare(c);
}
void TextCache::Forget(const Font* font) {
    if (cacheGone) return;
    std::erase_if(C().entries, [&](const auto& e) { return e.second.font == font; });
}
std::size_t TextCache::Size() {
    return C().entries.size();
}
void TextCache::Clear() {
    C().entries.clear();
}

}  // namespace Engine
