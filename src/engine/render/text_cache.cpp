#include "engine/render/text_cache.h"

#include <SDL_ttf.h>

#include <memory>
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxEntries = 512;

struct Entry {
    std::unique_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::uint64_t frame = 1;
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
    TTF_Font* face = Face(f, px, style);
    if (!face) return nullptr;
    const std::string s(text);
    SDL_Surface* surface;
    if (wrapWidth > 0 || s.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(face, static_cast<int>(align));
        surface = TTF_RenderUTF8_Blended_Wrapped(face, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                 static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        surface = TTF_RenderUTF8_Blended(face, s.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!surface) return nullptr;
    if (c.entries.size() >= kMaxEntries) Evict(c);
    Entry& e = c.entries[key];
    e.texture = std::make_unique<Texture>(surface);
    e.lastUsed = c.frame;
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
    // Strings that have gone (the score a second ago) are dropped soon rather than when the
    // cache is full: a label's texture and its copies cost far more than rasterising it again.
    constexpr std::uint64_t kKeepFrames = 60;
    if (c.frame % 30 != 0) return;
    std::erase_if(c.entries,
                  [&](const auto& e) { return e.second.lastUsed + kKeepFrames < c.frame; });
}
std::size_t TextCache::Size() {
    return C().entries.size();
}
void TextCache::Clear() {
    C().entries.clear();
}

}  // namespace Engine
