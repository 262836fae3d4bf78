// Which listeners hear a behaviour's reactions: those that follow its type (or every type), in the
// order they were added, told which of their types it is.
#include "engine/scene/scene_listener.h"

#include "engine/runtime/frame_loop.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/destroy.h"
#include "engine/scene/scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Followers track this class, not the one derived from it, so DerivedFromBase can reach them only
// through its base.
class Base : public Behaviour {};
class DerivedFromBase final : public Base {};
class Other final : public Behaviour {};
// Named in no Track call, so only a listener that follows every type hears it.
class Unfollowed final : public Behaviour {};

/// Every reaction heard, as "<listener> <reaction> <kind>", in the order heard.
std::vector<std::string> heard;

// A listener that called no Track gets Untracked from KindOf. It is written as "-" so that it
// can't be read as an index.
std::string KindName(std::size_t kind) {
    return kind == SceneListener::Untracked ? "-" : std::to_string(kind);
}

/// Follows Other and Base (so DerivedFromBase too).
class Following final : public SceneListener {
  public:
    // The order of the types sets the kinds: Other is 0 and Base is 1. A DerivedFromBase is
    // reported as 1 too.
    explicit Following(std::string name) : name_(std::move(name)) { Track<Other, Base>(); }
    void OnBehaviourEnabled(Behaviour& behaviour) override { Note("enabled", behaviour); }
    void OnBehaviourDisabled(Behaviour& behaviour) override { Note("disabled", behaviour); }
    void OnBehaviourDestroyed(Behaviour& behaviour) override { Note("destroyed", behaviour); }

  private:
    void Note(const char* reaction, const Behaviour& behaviour) const {
        heard.push_back(name_ + " " + reaction + " " + KindName(KindOf(behaviour)));
    }
    std::string name_;
};

/// Follows every type, and has only the disabled reaction.
class DisabledOnly final : public SceneListener {
  public:
    // With no Track call it hears all types, and the two reactions it leaves out add nothing to
    // the log.
    void OnBehaviourDisabled(Behaviour& behaviour) override {
        heard.push_back("all disabled " + KindName(KindOf(behaviour)));
    }
};

class SceneListenerTest : public ::testing::Test {
  protected:
    // The log is shared by the whole file, so each test starts by emptying it.
    SceneListenerTest() { heard.clear(); }
    // The listeners are members, so they must be off the list before they are destroyed. Remove
    // also has to accept one that is not on it: the second test never adds all_ and removes first_
    // itself.
    ~SceneListenerTest() override {
        SceneListener::Remove(first_);
        SceneListener::Remove(all_);
        SceneListener::Remove(second_);
    }
    Following first_{"first"};
    DisabledOnly all_;
    Following second_{"second"};
};

TEST_F(SceneListenerTest, ReachesTheListenersThatFollowTheTypeInTheOrderAdded) {
    SceneListener::Add(first_);
    SceneListener::Add(all_);
    SceneListener::Add(second_);
    struct Case {
        const char* type;
        Ref<Behaviour> (*add)(SceneObject&);
        std::vector<std::string> expected;
    };
    // Add order shows in the disabled reactions, where "all" comes between "first" and "second".
    // For Unfollowed that single entry is all that is heard.
    const Case cases[] = {
        {"a followed type",
         [](SceneObject& object) -> Ref<Behaviour> { return object.AddBehaviour<Other>(); },
         {"first enabled 0", "second enabled 0", "first disabled 0", "all disabled -", "second disabled 0",
          "first destroyed 0", "second destroyed 0"}},
        {"a type derived from a followed one",
         [](SceneObject& object) -> Ref<Behaviour> { return object.AddBehaviour<DerivedFromBase>(); },
         {"first enabled 1", "second enabled 1", "first disabled 1", "all disabled -", "second disabled 1",
          "first destroyed 1", "second destroyed 1"}},
        {"a type nobody follows",
         [](SceneObject& object) -> Ref<Behaviour> { return object.AddBehaviour<Unfollowed>(); },
         {"all disabled -"}},
    };
    // Each twice: the second time the listeners of the type are already known.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            heard.clear();
            const Ref<SceneObject> object = SceneObject::Create("Object");
            const Ref<Behaviour> behaviour = c.add(*object);
            Destroy(object);
            // Lets the requested destruction happen, which brings the disabled and then the
            // destroyed reactions.
            RunFrame(0.0f);
            EXPECT_EQ(heard, c.expected);
        }
    }
}

TEST_F(SceneListenerTest, AListenerAddedOrRemovedLaterHearsFromTheNextReactionOn) {
    SceneListener::Add(first_);
    const Ref<SceneObject> object = SceneObject::Create("Object");
    // Adding to a live object enables the behaviour at once, so only first_ hears this one.
    const Ref<Other> behaviour = object->AddBehaviour<Other>();
    SceneListener::Add(second_);
    behaviour->SetEnabled(false);
    SceneListener::Remove(first_);
    behaviour->SetEnabled(true);

    // One enabled reaction with first_ alone, one disabled with both in the order added, then one
    // enabled with second_ alone. Nothing earlier is repeated to second_ when it joins.
    EXPECT_THAT(heard,
                ElementsAre("first enabled 0", "first disabled 0", "second disabled 0", "second enabled 0"));
}

}  // namespace
}  // namespace Engine
