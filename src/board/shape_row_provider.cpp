/*
 * Produces rows one ahead of their use: Next hands out the waiting row and generates its
 * successor. A generated row comes from the script while that lasts, otherwise from RandomRow,
 * which fills the width, and Randomize, which orders the pieces. Gap, fill and shuffle draws share
 * one random stream, so adding, removing or reordering a draw changes the rows that a seed gives.
 */
#include "board/shape_row_provider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "board/shape_infos.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "presets/preset_value.h"

std::vector<ShapeRowProvider::Piece>::const_iterator ShapeRowProvider::Row::begin() const {
    static const std::vector<Piece> none;
    return infos ? infos->cbegin() : none.cbegin();
}

std::vector<ShapeRowProvider::Piece>::const_iterator ShapeRowProvider::Row::end() const {
    static const std::vector<Piece> none;
    return infos ? infos->cend() : none.cend();
}

// Builds a new array instead of shuffling in place, so rows sharing the old one keep their order
// and SameAs sees a different row. Widths 2, 3, 1 drawn in the order 1, 2, 3 get columns 0, 1 and
// 3.
void ShapeRowProvider::Row::Randomize(const BoardRandom& random) {
    if (!infos) return;
    std::vector<Piece> pool = *infos;
    auto result = std::make_shared<std::vector<Piece>>();
    result->reserve(pool.size());
    int x = 0;
    while (!pool.empty()) {
        const int i = random.Range(0, static_cast<int>(pool.size()));
        Piece p = pool[static_cast<std::size_t>(i)];
        pool.erase(pool.begin() + i);
        p.x = x;
        x += p.info.size;
        result->push_back(p);
    }
    infos = std::move(result);
}

ShapeRowProvider::ShapeRowProvider(int columns, const ShapeInfos* catalogue,
                                   Engine::RandomState* random)
    : _columns(columns), _catalogue(catalogue), _random{random} {}

const ShapeInfos* ShapeRowProvider::Catalogue() const {
    return _catalogue ? _catalogue : ShapeInfos::Default();
}

bool ShapeRowProvider::RainbowEnabled() const {
    if (_rainbowSwitch) return _rainbowSwitch();
    // Made afresh on every draw so a changed switch takes effect at the next row.
    Vantrel::Presets::PresetValue<bool> rainbow("RAINBOW_EFFECT", true, true);
    return rainbow.Value();
}

ShapeRowProvider::Row ShapeRowProvider::Next() {
    // Empty() means no array at all, so a generated row without pieces still counts as waiting.
    // The first call therefore generates two rows, later ones just one.
    if (_waitingNextRow.Empty()) GenerateNextRow();
    Row row = _waitingNextRow;
    GenerateNextRow();
    return row;
}

std::vector<ShapeRowProvider::Row> ShapeRowProvider::Peek(int count) const {
    std::vector<Row> rows;
    if (!_random.state) return rows;
    // The look-ahead provider draws from this copy, leaving the real stream where it was. Whatever
    // else influences a row has to be copied below too, or the forecast would differ from what
    // Next() later returns.
    Engine::RandomState copy = *_random.state;
    ShapeRowProvider ahead(_columns, _catalogue, &copy);
    ahead._waitingNextRow = _waitingNextRow;
    ahead._rainbowSwitch = _rainbowSwitch;
    ahead._script = _script;
    ahead._wholeWeights = _wholeWeights;
    for (int i = 0; i < count; ++i) rows.push_back(ahead.Next());
    return rows;
}

void ShapeRowProvider::GenerateNextRow() {
    // Scripted rows are passed on as given, without a shuffle or a draw. A row already waiting
    // when the script is set still goes out first.
    if (!_script.empty()) {
        _waitingNextRow = _script.front();
        _script.erase(_script.begin());
        return;
    }
    Row row{std::make_shared<std::vector<Piece>>(RandomRow())};
    row.Randomize(_random);
    _waitingNextRow = std::move(row);
}

std::vector<ShapeRowProvider::Piece> ShapeRowProvider::RandomRow() const {
    std::vector<Piece> pieces;
    const ShapeInfos* catalogue = Catalogue();
    if (!catalogue) return pieces;
    if (!catalogue->HasShapeFitting(_columns)) {
        // Every row would be all gap; the turn gives up on such a board, this says why.
        if (!_reportedNoFit)
            Engine::Log::Error(
                Engine::DataError((catalogue->ResourcePath().empty() ? std::string("ShapeInfos")
                                                                     : catalogue->ResourcePath()) +
                                      ".json",
                                  "/_items",
                                  fmt::format("no entry fits a board {} columns wide", _columns))
                    .what());
        // Limits the message to once per provider, although this function runs for each random
        // row.
        _reportedNoFit = true;
        return pieces;
    }
    const auto gaps = catalogue->EmptyShapeInfos();
    if (gaps.empty()) return pieces;
    int left = _columns;
    // Every distinct size is an equally likely gap, whatever the weights: each row keeps a hole.
    const ::ShapeInfo gap =
        gaps[static_cast<std::size_t>(_random.Range(0, static_cast<int>(gaps.size())))].Info();
    pieces.push_back({gap, 0});
    left -= gap.size;
    while (left > 0) {
        const auto info = GetRandomShapeInfo(left);
        // No catalogue size fits what is left: the row ends here and those cells stay empty.
        if (!info) break;
        // Drawn empty stretches use up width but are not stored. With 8 columns, a gap of 2, a
        // shape of 3, an empty 1 and a shape of 2, the stored widths total 7, so after Randomize
        // packs them the last column stays free. The columns set here are provisional for the same
        // reason.
        if (info->IsShape()) pieces.push_back({*info, _columns - left});
        left -= info->size;
    }
    return pieces;
}

std::optional<ShapeInfo> ShapeRowProvider::GetRandomShapeInfo(int maxSize) const {
    const ShapeInfos* catalogue = Catalogue();
    if (!catalogue) return std::nullopt;
    const bool rainbow = RainbowEnabled();
    // A zero-width entry (bad data) would never use up the row, so it is never a candidate.
    std::vector<ShapeInfos::ShapeInfo> candidates;
    for (const auto& e : catalogue->ActiveShapeInfos())
        if ((rainbow || e.color != catalogue->ComboColor()) && e.size >= 1 && e.size <= maxSize)
            candidates.push_back(e);
    // Empty stretches weigh 0 and come last, so one is chosen only when no active kind fits the
    // remaining width.
    for (const auto& e : catalogue->EmptyShapeInfos())
        if (e.size >= 1 && e.size <= maxSize) candidates.push_back(e);
    if (candidates.empty()) return std::nullopt;
    if (_wholeWeights) {
        std::vector<int> weights;
        int whole = 0;
        for (const auto& c : candidates) {
            // One rounding of one product: the same integer on every IEEE machine.
            const long w = std::lround(static_cast<double>(c.probability) * 1000.0);
            weights.push_back(static_cast<int>(std::clamp(w, 0L, 1000000L)));
            whole += weights.back();
        }
        if (whole <= 0) return candidates.front().Info();
        // Probabilities 0.5 and 0.25 become 500 and 250. A draw of 600 is not below 500, leaves
        // 100, and 100 is below 250, so the second kind is taken. The strict comparison keeps zero
        // weights from being picked.
        int r = _random.Range(0, whole);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (r < weights[i]) return candidates[i].Info();
            r -= weights[i];
        }
        return candidates.front().Info();
    }
    float total = 0;
    for (const auto& c : candidates) total += c.probability;
    const float r = _random.Range(0.0f, total);
    // Takes the first kind whose running sum reaches r: weights 0.5, 0.25, 0.25 with r = 0.6 give
    // the second, at 0.75.
    float sum = 0;
    for (const auto& c : candidates) {
        sum += c.probability;
        if (sum >= r) return c.Info();
    }
    return candidates.front().Info();
}
