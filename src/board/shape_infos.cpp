/*
 * Answers questions about the catalogue's entries: which can be generated, which sizes exist,
 * which sprite belongs to a kind and whether the data is usable. The lookups are linear scans over
 * the entries in their stored order, so the first match wins.
 */
#include "board/shape_infos.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"

ShapeInfos* ShapeInfos::Default() {
    return Engine::Resources::Load<ShapeInfos>("ShapeInfos");
}

std::vector<ShapeInfos::ShapeInfo> ShapeInfos::ActiveShapeInfos() const {
    std::vector<ShapeInfo> out;
    for (const auto& e : _items)
        if (e.color != _disableColor) out.push_back(e);
    return out;
}

// Sizes 1, 2, 1, 3 give gaps of 1, 2 and 3. Entries in the disabled colour contribute their size
// too.
std::vector<ShapeInfos::ShapeInfo> ShapeInfos::EmptyShapeInfos() const {
    std::vector<ShapeInfo> out;
    for (const auto& e : _items)
        if (std::none_of(out.begin(), out.end(),
                         [&](const ShapeInfo& o) { return o.size == e.size; }))
            out.push_back(ShapeInfo{e.size, ::ShapeInfo::EmptyColor, nullptr, 0});
    return out;
}

// Colour comes before size here, the reverse of the order in an entry; swapped arguments would
// still compile.
Engine::Sprite* ShapeInfosExtensions::Get(const std::vector<ShapeInfos::ShapeInfo>& entries,
                                          int color, int size) {
    for (const auto& e : entries)
        if (e.size == size && e.color == color) return e.sprite.Get();
    return nullptr;
}

Engine::Sprite* ShapeInfosExtensions::Preview(const std::vector<ShapeInfos::ShapeInfo>& entries,
                                              int color, int size) {
    for (const auto& e : entries)
        if (e.size == size && e.color == color) return e.preview.Get();
    return nullptr;
}

void ShapeInfos::Validate(const std::string& file) const {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const ShapeInfo& e = _items[i];
        if (e.size < 1)
            throw Engine::DataError(
                file, fmt::format("/_items/{}/size", i),
                fmt::format("a shape is at least one cell wide, not {}", e.size));
        if (e.color < 0)
            throw Engine::DataError(file, fmt::format("/_items/{}/color", i),
                                    fmt::format("a shape colour is 0 or more, not {}", e.color));
        // Written as a negated comparison so that NaN is refused as well.
        if (!(e.probability >= 0))
            throw Engine::DataError(file, fmt::format("/_items/{}/probability", i),
                                    "a weight is 0 or more");
    }
    // Runs after the per-entry checks, so a bad entry is reported by its index before the
    // catalogue as a whole is judged.
    if (ActiveShapeInfos().empty())
        throw Engine::DataError(
            file, "/_items",
            "the catalogue has no entry that makes a shape (every entry is missing or "
            "has the disabled colour)");
}

// Weights play no part: an entry of weight 0 still counts as fitting.
bool ShapeInfos::HasShapeFitting(int columns) const {
    for (const auto& e : _items)
        if (e.color != _disableColor && e.color >= 0 && e.size >= 1 && e.size <= columns)
            return true;
    return false;
}
