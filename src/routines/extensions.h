// The game's helpers: the engine's collection helpers (ForEach, AggregateFirst, ...) plus a colour
// helper, a random pick over any range and two multiset tests.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/collection_extensions.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/math/color.h"

class Extensions : public Engine::CollectionExtensions {
  public:
    Extensions() = delete;

    // The colour with its alpha replaced.
    static Engine::Color WithAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

    // A uniformly drawn element of any range (engine random stream); OutOfRangeError for an empty
    // sequence. (Hides the vector forms of the base, which throw InvalidOperationError.)
    template <std::ranges::input_range R>
    static auto GetRandom(R&& sequence) {
        using E = std::ranges::range_value_t<R>;
        std::vector<E> list(std::ranges::begin(sequence), std::ranges::end(sequence));
        if (list.empty()) throw Engine::OutOfRangeError("GetRandom: the sequence is empty");
        const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Whether every element of `items` occurs in `sequence` (true for no items).
    template <std::ranges::input_range R, std::ranges::input_range I>
    static bool Contains(const R& sequence, const I& items) {
        for (const auto& item : items) {
            bool found = false;
            for (const auto& element : sequence)
                if (element == item) {
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        return true;
    }

    // Multiset equality: the same elements, each as often, in any order.
    template <std::ranges::input_range R, std::ranges::input_range I>
    static bool HasSameElementsSameNumber(const R& sequence, const I& items) {
        std::vector<std::ranges::range_value_t<R>> left(std::ranges::begin(sequence),
                                                        std::ranges::end(sequence));
        std::vector<bool> used(left.size(), false);
        std::size_t matched = 0;
        for (const auto& item : items) {
            bool found = false;
            for (std::size_t i = 0; i < left.size(); ++i)
                if (!used[i] && left[i] == item) {
                    used[i] = true;
                    found = true;
                    ++matched;
                    break;
                }
            if (!found) return false;
        }
        return matched == left.size();
    }
};
