// World position, rotation and scale are kept between reads: every change above a transform, and
// every re-parenting, must reach the kept values of everything below it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/world.h"
#include "support/headless_app.h"

using namespace Engine;

namespace {

// Checks that a transform's world values stay right when something above it changes after they
// have been read. Chain builds three nested objects and a separate one in a headless world, and
// its Composed works out a world position from local values alone. The first test reads, makes one
// change and compares, case after case on the same chain; the second does so for TransformPoint
// and its inverse. Near accepts less than 1e-4 of difference per axis, because the two sides may
// round differently.
bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
           std::abs(a.z - b.z) < 1e-4f;
}

// A three-level chain whose world values are composed by hand from the local ones.
struct Chain {
    SlidefallTest::HeadlessApp app;
    SceneObject* root = app.World().CreateObject("Root");
    SceneObject* mid = app.World().CreateObject("Mid", &root->transform());
    SceneObject* leaf = app.World().CreateObject("Leaf", &mid->transform());
    SceneObject* other = app.World().CreateObject("Other");

    Chain() {
        root->transform().SetLocalPosition({1, 2, 0});
        mid->transform().SetLocalPosition({0, 1, 0});
        leaf->transform().SetLocalPosition({2, 0, 0});
        other->transform().SetLocalPosition({-5, 0, 0});
    }
    static Vector3 Composed(const Transform& t) {
        // A root's local position is its world position, which ends the recursion below.
        if (!t.Parent()) return t.LocalPosition();
        const Transform& p = *t.Parent();
        Vector3 scale = p.LocalScale();
        for (const Transform* a = p.Parent(); a; a = a->Parent())
            scale = Vector3::Scale(a->LocalScale(), scale);
        // Ancestors multiply from the left, so the parent's own turn reaches the offset first and
        // the root's turn last.
        Quaternion rotation = p.LocalRotation();
        for (const Transform* a = p.Parent(); a; a = a->Parent())
            rotation = a->LocalRotation() * rotation;
        // With no turn or scaling the leaf starts at (1, 2, 0) + (0, 1, 0) + (2, 0, 0) = (3, 3,
        // 0).
        return Composed(p) + rotation * Vector3::Scale(scale, t.LocalPosition());
    }
};

TEST(TransformWorldValues, FollowEveryChangeAboveThemAfterBeingRead) {
    Chain c;
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    } cases[] = {
        {"the root moves",
         [](Chain& c) {
             c.root->transform().SetLocalPosition({4, -1, 0});
         }},
        {"the middle turns",
         [](Chain& c) { c.mid->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); }},
        {"the root grows",
         [](Chain& c) {
             c.root->transform().SetLocalScale({2, 3, 1});
         }},
        {"the middle is placed in world space",
         [](Chain& c) {
             c.mid->transform().SetPosition({10, 10, 0});
         }},
        {"the middle moves under another parent",
         [](Chain& c) { c.mid->transform().SetParent(&c.other->transform(), false); }},
        {"the middle becomes a root keeping its place",
         [](Chain& c) { c.mid->transform().SetParent(nullptr, true); }},
        {"the old root moves after the middle left it",
         [](Chain& c) {
             c.root->transform().SetLocalPosition({-3, -3, 0});
         }},
    };
    // The chain is not rebuilt between cases, so their order matters: in the last one the middle
    // has already left the root, and moving the root must no longer reach it.
    for (const Case& k : cases) {
        // Read first, so the values are kept when the change comes.
        (void)c.leaf->transform().Position();
        (void)c.mid->transform().Position();
        const Vector3 midBefore = c.mid->transform().Position();
        k.change(c);
        const Vector3 leaf = c.leaf->transform().Position();
        EXPECT_TRUE(Near(leaf, Chain::Composed(c.leaf->transform())))
            << k.what << ": leaf at (" << leaf.x << ", " << leaf.y << ")";
        EXPECT_TRUE(Near(c.mid->transform().Position(), Chain::Composed(c.mid->transform())))
            << k.what;
        // The checks above compare with the new local values, so they would agree even if the
        // middle had jumped. Only the position taken before the change shows that it stayed.
        if (std::string(k.what) == "the middle becomes a root keeping its place") {
            EXPECT_TRUE(Near(c.mid->transform().Position(), midBefore));
        }
    }
}

TEST(TransformWorldValues, TransformPointAndItsInverseUseTheCurrentValues) {
    Chain c;
    Transform& leaf = c.leaf->transform();
    const Vector3 p{0.5f, -0.25f, 0};
    (void)leaf.TransformPoint(p);
    c.root->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    c.mid->transform().SetLocalScale({2, 2, 1});
    const Vector3 world = leaf.TransformPoint(p);
    EXPECT_TRUE(Near(leaf.InverseTransformPoint(world), p));
    // The round trip above would also pass if both directions used the same outdated values;
    // comparing the mapped origin with the composed position rules that out.
    EXPECT_TRUE(Near(leaf.TransformPoint({0, 0, 0}), Chain::Composed(leaf)));
}

}  // namespace
