/*
 * Tests TransformWatch, which collects the watched transforms whose world pose changed and hands
 * them over when asked. A test changes poses, takes the changed list and compares the object
 * names. Taking the list empties it, so the order of changes, takes and MarkSeen calls decides
 * what a later take holds. The fixture shares one small hierarchy and one watch; the last test
 * uses several watches on the same transform.
 */
#include "engine/scene/transform_watch.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

/// The names of the objects whose transforms the watch reports.
std::vector<std::string> Changed(TransformWatch& watch) {
    // Calling this uses up the pending reports, so a second call with no change between gives an
    // empty list.
    std::vector<std::string> names;
    for (const Ref<Transform>& transform : watch.TakeChanged()) {
        names.push_back(transform->sceneObject()->name());
    }
    return names;
}

/// Top > Middle > Bottom, and Other beside them; the watch follows Middle and Bottom.
class TransformWatchTest : public ::testing::Test {
  public:
    // The top and the watch have default member initialisers, so they exist before this body runs.
    // The middle has to be made before the bottom, which hangs under it.
    TransformWatchTest() {
        middle = SceneObject::Create("Middle", top->transform());
        bottom = SceneObject::Create("Bottom", middle->transform());
        watch.Watch(*middle->transform());
        watch.Watch(*bottom->transform());
    }

    Ref<SceneObject> top = SceneObject::Create("Top");
    Ref<SceneObject> middle;
    Ref<SceneObject> bottom;
    Ref<SceneObject> other = SceneObject::Create("Other");
    TransformWatch watch;
};

TEST_F(TransformWatchTest, ReportsAChangeOnceAndThenOnlyTheNextChange) {
    EXPECT_THAT(Changed(watch), IsEmpty()) << "watching counts the present pose as seen";

    bottom->transform()->SetLocalPosition({1, 0, 0});
    bottom->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Two changes before a take give one entry, not two.
    EXPECT_THAT(Changed(watch), ElementsAre("Bottom"));
    EXPECT_THAT(Changed(watch), IsEmpty()) << "left alone, it is not reported again";

    // Nobody read the pose in between: the take itself makes the next change count.
    bottom->transform()->SetLocalScale({2, 2, 2});
    EXPECT_THAT(Changed(watch), ElementsAre("Bottom"));
    other->transform()->SetPosition({5, 0, 0});
    EXPECT_THAT(Changed(watch), IsEmpty()) << "an unwatched transform";
}

TEST_F(TransformWatchTest, ReportsEveryWatchedTransformBelowAChange) {
    // The changes are lambdas without captures, stored as plain function pointers, so the fixture
    // is passed in as an argument. They reach its members through a reference to the fixture
    // class, which a derived test could not do if those members were protected.
    struct Case {
        const char* name;
        void (*change)(TransformWatchTest& test);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"an ancestor moved",
         [](TransformWatchTest& t) {
             t.top->transform()->SetPosition({0, 3, 0});
         },
         {"Middle", "Bottom"}},
        {"an ancestor scaled",
         [](TransformWatchTest& t) {
             t.top->transform()->SetLocalScale({1, 2, 1});
         },
         {"Middle", "Bottom"}},
        {"the middle turned",
         [](TransformWatchTest& t) { t.middle->transform()->SetRotation(Quaternion::Euler(10, 0, 0)); },
         {"Middle", "Bottom"}},
        {"a new parent, local pose kept",
         [](TransformWatchTest& t) { t.bottom->transform()->SetParent(t.other->transform(), false); },
         {"Bottom"}},
        {"a child moved",
         [](TransformWatchTest& t) {
             t.bottom->transform()->SetPosition({0, 0, 7});
         },
         {"Bottom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twice: the reports of the first change must not keep the second from being reported.
        for (int round = 0; round < 2; ++round) {
            c.change(*this);
            EXPECT_THAT(Changed(watch), UnorderedElementsAreArray(c.expected)) << "round " << round;
            // Restores the top's pose and the bottom's parent; the take that ends the round drops
            // the reports this causes. The middle's turn and the bottom's move are not undone, so
            // their second round sets the same value again and still expects a report.
            top->transform()->SetPosition({});
            top->transform()->SetLocalScale({1, 1, 1});
            // Only the new-parent case gets here. Without the step back, its second round would
            // not change the parent.
            if (bottom->transform()->parent() != middle->transform()) {
                bottom->transform()->SetParent(middle->transform(), false);
            }
            (void)watch.TakeChanged();
        }
    }
}

TEST_F(TransformWatchTest, LeavesOutWhatTheWatcherMarkedSeenButNotWhatItMovedBelow) {
    middle->transform()->SetPosition({2, 0, 0});
    // Lets a watcher leave out its own move. The mark covers this one transform, so the bottom,
    // carried along by the middle, is still reported.
    watch.MarkSeen(*middle->transform());
    EXPECT_THAT(Changed(watch), ElementsAre("Bottom"));

    middle->transform()->SetPosition({3, 0, 0});
    watch.MarkSeen(*middle->transform());
    watch.MarkSeen(*bottom->transform());
    EXPECT_THAT(Changed(watch), IsEmpty());
    // Marking covers changes made so far and does not mute the transform.
    middle->transform()->SetPosition({4, 0, 0});
    EXPECT_THAT(Changed(watch), ElementsAre("Middle", "Bottom")) << "seen once, reported again after";
}

TEST_F(TransformWatchTest, CountsWatchesAndForgetsUnwatchedTransforms) {
    // The fixture already watches the bottom, so it now takes two Unwatch calls to let go.
    watch.Watch(*bottom->transform());
    watch.Unwatch(*bottom->transform());
    EXPECT_TRUE(watch.IsWatching(*bottom->transform())) << "watched twice, unwatched once";
    bottom->transform()->SetPosition({1, 1, 1});
    // The count goes from 1 to 0 here, while the move just above is still waiting to be taken.
    watch.Unwatch(*bottom->transform());
    EXPECT_FALSE(watch.IsWatching(*bottom->transform()));
    EXPECT_THAT(Changed(watch), IsEmpty()) << "an unreported change goes with the last Unwatch";
    watch.Unwatch(*other->transform());  // never watched: nothing happens

    // Watching again starts from the present pose, so the move made before the last Unwatch does
    // not come back.
    watch.Watch(*bottom->transform());
    EXPECT_THAT(Changed(watch), IsEmpty());
    bottom->transform()->SetPosition({2, 2, 2});
    EXPECT_THAT(Changed(watch), ElementsAre("Bottom"));
}

TEST_F(TransformWatchTest, LeavesOutDestroyedTransformsAndForgetsFreedOnes) {
    // Moved first, so the bottom is already listed as changed when it is destroyed. The fixture
    // still holds a reference, so the take has to leave out a destroyed object, not just one that
    // is gone.
    bottom->transform()->SetPosition({1, 0, 0});
    Destroy(bottom);
    RunFrame(0.0f);
    EXPECT_THAT(Changed(watch), IsEmpty());

    // Freed while listed as changed and still watched: nothing is left pointing at it.
    const Ref<SceneObject> gone = SceneObject::Create("Gone");
    watch.Watch(*gone->transform());
    gone->transform()->SetPosition({1, 0, 0});
    Destroy(gone);
    RunFrame(0.0f);
    // Drops the fixture's reference to the destroyed bottom; the next take must still come back
    // empty.
    bottom = nullptr;
    EXPECT_THAT(Changed(watch), IsEmpty());
    // The watch goes on working for what is left, and the middle's lost child does not appear.
    middle->transform()->SetPosition({0, 1, 0});
    EXPECT_THAT(Changed(watch), ElementsAre("Middle"));
}

TEST(TransformWatch, EachWatchHearsOfChangesOnItsOwn) {
    const Ref<SceneObject> object = SceneObject::Create("Object");
    // Held by pointer so that it can be ended in the middle of the test while the other watch
    // lives on.
    auto first = std::make_unique<TransformWatch>();
    TransformWatch second;
    first->Watch(*object->transform());
    second.Watch(*object->transform());

    object->transform()->SetPosition({1, 0, 0});
    // A take from the first watch must not use up the second's report, which stays pending through
    // both moves.
    EXPECT_THAT(Changed(*first), ElementsAre("Object"));
    object->transform()->SetPosition({2, 0, 0});
    EXPECT_THAT(Changed(*first), ElementsAre("Object"));
    EXPECT_THAT(Changed(second), ElementsAre("Object")) << "once for both changes";
    second.MarkSeen(*object->transform());

    // A watch that ends lets go of its transforms; one made after it starts with nothing.
    first.reset();
    TransformWatch third;
    // The object has outlived the first watch, and this change must reach the second without
    // touching the ended one.
    object->transform()->SetPosition({3, 0, 0});
    EXPECT_THAT(Changed(third), IsEmpty());
    EXPECT_FALSE(third.IsWatching(*object->transform()));
    EXPECT_THAT(Changed(second), ElementsAre("Object"));
}

}  // namespace
}  // namespace Engine
