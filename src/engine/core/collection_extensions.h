// The collection helpers over sequences, lists and maps: for-each, map look-ups with a fallback,
// removal by index or item, uniform and weighted random choices drawn from the engine's shared
// random stream, and a fold that stops early. The libraries know them under their own names
// (LinqExtensions, the presets' CollectionExtensions, the game's Extensions); this is the one set.
// The picks of several elements are returned as a whole vector rather than produced one by one.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace Engine {

class CollectionExtensions {
  public:
    // Calls `action` on each element in order (`action(element)` or `action(index, element)`); an
    // empty std::function does nothing.
    template <class Range, class Action>
    static void ForEach(Range&& sequence, const Action& action) {
        if constexpr (requires { static_cast<bool>(action); })
            if (!static_cast<bool>(action)) return;
        std::size_t index = 0;
        for (auto&& element : sequence) {
            if constexpr (std::invocable<const Action&, std::size_t, decltype(element)>)
                action(index, element);
            else
                action(element);
            ++index;
        }
    }

    // The map's value for `key`, or `def`.
    template <class Map, class K, class V>
    static typename Map::mapped_type GetOrDefault(const Map& map, const K& key, const V& def) {
        auto it = map.find(key);
        return it != map.end() ? it->second : typename Map::mapped_type(def);
    }

    // Replaces the value of an existing key or adds the pair; `newKey` says which happened.
    template <class Map, class K, class V>
    static void AddOrUpdate(Map& map, const K& key, V&& val, bool& newKey) {
        auto [it, inserted] = map.insert_or_assign(key, std::forward<V>(val));
        (void)it;
        newKey = inserted;
    }
    template <class Map, class K, class V>
    static void AddOrUpdate(Map& map, const K& key, V&& val) {
        bool newKey = false;
        AddOrUpdate(map, key, std::forward<V>(val), newKey);
    }

    // Removes and returns the element at `index`; the zero value when `index` is outside the list.
    // (Named apart from the by-item form, which would otherwise swallow it for lists of numbers.)
    template <class T>
    static T GetAndRemoveAt(std::vector<T>& list, std::ptrdiff_t index) {
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(list.size())) return T{};
        T out = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return out;
    }
    // Removes and returns the first element equal to `item`; the zero value when there is none.
    template <class T>
    static T GetAndRemove(std::vector<T>& list, const T& item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return GetAndRemoveAt(list, static_cast<std::ptrdiff_t>(i));
        return T{};
    }

    // A uniformly chosen element (and its index when `index` is given); InvalidOperationError
    // for an empty sequence.
    template <class T>
    static T GetRandom(const std::vector<T>& sequence, int* index = nullptr) {
        if (sequence.empty()) throw Engine::InvalidOperationError("GetRandom of an empty sequence");
        const int i = Engine::Random::Range(0, static_cast<int>(sequence.size()));
        if (index) *index = i;
        return sequence[static_cast<std::size_t>(i)];
    }
    // The same, or the zero value for an empty sequence.
    template <class T>
    static T GetRandomOrDefault(const std::vector<T>& sequence) {
        return sequence.empty() ? T{} : GetRandom(sequence);
    }
    // `count` uniformly chosen elements; without repetition each choice leaves the working copy.
    // InvalidOperationError when the sequence is shorter than `count`.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& sequence, int count,
                                    bool allowRepeating = false) {
        if (static_cast<int>(sequence.size()) < count)
            throw Engine::InvalidOperationError(
                "GetRandom: the sequence is shorter than the count");
        std::vector<T> pool = sequence, out;
        for (int n = 0; n < count; ++n) {
            int i = 0;
            T pick = GetRandom(pool, &i);
            if (!allowRepeating) pool.erase(pool.begin() + i);
            out.push_back(std::move(pick));
        }
        return out;
    }

    // `count` elements chosen by weight (one weight per element). One threshold is drawn from 0 to
    // the sum of the weights and used for every choice: the pick is the first element at which the
    // threshold minus the weights so far falls to 0 or below (the first element when it never
    // does). Without repetition a pick and its weight leave the working copy.
    template <class T>
    static std::vector<T> GetRandomWithProbabilities(const std::vector<T>& sequence,
                                                     const std::vector<float>& probabilities,
                                                     int count, bool allowRepeating = true) {
        if (probabilities.size() != sequence.size())
            throw Engine::InvalidOperationError(
                "GetRandomWithProbabilities needs one weight per element");
        std::vector<T> pool = sequence, out;
        std::vector<float> weights = probabilities;
        float sum = 0;
        for (float w : weights) sum += w;
        const float threshold = Engine::Random::Range(0.0f, sum);
        for (int n = 0; n < count; ++n) {
            if (pool.empty())
                throw Engine::InvalidOperationError(
                    "GetRandomWithProbabilities: the sequence is shorter than the count");
            std::size_t pick = 0;
            float remainder = threshold;
            for (std::size_t i = 0; i < pool.size(); ++i) {
                remainder -= weights[i];
                if (remainder <= 0) {
                    pick = i;
                    break;
                }
            }
            out.push_back(pool[pick]);
            if (!allowRepeating) {
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
                weights.erase(weights.begin() + static_cast<std::ptrdiff_t>(pick));
            }
        }
        return out;
    }
    // One element chosen by weight.
    template <class T>
    static T GetRandomWithProbabilities(const std::vector<T>& sequence,
                                        const std::vector<float>& probabilities) {
        return GetRandomWithProbabilities(sequence, probabilities, 1).front();
    }

    // Folds the sequence from `initial`; the index of the first element after which `until` holds
    // for the running value, or 0 when it never does.
    template <class Range, class Acc, class Aggregate, class Until>
    static int AggregateFirst(const Range& sequence, const Aggregate& aggregate, const Until& until,
                              Acc initial) {
        Acc running = std::move(initial);
        int index = 0;
        for (const auto& element : sequence) {
            running = aggregate(std::move(running), element);
            if (until(running)) return index;
            ++index;
        }
        return 0;
    }
};

}  // namespace Engine
