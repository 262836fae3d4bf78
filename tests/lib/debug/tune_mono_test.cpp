/*
 * Checks that fields marked through TuneAttribute are gathered from the systems of a manager into
 * typed lists, and that each gathered value leads back to the live field of its system. A test
 * first marks member pointers, then adds systems to a manager, then calls TuneMono::Tune, which
 * reads both, so marks and systems have to be in place before that call. Marks outlive a single
 * Tune call and a field can be marked just once, which is why tests that mark the same fields
 * repeatedly reset them in between.
 */
#include "lib/debug/tune_mono.h"

#include "ecs/errors.h"
#include "ecs/world/world.h"
#include "engine/math/vector3.h"
#include "engine/scene/scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZeltoLib::Tune {
namespace {

using ::testing::ElementsAre;

class CameraSystem final : public Zelto::Ecs::System {
  public:
    float speed = 2.0f;
    // Left without a mark, so it has to be absent from the float list and stay 0 when speed is
    // written.
    float unmarked = 0.0f;
    std::int32_t shakes = 3;
    bool follow = true;
    // Marked by the fixture, as label is, but neither a float, an int nor a bool, so no list may
    // hold it.
    Engine::Vector3 offset;
    std::string label;
};

// Has a float named like CameraSystem's marked one but carries no mark itself. An entry from this
// system would mean that fields are matched by name rather than by class.
class PlainSystem final : public Zelto::Ecs::System {
  public:
    float speed = 1.0f;
};

class OtherSystem final : public Zelto::Ecs::System {
  public:
    float gravity = 9.8f;
};

/// A base system class with a marked field, and a system derived from it that marks one of its own.
class SteeringSystem : public Zelto::Ecs::System {
  public:
    float turnSpeed = 90.0f;
};

class BikeSteeringSystem final : public SteeringSystem {
  public:
    bool wobble = false;
};

/// Fields of one type on both sides of the inheritance, so that the float list shows their order.
class TrackSystem : public Zelto::Ecs::System {
  public:
    float turnSpeed = 90.0f;
    std::int32_t laps = 3;
    float grip = 1.0f;
};

class BikeTrackSystem final : public TrackSystem {
  public:
    float lean = 0.5f;
    float brake = 2.0f;
};

/// Settings on a base that is not a system. Polymorphic, so that it lies at the start of a class that
/// derives from it before System, and the system part does not.
class SpeedSettings {
  public:
    SpeedSettings() = default;
    SpeedSettings(const SpeedSettings&) = delete;
    SpeedSettings& operator=(const SpeedSettings&) = delete;
    virtual ~SpeedSettings() = default;

    float topSpeed = 12.0f;
    float acceleration = 3.0f;
};

// SpeedSettings is listed first on purpose: the System part then starts further into the object,
// so a System pointer and a VanSystem pointer to one van hold different addresses.
class VanSystem final : public SpeedSettings, public Zelto::Ecs::System {
  public:
    float load = 0.5f;
    float brake = 2.0f;
};

// Keeps the order of the list, so that expectations on the result check order as well as content.
std::vector<std::string> Names(const std::vector<TuneMono::TunedValue>& values) {
    std::vector<std::string> names;
    for (const TuneMono::TunedValue& value : values) {
        names.push_back(value.fieldInfo.name());
    }
    return names;
}

class TuneMonoTest : public ::testing::Test {
  protected:
    TuneMonoTest() {
        // Marks are per class member, not per instance, so they can be made before a system
        // exists.
        TuneAttribute::Mark(&CameraSystem::speed, "speed");
        TuneAttribute::Mark(&CameraSystem::shakes, "shakes");
        TuneAttribute::Mark(&CameraSystem::offset, "offset");
        TuneAttribute::Mark(&CameraSystem::follow, "follow");
        TuneAttribute::Mark(&CameraSystem::label, "label");
        TuneAttribute::Mark(&OtherSystem::gravity, "gravity");
        // The manager takes ownership. The kept pointer only observes the system and is valid as
        // long as manager_ holds it.
        camera_ = &manager_.AddSystem(std::make_unique<CameraSystem>(), 0);
        manager_.AddSystem(std::make_unique<PlainSystem>(), 0);
        other_ = &manager_.AddSystem(std::make_unique<OtherSystem>(), 0);
    }

    // Declared before manager_, which is built from it. Members are destroyed in reverse order, so
    // the world also outlives the manager.
    Zelto::Ecs::World world_;
    Zelto::Ecs::SystemManager manager_{world_};
    CameraSystem* camera_ = nullptr;
    OtherSystem* other_ = nullptr;
};

TEST_F(TuneMonoTest, GathersMarkedNumbersAndFlagsOntoATuneObject) {
    const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager_);
    EXPECT_EQ(tune->sceneObject()->name(), "--- TUNE ---");
    EXPECT_EQ(tune->systemManager(), &manager_);
    // The camera was added before the other system, so speed precedes gravity. PlainSystem, added
    // between them, contributes nothing.
    EXPECT_THAT(Names(tune->floatValues), ElementsAre("speed", "gravity"));
    EXPECT_THAT(Names(tune->intValues), ElementsAre("shakes"));
    EXPECT_THAT(Names(tune->boolValues), ElementsAre("follow"));
    EXPECT_EQ(tune->floatValues[0].system, camera_);
    EXPECT_EQ(tune->floatValues[1].system, other_);
}

TEST_F(TuneMonoTest, ATunedValueReachesTheSystemsField) {
    const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager_);
    const TuneMono::TunedValue& speed = tune->floatValues[0];
    EXPECT_EQ(speed.fieldInfo.ValueIn<float>(*speed.system), 2.0f);
    // ValueIn yields a reference into the system, so the assignment changes the camera itself and
    // not a copy held by the tune object.
    speed.fieldInfo.ValueIn<float>(*speed.system) = 5.0f;
    EXPECT_EQ(camera_->speed, 5.0f);
    EXPECT_EQ(camera_->unmarked, 0.0f);
    const TuneMono::TunedValue& shakes = tune->intValues[0];
    EXPECT_EQ(shakes.fieldInfo.ValueIn<std::int32_t>(*shakes.system), 3);
}

// The lists are filled once, when Tune runs. OtherSystem::gravity is marked, so a list that
// followed the manager would grow from 2 entries to 3 here.
TEST_F(TuneMonoTest, SystemsAddedLaterAreNotSeen) {
    const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager_);
    manager_.AddSystem(std::make_unique<OtherSystem>(), 0);
    EXPECT_EQ(tune->floatValues.size(), 2u);
}

TEST(TuneMono, FieldsMarkedOnABaseSystemClassAreGatheredFromItsDerivedSystems) {
    TuneAttribute::Mark(&BikeSteeringSystem::wobble, "wobble");
    // The member pointer belongs to SteeringSystem, while the manager below holds only a
    // BikeSteeringSystem. The mark is therefore found only if base classes of the added system are
    // considered too.
    TuneAttribute::Mark(&SteeringSystem::turnSpeed, "turnSpeed");
    Zelto::Ecs::World world;
    Zelto::Ecs::SystemManager manager{world};
    BikeSteeringSystem& bike = manager.AddSystem(std::make_unique<BikeSteeringSystem>(), 0);
    manager.AddSystem(std::make_unique<PlainSystem>(), 0);

    const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager);
    EXPECT_THAT(Names(tune->floatValues), ElementsAre("turnSpeed")) << "the base's mark, on the bike only";
    EXPECT_THAT(Names(tune->boolValues), ElementsAre("wobble"));
    ASSERT_EQ(tune->floatValues.size(), 1u);
    const TuneMono::TunedValue& turnSpeed = tune->floatValues[0];
    EXPECT_EQ(turnSpeed.system, &bike);
    turnSpeed.fieldInfo.ValueIn<float>(*turnSpeed.system) = 45.0f;
    EXPECT_EQ(bike.turnSpeed, 45.0f);
}

// All rows must give one result: the list depends on where fields lie in their class, not on when
// they were marked.
TEST(TuneMono, FieldsComeInTheirTypesOrderBaseClassFirstWhateverTheMarkingOrder) {
    // Each row is one start-up: the libraries of the base and of the derived system mark in turn.
    const std::vector<std::pair<const char*, std::vector<void (*)()>>> startUps = {
        {"base first, in order",
         {[] { TuneAttribute::Mark(&TrackSystem::turnSpeed, "turnSpeed"); },
          [] { TuneAttribute::Mark(&TrackSystem::grip, "grip"); },
          [] { TuneAttribute::Mark(&BikeTrackSystem::lean, "lean"); },
          [] { TuneAttribute::Mark(&BikeTrackSystem::brake, "brake"); }}},
        {"derived first, each in reverse",
         {[] { TuneAttribute::Mark(&BikeTrackSystem::brake, "brake"); },
          [] { TuneAttribute::Mark(&BikeTrackSystem::lean, "lean"); },
          [] { TuneAttribute::Mark(&TrackSystem::grip, "grip"); },
          [] { TuneAttribute::Mark(&TrackSystem::turnSpeed, "turnSpeed"); }}},
        {"interleaved",
         {[] { TuneAttribute::Mark(&BikeTrackSystem::lean, "lean"); },
          [] { TuneAttribute::Mark(&TrackSystem::grip, "grip"); },
          [] { TuneAttribute::Mark(&BikeTrackSystem::brake, "brake"); },
          [] { TuneAttribute::Mark(&TrackSystem::turnSpeed, "turnSpeed"); }}},
    };
    for (const auto& [name, marks] : startUps) {
        SCOPED_TRACE(name);
        // Each row marks the same four fields, and a second mark on a field throws
        // DuplicateKeyError, so the marks of the previous row must go first.
        TuneAttribute::ResetForTests();
        for (void (*mark)() : marks) {
            mark();
        }
        Zelto::Ecs::World world;
        Zelto::Ecs::SystemManager manager{world};
        manager.AddSystem(std::make_unique<TrackSystem>(), 0);
        manager.AddSystem(std::make_unique<BikeTrackSystem>(), 0);
        const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager);
        // The first two names come from the TrackSystem and the other four from the
        // BikeTrackSystem, which repeats the inherited pair before its own lean and brake.
        EXPECT_THAT(Names(tune->floatValues),
                    ElementsAre("turnSpeed", "grip", "turnSpeed", "grip", "lean", "brake"));
    }
    // The marks of the last row would otherwise remain for tests that run later in the same
    // process.
    TuneAttribute::ResetForTests();
}

TEST(TuneMono, AnotherBasesFieldsComeFirstEachByItsOffsetInTheWholeObject) {
    TuneAttribute::ResetForTests();
    TuneAttribute::Mark(&VanSystem::brake, "brake");
    // The template arguments are spelled out because &VanSystem::acceleration has the type float
    // SpeedSettings::*, from which SpeedSettings would be deduced. Naming VanSystem converts the
    // pointer, so the mark is made on the system class.
    TuneAttribute::Mark<VanSystem, float>(&VanSystem::acceleration, "acceleration");
    TuneAttribute::Mark(&VanSystem::load, "load");
    TuneAttribute::Mark<VanSystem, float>(&VanSystem::topSpeed, "topSpeed");
    Zelto::Ecs::World world;
    Zelto::Ecs::SystemManager manager{world};
    VanSystem& van = manager.AddSystem(std::make_unique<VanSystem>(), 0);
    const auto whole = reinterpret_cast<std::uintptr_t>(&van);
    // Guards the premise of the test: if both addresses were equal, an offset wrongly counted from
    // the System part would pass unnoticed.
    ASSERT_NE(reinterpret_cast<std::uintptr_t>(static_cast<Zelto::Ecs::System*>(&van)), whole)
        << "the system part lies after the other base";

    const Engine::Ref<TuneMono> tune = TuneMono::Tune(manager);
    EXPECT_THAT(Names(tune->floatValues), ElementsAre("topSpeed", "acceleration", "load", "brake"));
    for (const TuneMono::TunedValue& value : tune->floatValues) {
        SCOPED_TRACE(value.fieldInfo.name());
        // Starts from a System pointer, yet has to reach topSpeed and acceleration, which lie
        // outside the System part.
        float& field = value.fieldInfo.ValueIn<float>(*value.system);
        // OffsetIn counts from the start of the whole van, so it must equal the distance between
        // the field's address and that start.
        EXPECT_EQ(value.fieldInfo.OffsetIn(van), reinterpret_cast<std::uintptr_t>(&field) - whole);
        // Written through the gathered value and read back by member name after the loop, which
        // shows that each entry reaches its own field.
        field = -1.0f;
    }
    EXPECT_EQ(van.topSpeed, -1.0f);
    EXPECT_EQ(van.acceleration, -1.0f);
    EXPECT_EQ(van.load, -1.0f);
    EXPECT_EQ(van.brake, -1.0f);
    TuneAttribute::ResetForTests();
}

// The fixture's constructor has already marked speed, so this is the second mark.
TEST_F(TuneMonoTest, AFieldIsMarkedOnce) {
    EXPECT_THROW(TuneAttribute::Mark(&CameraSystem::speed, "speed"), Zelto::Ecs::DuplicateKeyError);
}

}  // namespace
}  // namespace ZeltoLib::Tune
