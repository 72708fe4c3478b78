// A structure-aware mutation for the targets that read JSON: byte-level mutations rarely keep a
// document valid and almost never turn a small number into one at the edge of its type (6.5
// million runs of the saved-game target never wrote 2147483647 into a field). This one parses the
// input, changes one value (a number to an edge value or a neighbour of its own, an array element
// duplicated or dropped, an object member dropped) and writes the document back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Fuzz {

namespace JsonMutation {

inline void Collect(nlohmann::json& v, std::vector<nlohmann::json*>& numbers,
                    std::vector<nlohmann::json*>& containers) {
    if (v.is_number()) numbers.push_back(&v);
    if (v.is_array() || v.is_object()) {
        containers.push_back(&v);
        for (auto& child : v) Collect(child, numbers, containers);
    }
}

inline std::int64_t EdgeValue(const nlohmann::json& old, std::minstd_rand& rng) {
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
    static const std::int64_t edges[] = {kIntMax,
                                         kIntMax - 1,
                                         kIntMin,
                                         kIntMin + 1,
                                         -1,
                                         0,
                                         1,
                                         65535,
                                         65536,
                                         std::numeric_limits<std::uint32_t>::max(),
                                         kIntMax + 1,
                                         kIntMin - 1,
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min()};
    // Taken into int's range, so that the sums below cannot overflow.
    const std::int64_t own =
        old.is_number_integer() ? std::clamp(old.get<std::int64_t>(), kIntMin, kIntMax) : 0;
    switch (rng() % 4) {
        case 0:
            // An edge less its own value, so a sum of the two lands on the edge.
            return kIntMax - own;
        case 1:
            return own + static_cast<std::int64_t>(rng() % 5) - 2;
        default:
            return edges[rng() % std::size(edges)];
    }
}

}  // namespace JsonMutation

// Mutates the document in `data` in place; 0 when it is not JSON or the result does not fit.
inline std::size_t MutateJson(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                              unsigned seed) {
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    std::vector<nlohmann::json*> numbers, containers;
    JsonMutation::Collect(doc, numbers, containers);
    std::minstd_rand rng(seed);
    const unsigned op = rng() % 4;
    if (op < 2 && !numbers.empty()) {
        nlohmann::json& n = *numbers[rng() % numbers.size()];
        n = JsonMutation::EdgeValue(n, rng);
    } else if (!containers.empty()) {
        nlohmann::json& c = *containers[rng() % containers.size()];
        if (c.empty()) return 0;
        const std::size_t i = rng() % c.size();
        if (c.is_array() && op == 2) {
            c.insert(c.begin() + static_cast<std::ptrdiff_t>(i), c[i]);
        } else if (c.is_array()) {
            c.erase(i);
        } else {
            auto it = c.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(i));
            c.erase(it);
        }
    } else {
        return 0;
    }
    const std::string text = doc.dump();
    if (text.size() > maxSize) return 0;
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

// The custom mutator of a JSON target: half the time the structure-aware step, otherwise (and
// whenever the input is not a document) libFuzzer's own byte mutations.
inline std::size_t MutateJsonOrBytes(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                     unsigned seed) {
    if (seed % 2 == 0)
        if (std::size_t n = MutateJson(data, size, maxSize, seed / 2)) return n;
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace Fuzz
