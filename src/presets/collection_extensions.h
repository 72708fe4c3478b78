// Small helpers over sequences, lists and maps that the collections use (and content code may):
// for-each, map look-ups with a fallback, removal by index or item, and random choices drawn from
// the engine's random stream.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace Vantrel::Presets {

class CollectionExtensions {
  public:
    // Calls `action` on each element in order; an empty action does nothing.
    template <class Seq, class F>
    static void ForEach(Seq&& seq, const F& action) {
        if constexpr (requires { static_cast<bool>(action); })
            if (!static_cast<bool>(action)) return;
        for (auto&& e : seq) action(e);
    }

    // The map's value for `key`, or `def`.
    template <class Map, class K, class V>
    static typename Map::mapped_type GetOrDefault(const Map& map, const K& key, const V& def) {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type(def) : it->second;
    }

    // Replaces the value of an existing key, or adds the pair; `newKey` tells which.
    template <class Map, class K, class V>
    static void AddOrUpdate(Map& map, const K& key, V&& val, bool& newKey) {
        auto [it, added] = map.try_emplace(key, std::forward<V>(val));
        if (!added) it->second = std::forward<V>(val);
        newKey = added;
    }
    template <class Map, class K, class V>
    static void AddOrUpdate(Map& map, const K& key, V&& val) {
        bool ignored;
        AddOrUpdate(map, key, std::forward<V>(val), ignored);
    }

    // The element at `index`, removed from the list; the zero value when `index` is outside it.
    template <class T>
    static T GetAndRemove(std::vector<T>& list, std::ptrdiff_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
        T out = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return out;
    }
    // The first element equal to `item`, removed; the zero value when there is none.
    template <class T>
    static T GetAndRemoveItem(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        return GetAndRemove(list, it == list.end() ? -1 : it - list.begin());
    }

    // A uniformly chosen element and its index; Engine::InvalidOperationError for an empty list.
    template <class T>
    static const T& GetRandom(const std::vector<T>& seq, int& index) {
        if (seq.empty()) throw Engine::InvalidOperationError("GetRandom of an empty sequence");
        index = Engine::Random::Range(0, static_cast<int>(seq.size()));
        return seq[static_cast<std::size_t>(index)];
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& seq) {
        int index;
        return GetRandom(seq, index);
    }
    // A uniformly chosen element, or the zero value for an empty list.
    template <class T>
    static T GetRandomOrDefault(const std::vector<T>& seq) {
        return seq.empty() ? T{} : GetRandom(seq);
    }
    // `count` uniformly chosen elements; without repeating, each chosen element leaves the
    // working copy first. Engine::InvalidOperationError when the list is shorter than `count`.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& seq, int count,
                                    bool allowRepeating = false) {
        if (seq.size() < static_cast<std::size_t>(std::max(count, 0)))
            throw Engine::InvalidOperationError(
                "GetRandom: the sequence is shorter than the count");
        std::vector<T> work = seq, out;
        for (int i = 0; i < count; ++i) {
            int index;
            out.push_back(GetRandom(work, index));
            if (!allowRepeating) work.erase(work.begin() + index);
        }
        return out;
    }

    // `count` elements chosen by weight (one weight per element): a threshold is drawn in
    // [0, sum of the weights] and the choice is the first element where the running remainder
    // reaches 0 (the first element when none does). Each choice draws its own threshold over
    // the weights still in play; without repeating the chosen element and its weight leave.
    template <class T>
    static std::vector<T> GetRandomWithProbabilities(const std::vector<T>& seq,
                                                     const std::vector<float>& probabilities,
                                                     int count, bool allowRepeating = true) {
        if (probabilities.size() != seq.size())
            throw Engine::InvalidOperationError(
                "GetRandomWithProbabilities: one weight per element");
        if (!allowRepeating && seq.size() < static_cast<std::size_t>(std::max(count, 0)))
            throw Engine::InvalidOperationError(
                "GetRandomWithProbabilities: the sequence is shorter than the count");
        std::vector<T> items = seq, out;
        std::vector<float> weights = probabilities;
        for (int n = 0; n < count && !items.empty(); ++n) {
            const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
            float remainder = Engine::Random::Range(0.0f, sum);
            std::size_t chosen = 0;
            for (std::size_t i = 0; i < weights.size(); ++i) {
                remainder -= weights[i];
                if (remainder <= 0) {
                    chosen = i;
                    break;
                }
            }
            out.push_back(items[chosen]);
            if (!allowRepeating) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(chosen));
                weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(chosen));
            }
        }
        return out;
    }
    // One element chosen by weight; Engine::InvalidOperationError for an empty list.
    template <class T>
    static T GetRandomWithProbabilities(const std::vector<T>& seq,
                                        const std::vector<float>& probabilities) {
        auto one = GetRandomWithProbabilities(seq, probabilities, 1);
        if (one.empty())
            throw Engine::InvalidOperationError("GetRandomWithProbabilities of an empty sequence");
        return one.front();
    }

    // Folds from `initial` with `aggregate` and returns the index of the first element after
    // which `until` holds for the running value; 0 when it never holds.
    template <class Seq, class A, class F, class U>
    static int AggregateFirst(const Seq& seq, const F& aggregate, const U& until, A initial) {
        int index = 0;
        for (const auto& e : seq) {
            initial = aggregate(initial, e);
            if (until(initial)) return index;
            ++index;
        }
        return 0;
    }
};

}  // namespace Vantrel::Presets
