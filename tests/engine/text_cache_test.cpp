// Rasterised strings stay cached while they are drawn and go soon after: a score that counts up
// must not keep every value it showed.
#include "engine/render/text_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

TEST(TextCache, KeepsWhatIsDrawnAndDropsStringsThatWent) {
    Engine::TextCache::Clear();
    Engine::Texture* label = Engine::TextCache::Get(nullptr, 40, "BEST");
    ASSERT_NE(label, nullptr) << "no default font";
    for (int score = 0; score < 400; ++score) {
        Engine::TextCache::BeginFrame();
        EXPECT_EQ(Engine::TextCache::Get(nullptr, 40, "BEST"), label) << "frame " << score;
        ASSERT_NE(Engine::TextCache::Get(nullptr, 80, fmt::format("{}", score / 4)), nullptr);
    }
    // The label, the score shown now and the few of the last second.
    EXPECT_LE(Engine::TextCache::Size(), 2u + 60 / 4 + 30 / 4 + 1);
    Engine::TextCache::Clear();
}

}  // namespace
