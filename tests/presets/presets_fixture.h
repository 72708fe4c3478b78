// Shared set-up for the presets tests: the library's classes registered, the registry emptied
// before and after each test, and small helpers to build collections in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "presets/preset_server.h"
#include "presets/register_presets_types.h"

namespace PresetsTest {

class PresetsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Vantrel::Presets::RegisterPresetsTypes();
        Vantrel::Presets::PresetServer::Clear();
    }
    void TearDown() override { Vantrel::Presets::PresetServer::Clear(); }

    // A collection of class C holding the given own entries.
    template <class C, class V>
    static std::unique_ptr<C> Make(std::initializer_list<std::pair<const char*, V>> entries) {
        auto c = std::make_unique<C>();
        for (const auto& [k, v] : entries) c->Add(k, v);
        return c;
    }
};

}  // namespace PresetsTest
