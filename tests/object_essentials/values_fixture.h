// The value records' fixture: a private preferences store and a captured log for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "support/headless_app.h"

namespace ValuesTesting {

// A private preferences store and a captured log for each test.
class ValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = SlidefallTest::MakeTempFolder("oe-values");
        Engine::Prefs::Install(std::make_unique<Engine::PrefsStore>(folder_ / "prefs.json"));
    }
    void TearDown() override {
        Engine::Prefs::Uninstall();
        std::filesystem::remove_all(folder_);
    }
    std::shared_ptr<Engine::CapturingSink> logs_ = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope_{logs_};
    std::filesystem::path folder_;
};

}  // namespace ValuesTesting
