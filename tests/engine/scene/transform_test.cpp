/*
 * Tests how Transform combines local poses along a chain of parents, converts points, vectors and
 * directions between local and world space, and keeps children in order. Objects are built with a
 * helper that sets local poses; their world values are then compared with hand-worked numbers, or
 * forward and inverse conversions are checked against each other. Comparisons allow for float
 * rounding, except where a value must come through untouched. Pose versions are read before and
 * after a change and compared only for equality. The last test follows the lifecycle calls that a
 * change of parent sets off.
 */
#include "engine/scene/transform.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using Testing::Recorder;

// Used for failure messages and to label the point being checked, so a failing loop round can be
// told from the others.
std::string Text(Vector3 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

/// Within `tolerance` per component, relative to the larger of 1 and the expected magnitude.
::testing::AssertionResult Near(Vector3 got, Vector3 expected, float tolerance = 1e-4f) {
    // Rounding error grows with the size of the numbers, so the margin does too. For an expected
    // (100, -50, 25), of length about 114.6, the default allows about 0.0115 per component. The
    // floor of 1 keeps the margin from shrinking to nothing near the origin. A NaN in the result
    // fails, since comparisons with NaN are false.
    const float scale = std::max(1.0f, expected.Magnitude());
    if (std::abs(got.x - expected.x) <= tolerance * scale &&
        std::abs(got.y - expected.y) <= tolerance * scale &&
        std::abs(got.z - expected.z) <= tolerance * scale) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << Text(got) << ", expected " << Text(expected);
}

::testing::AssertionResult SameRotation(Quaternion got, Quaternion expected) {
    // One angle between the two rotations is compared rather than their components; less than a
    // hundredth of a degree counts as equal.
    const float angle = Quaternion::Angle(got, expected);
    if (angle < 0.01f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Makes an object under `parent`, or a root when `parent` is empty. The pose is set after
// parenting and through the local setters, so the numbers are in the parent's space.
Ref<SceneObject> Posed(const char* name, const Ref<SceneObject>& parent, Vector3 position, Vector3 euler,
                       Vector3 scale) {
    // An empty parent must not be dereferenced; an empty transform reference takes its place.
    Ref<SceneObject> object = SceneObject::Create(name, parent ? parent->transform() : Ref<Transform>());
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalRotation(Quaternion::Euler(euler));
    object->transform()->SetLocalScale(scale);
    return object;
}

TEST(Transform, ComposesTheParentsPoseRotationAndScale) {
    const Ref<SceneObject> parent = Posed("Parent", {}, {1, 2, 3}, {0, 90, 0}, {2, 3, 4});
    // In world space this position is scaled to (2, 3, 4), turned to (4, 3, -2) and moved by (1,
    // 2, 3), which gives (5, 5, 1).
    const Ref<SceneObject> child = Posed("Child", parent, {1, 1, 1}, {0, 90, 0}, {1, 1, 1});
    const Ref<Transform> transform = child->transform();

    // Scaled to (2, 3, 4), then a quarter turn about y takes x to -z and z to x.
    EXPECT_TRUE(Near(transform->position(), {5, 5, 1}));
    EXPECT_TRUE(SameRotation(transform->rotation(), Quaternion::Euler(0, 180, 0)));
    // The child's axes land on the parent's z, y and x axes.
    EXPECT_TRUE(Near(transform->lossyScale(), {4, 3, 2}));
    EXPECT_TRUE(Near(parent->transform()->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent->transform()->right(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent->transform()->up(), {0, 1, 0}));
    // The child's own turn takes x to (0, 0, -1), the parent's scale makes that (0, 0, -4) and the
    // parent's turn (-4, 0, 0). A vector leaves out the positions; a direction leaves out the
    // scale as well, so the next check has length 1.
    EXPECT_TRUE(Near(transform->TransformVector({1, 0, 0}), {-4, 0, 0}));
    EXPECT_TRUE(Near(transform->TransformDirection({1, 0, 0}), {-1, 0, 0}));
    // Zero tolerance: a root has no parent to multiply with, so its world scale must be exactly
    // its local one.
    EXPECT_TRUE(Near(parent->transform()->lossyScale(), {2, 3, 4}, 0.0f));
}

// A chain of three rotated, non-uniformly scaled transforms.
class ChainTest : public ::testing::Test {
  protected:
    // Built from the top down, since each object needs its parent to exist. Turns between uneven
    // scales make the combined mapping skewed, so code that merely adds up positions, rotations
    // and scales gives wrong points here.
    ChainTest() {
        top_ = Posed("Top", {}, {3, -1, 2}, {30, 45, 10}, {2, 0.5f, 3});
        middle_ = Posed("Middle", top_, {-1, 4, 0.5f}, {-20, 10, 70}, {1.5f, 1, 0.25f});
        bottom_ = Posed("Bottom", middle_, {0.5f, 0.5f, -2}, {5, -60, 15}, {0.7f, 1.3f, 2});
    }

    Ref<SceneObject> top_, middle_, bottom_;
};

TEST_F(ChainTest, InverseOperationsUndoTheForwardOnes) {
    // The origin shows the translation alone, and the larger points test the relative margin.
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.25f, 10}, {100, -50, 25}};
    const Ref<Transform> transform = bottom_->transform();
    for (const Vector3 point : points) {
        SCOPED_TRACE(Text(point));
        // Each pair is undone within its own kind: points use the whole pose, vectors leave out
        // the position, directions use only the rotation. Points are tried in both orders.
        EXPECT_TRUE(Near(transform->InverseTransformPoint(transform->TransformPoint(point)), point));
        EXPECT_TRUE(Near(transform->TransformPoint(transform->InverseTransformPoint(point)), point));
        EXPECT_TRUE(Near(transform->InverseTransformVector(transform->TransformVector(point)), point));
        EXPECT_TRUE(Near(transform->InverseTransformDirection(transform->TransformDirection(point)), point));
        // Rotation alone keeps lengths. For the origin the margin is zero, so its direction must
        // come back with length exactly 0.
        EXPECT_NEAR(transform->TransformDirection(point).Magnitude(), point.Magnitude(),
                    1e-4f * point.Magnitude());
        // A point of the bottom is the middle's point at the bottom's local pose.
        const Vector3 inMiddle = transform->localPosition() +
                                 transform->localRotation() * Vector3::Scale(transform->localScale(), point);
        // Scaling, turning and then moving by the local pose takes a point up one level; the
        // middle's conversion has to do the rest.
        EXPECT_TRUE(Near(transform->TransformPoint(point), middle_->transform()->TransformPoint(inMiddle)));
        // A point and a vector conversion differ only by the object's world position.
        EXPECT_TRUE(Near(transform->TransformVector(point) + transform->position(),
                         transform->TransformPoint(point)));
    }
}

TEST_F(ChainTest, WorldSettersPlaceTheObjectWhereAsked) {
    const Ref<Transform> transform = bottom_->transform();
    const Quaternion rotation = Quaternion::Euler(12, -34, 56);

    // The asked pose is in world space, so it has to be converted through the middle and the top
    // before it can be held as a local one.
    transform->SetPositionAndRotation({7, -8, 9}, rotation);

    EXPECT_TRUE(Near(transform->position(), {7, -8, 9}));
    EXPECT_TRUE(SameRotation(transform->rotation(), rotation));
}

TEST_F(ChainTest, AChangeReachesTheWholeSubtreeAndItsPoseVersions) {
    const Ref<SceneObject> elsewhere = Posed("Elsewhere", {}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const Vector3 before = bottom_->transform()->position();
    const std::uint64_t bottomVersion = bottom_->transform()->poseVersion();
    const std::uint64_t middleVersion = middle_->transform()->poseVersion();
    const std::uint64_t elsewhereVersion = elsewhere->transform()->poseVersion();
    // Reading twice with no change between gives the same version. Without this, the inequality
    // checks below would prove nothing.
    EXPECT_EQ(bottom_->transform()->poseVersion(), bottomVersion);

    // The top is a root, so adding 10 to its x shifts its descendants by the same 10 in world
    // space.
    top_->transform()->SetPosition(top_->transform()->position() + Vector3{10, 0, 0});

    EXPECT_TRUE(Near(bottom_->transform()->position(), before + Vector3{10, 0, 0}));
    EXPECT_NE(bottom_->transform()->poseVersion(), bottomVersion);
    EXPECT_NE(middle_->transform()->poseVersion(), middleVersion);
    // An object outside the subtree keeps its version, so a change does not touch unrelated
    // transforms.
    EXPECT_EQ(elsewhere->transform()->poseVersion(), elsewhereVersion);

    // A change after the version was read takes a new version again; a child's own change leaves
    // its parent alone.
    const std::uint64_t seen = bottom_->transform()->poseVersion();
    const std::uint64_t middleSeen = middle_->transform()->poseVersion();
    top_->transform()->SetLocalScale({1, 1, 1});
    EXPECT_NE(bottom_->transform()->poseVersion(), seen);
    const std::uint64_t seenAgain = bottom_->transform()->poseVersion();
    bottom_->transform()->SetLocalScale({2, 2, 2});
    EXPECT_NE(bottom_->transform()->poseVersion(), seenAgain);
    EXPECT_NE(middle_->transform()->poseVersion(), middleSeen);  // changed with the top
    // Read afresh, so that only the bottom's move lies between this value and the comparison after
    // it.
    const std::uint64_t middleNow = middle_->transform()->poseVersion();
    bottom_->transform()->SetLocalPosition({1, 1, 1});
    EXPECT_EQ(middle_->transform()->poseVersion(), middleNow);
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    const Ref<SceneObject> parent = Posed("Parent", {}, {4, 0, -2}, {0, 30, 20}, {2, 2, 2});
    const Ref<SceneObject> object = Posed("Object", {}, {1, 2, 3}, {10, 20, 30}, {1, 2, 3});
    const Ref<Transform> transform = object->transform();
    const Vector3 position = transform->position();
    const Quaternion rotation = transform->rotation();

    // With no second argument the world pose is kept, and the local values are worked out anew.
    transform->SetParent(parent->transform());
    EXPECT_TRUE(transform->parent() == parent->transform());
    EXPECT_TRUE(Near(transform->position(), position));
    EXPECT_TRUE(SameRotation(transform->rotation(), rotation));
    EXPECT_TRUE(Near(transform->lossyScale(), {1, 2, 3}));
    // The parent scales evenly by 2, so the world scale (1, 2, 3) needs half of each as the local
    // scale.
    EXPECT_TRUE(Near(transform->localScale(), {0.5f, 1, 1.5f}));

    const Vector3 local = transform->localPosition();
    const Ref<SceneObject> other = Posed("Other", {}, {-3, 3, 3}, {0, 0, 0}, {1, 1, 1});
    // With false the local numbers stay and the world pose follows the new parent. That parent has
    // no turn and unit scale, so the world position is just its position plus the local one.
    transform->SetParent(other->transform(), false);
    // Compared exactly: the local position must be left alone, not converted there and back.
    EXPECT_EQ(transform->localPosition(), local);
    EXPECT_TRUE(Near(transform->position(), Vector3{-3, 3, 3} + local));

    // An empty reference makes the object a root again, and the world position holds as with the
    // first call.
    transform->SetParent({});
    EXPECT_FALSE(transform->parent());
    EXPECT_TRUE(Near(transform->position(), Vector3{-3, 3, 3} + local));
    // Roots have sibling order too. Parent and Other come first, so the returning object goes
    // last, at index 2, not back to its former index 1.
    EXPECT_EQ(transform->GetSiblingIndex(), 2);
}

// World scale is left unchecked on purpose: a turned object under an unevenly scaled parent would
// need a skew, which a local scale cannot express. Position and rotation can still be kept.
TEST(Transform, SetParentUnderANonUniformlyScaledParentKeepsPositionAndRotation) {
    const Ref<SceneObject> parent = Posed("Parent", {}, {1, 1, 1}, {15, 40, -25}, {3, 0.5f, 1.5f});
    const Ref<SceneObject> object = Posed("Object", {}, {-2, 5, 8}, {60, -10, 5}, {1, 1, 1});
    const Vector3 position = object->transform()->position();
    const Quaternion rotation = object->transform()->rotation();

    object->transform()->SetParent(parent->transform());

    EXPECT_TRUE(Near(object->transform()->position(), position));
    EXPECT_TRUE(SameRotation(object->transform()->rotation(), rotation));
}

TEST(Transform, KeepsChildrenInOrder) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> a = SceneObject::Create("A", parent->transform());
    const Ref<SceneObject> b = SceneObject::Create("B", parent->transform());
    const Ref<SceneObject> c = SceneObject::Create("C", parent->transform());
    const Ref<Transform> transform = parent->transform();
    // Joins the children's names in index order, so one string shows the whole order.
    const auto order = [&transform] {
        std::string names;
        for (int i = 0; i < transform->childCount(); ++i) {
            names += transform->GetChild(i)->name();
        }
        return names;
    };
    EXPECT_EQ(order(), "ABC");

    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    // The index counts places after the move: with C taken out of CAB, AB is left, and C goes in
    // at 1 to give ACB.
    c->transform()->SetSiblingIndex(1);
    EXPECT_EQ(order(), "ACB");
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(order(), "CBA");
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_TRUE(transform->Find("B") == b->transform());
    // The search looks below the transform and does not find the transform itself, whereas
    // IsChildOf counts a transform as its own child.
    EXPECT_FALSE(transform->Find("Parent"));
    EXPECT_TRUE(b->transform()->IsChildOf(transform));
    EXPECT_TRUE(transform->IsChildOf(transform));
    EXPECT_FALSE(transform->IsChildOf(b->transform()));

    // B leaves the old parent's list, and the gap closes: CBA becomes CA.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(order(), "CA");
    EXPECT_EQ(a->transform()->childCount(), 1);
}

// An object under an inactive parent is inactive itself, so changing parents can switch its
// behaviours on or off.
TEST(Transform, SetParentMovesTheObjectsActivityWithIt) {
    const Ref<SceneObject> off = SceneObject::Create("Off");
    off->SetActive(false);
    const Ref<SceneObject> object = SceneObject::Create("Object");
    object->AddBehaviour<Recorder>("moved");
    // Created under an inactive parent, so even its Awake has to wait until it is moved out.
    const Ref<SceneObject> sleeper = SceneObject::Create("Sleeper", off->transform());
    sleeper->AddBehaviour<Recorder>("sleeper");

    object->transform()->SetParent(off->transform());
    object->transform()->SetParent({});
    sleeper->transform()->SetParent({});

    // The moved object wakes once; coming back brings only a second OnEnable. The sleeper adds
    // nothing until its own move, and then gets Awake before OnEnable.
    EXPECT_THAT(Calls(), ElementsAre("moved.Awake", "moved.OnEnable", "moved.OnDisable", "moved.OnEnable",
                                     "sleeper.Awake", "sleeper.OnEnable"));
}

}  // namespace
}  // namespace Engine
