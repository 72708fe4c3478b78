// The seed of a test that draws random moments (the kill tests): SLIDEFALL_TEST_SEED when it is
// set, so that a failure can be replayed, else a fresh one. The test names it in its failure trace
// (SeedTrace).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace SlidefallTest {

inline std::uint32_t TestSeed() {
    if (const char* text = std::getenv("SLIDEFALL_TEST_SEED"); text && *text)
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

inline std::string SeedTrace(std::uint32_t seed) {
    return "seed " + std::to_string(seed) +
           " (replay with SLIDEFALL_TEST_SEED=" + std::to_string(seed) + ")";
}

}  // namespace SlidefallTest
