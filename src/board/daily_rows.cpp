#include "board/daily_rows.h"

namespace DailyRows {
namespace {

// Kept here rather than shared with the engine's seeding: the daily derivation is frozen by its
// version, whatever becomes of the engine's own.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::array<std::uint32_t, 4> StreamState(const DailyDate& date) {
    std::uint64_t key = (static_cast<std::uint64_t>(Version) << 56) ^
                        static_cast<std::uint64_t>(date.DayNumber()) ^ 0x44A17B0A5D1EF00Dull;
    const std::uint64_t a = SplitMix64(key), b = SplitMix64(key);
    std::array<std::uint32_t, 4> state = {
        static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
        static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (state == std::array<std::uint32_t, 4>{}) state[0] = 1;
    return state;
}

Source Make(const DailyDate& date, int columns, const ShapeInfos* catalogue) {
    Source source;
    source.stream = std::make_unique<Engine::RandomState>(1u);
    source.stream->SetState(StreamState(date));
    source.rows = std::make_unique<ShapeRowProvider>(columns, catalogue, source.stream.get());
    source.rows->UseWholeWeights();
    return source;
}

}  // namespace DailyRows
