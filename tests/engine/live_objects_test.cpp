// The report of objects still alive, as debug builds write it at exit.
#include "engine/core/live_objects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"

using namespace Engine;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// A tree node that owns its children; the link to its parent ought to be weak.
struct LeakNode : Object {
    std::shared_ptr<LeakNode> parent;  // the planted fault: a strong link back up
    std::vector<std::shared_ptr<LeakNode>> children;
};

TEST(LiveObjects, TheReportNamesObjectsKeptAliveByAForgottenParentLink) {
    auto capture = std::make_shared<CapturingSink>();
    ScopedLogSink scope(capture);
    const std::size_t before = LiveObjects().size();
    LeakNode* leaf = nullptr;
    {
        auto root = std::make_shared<LeakNode>();
        root->SetName("root");
        auto child = std::make_shared<LeakNode>();
        child->SetName("leaf");
        child->parent = root;
        root->children.push_back(child);
        leaf = child.get();
    }  // both handles are gone, the cycle keeps both nodes alive

    std::vector<std::string> names;
    for (const LiveObject& o : LiveObjects())
        if (o.className == "LeakNode") names.push_back(o.name);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("root", "leaf"));
    EXPECT_EQ(ReportLiveObjects("at exit"), before + 2);
    const auto lines = capture->Messages(LogLevel::Warning);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.front(), HasSubstr("still alive at exit"));
    EXPECT_THAT(lines, Contains("  LeakNode \"root\""));
    EXPECT_THAT(lines, Contains("  LeakNode \"leaf\""));

    // Mended: the parent link breaks the cycle and the report drops both.
    std::shared_ptr<LeakNode> root = std::exchange(leaf->parent, nullptr);
    root.reset();
    EXPECT_EQ(LiveObjects().size(), before);
}

}  // namespace
