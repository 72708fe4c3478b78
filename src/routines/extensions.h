// Small helpers over sequences and colours used across the game.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/math/color.h"

class Extensions {
  public:
    Extensions() = delete;

    // The colour with its alpha replaced.
    static Engine::Color WithAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

    // A uniformly drawn element (engine random stream); OutOfRangeError for an empty sequence.
    template <std::ranges::input_range R>
    static auto GetRandom(R&& sequence) {
        using E = std::ranges::range_value_t<R>;
        std::vector<E> list(std::ranges::begin(sequence), std::ranges::end(sequence));
        if (list.empty()) throw Engine::OutOfRangeError("GetRandom: the sequence is empty");
        const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Calls action(element), or action(index, element), for each element in order; an absent
    // action (empty std::function, null pointer) is skipped.
    template <std::ranges::input_range R, class F>
    static void ForEach(R&& sequence, F&& action) {
        if (Absent(action)) return;
        std::size_t index = 0;
        for (auto&& element : sequence) {
            if constexpr (std::is_invocable_v<F&, std::size_t, decltype(element)>)
                action(index, element);
            else
                action(element);
            ++index;
        }
    }

    // Folds from `initial` and returns the index of the element after which until(acc) first
    // holds; 0 when it never does (a weighted pick: acc + weight until acc > roll).
    template <std::ranges::input_range R, class Acc, class Aggregate, class Until>
    static int AggregateFirst(R&& sequence, Aggregate aggregate, Until until, Acc initial) {
        Acc acc = std::move(initial);
        int index = 0;
        for (auto&& element : sequence) {
            acc = aggregate(std::move(acc), element);
            if (until(acc)) return index;
            ++index;
        }
        return 0;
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

  private:
    template <class T>
    struct IsFunction : std::false_type {};
    template <class Sig>
    struct IsFunction<std::function<Sig>> : std::true_type {};

    template <class F>
    static bool Absent(const F& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_null_pointer_v<D>)
            return true;
        else if constexpr (std::is_pointer_v<D> || IsFunction<D>::value)
            return !f;
        else
            return false;
    }
};
