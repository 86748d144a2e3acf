/*
 * Checks the transform hierarchy: how local placement, parent changes, sibling order and
 * activation combine into what a child reports. The tests build small chains of objects, change
 * one link and then read the result further down, since a value left over from before the change
 * would show up there. The expected positions are worked out by hand from simple numbers, and
 * vectors are compared within a small tolerance because rotations leave rounding errors.
 */
#include <functional>

#include "common/EngineTest.h"

namespace pc::test {
namespace {

// Takes the caller's line because the failures are raised in here; the trace adds the line of the
// check that failed.
void ExpectNearAt(const glm::vec3& actual, const glm::vec3& expected, int line) {
    SCOPED_TRACE(testing::Message() << "checked at line " << line);
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
// Variadic because the preprocessor splits a braced list such as {12, 0, 0} at its commas;
// __VA_ARGS__ puts the pieces back together as one argument.
#define ExpectNear(actual, ...) ExpectNearAt(actual, __VA_ARGS__, __LINE__)

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("child", parent)->transform();
    // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns
    // to (2, 0, 0) and moves by 10 to (12, 0, 0).
    child->SetLocalPosition({0, 0, 1});

    // Yaw 90 turns +z into +x.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The inverse path: the offset from the parent is (0, 4, 0), the yaw leaves y alone, and
    // dividing by the scale of 2 gives a local y of 2.
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {0, 2, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalRotation(Euler(0, 0, 45));
    Transform* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({0, 1, 0});

    // With true the local values are recomputed so that the world placement stays, although the
    // new parent is moved and rotated.
    b->SetParent(a, true);
    ExpectNear(b->position(), {0, 1, 0});
    EXPECT_LT(Angle(b->rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_EQ(a->childCount(), 1);

    // Without a second argument the world placement is kept, as with true.
    b->SetParent(nullptr);
    ExpectNear(b->position(), {0, 1, 0});
    // With false the local values stay as they are, so the object moves to wherever the new parent
    // puts them.
    b->SetParent(a, false);
    ExpectNear(b->localPosition(), {0, 1, 0});
    ExpectNear(b->position(), a->TransformPoint({0, 1, 0}));

    // b is a child of a by now, so this would close a loop. The call is refused with an error and
    // a keeps its null parent.
    a->SetParent(b);
    EXPECT_TRUE(Log::Contains("its own descendant", LogLevel::Error));
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, CachedWorldPlacementFollowsEveryAncestor) {
    Transform* grand = GameObject::Create("grand")->transform();
    Transform* parent = GameObject::Create("parent", grand)->transform();
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // Reading the position before the ancestors change gives a cached value the chance to go
    // stale, which the later checks would catch.
    ExpectNear(child->position(), {1, 0, 0});
    grand->SetLocalPosition({0, 5, 0});
    ExpectNear(child->position(), {1, 5, 0});
    // The parent's scale stretches the child's offset from 1 to 3, while the grandparent's move of
    // 5 in y is not scaled.
    parent->SetLocalScale({3, 3, 3});
    ExpectNear(child->position(), {3, 5, 0});
    ExpectNear(parent->InverseTransformPoint({3, 5, 0}), {1, 0, 0});
    ExpectNear(child->InverseTransformPoint({3, 5, 0}), {0, 0, 0});
    Transform* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({0, 0, 10});
    // The parent keeps its zero local position and scale of 3 but leaves grand, so y falls from 5
    // to 0 and other's z of 10 comes in.
    parent->SetParent(other, false);
    ExpectNear(child->position(), {3, 0, 10});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform* eye = GameObject::Create("eye")->transform();
    eye->SetPosition({0, 10, -10});
    eye->LookAt(glm::vec3(0));
    ExpectNear(eye->forward(), glm::normalize(glm::vec3(0, -1, 1)));
    // Forward alone would not reveal a roll, so this checks that the eye is not upside down.
    EXPECT_GT(eye->up().y, 0.0f);

    // Straight down is parallel to the default up: still a valid rotation.
    eye->LookAt(glm::vec3(0, 0, -10));
    ExpectNear(eye->forward(), {0, -1, 0});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* first = GameObject::Create("first", root)->transform();
    Transform* second = GameObject::Create("second", root)->transform();
    GameObject::Create("deep", second);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    EXPECT_NE(root->Find("second/deep"), nullptr);
    EXPECT_EQ(root->Find("second/missing"), nullptr);
    // An index past the last child gives null, just as a path that does not exist does.
    EXPECT_EQ(root->GetChild(5), nullptr);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsEveryActivationAndMoveAbove) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top->transform());
    GameObject* leaf = GameObject::Create("leaf", middle->transform());
    GameObject* other = GameObject::Create("other");
    // The steps share the same objects and build on each other, so their order matters: a step's
    // leafActive is the result of the changes up to and including it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    const Step steps[] = {
        {"all on", [] {}, true},
        {"top off", [&] { top->SetActive(false); }, false},
        {"middle off under an inactive top", [&] { middle->SetActive(false); }, false},
        {"top on again, middle still off", [&] { top->SetActive(true); }, false},
        {"middle on", [&] { middle->SetActive(true); }, true},
        {"other off", [&] { other->SetActive(false); }, true},
        {"moved under the inactive other",
         [&] { middle->transform()->SetParent(other->transform()); }, false},
        {"moved to the root", [&] { middle->transform()->SetParent(nullptr); }, true},
        {"leaf off itself", [&] { leaf->SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.what;
        // Also checks the rule itself after each step: an object is active in the hierarchy when
        // it is active itself and its parent, if it has one, is active too.
        EXPECT_EQ(middle->activeInHierarchy(),
                  middle->activeSelf() &&
                      (middle->parent() == nullptr || middle->parent()->activeInHierarchy()))
            << step.what;
    }
}

} // namespace
} // namespace pc::test
