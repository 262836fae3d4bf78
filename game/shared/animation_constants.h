// Generated from game/shared/constants_tables.json by generate_game_constants (docs/game.md):
// change the table file and run the generator rather than editing this file.
// clang-format off
#pragma once

#include "engine/anim/animator.h"
#include "engine/anim/name_hash.h"

#include <cstdint>
#include <string_view>

/// Animator states and parameters of the game's controllers: their hashes and names, and operations per controller state.
namespace AnimationConstants
{
	// Each state is a pair built from the same text: Play takes the hash, IsName takes the name.
	// If the two texts differed, a Play function would start one state while its IsPlaying partner
	// asked about another. As inline constexpr values, the hashes are computed at compile time and
	// can be defined in a header that many files include.
	inline constexpr std::int32_t arrowAnimState = Engine::NameHash("arrowAnim");
	inline constexpr std::string_view arrowAnimStateName = "arrowAnim";
	// One Cycle pair serves four controllers, because the hash is made from the state's name alone
	// and carries neither controller nor layer.
	inline constexpr std::int32_t CycleState = Engine::NameHash("Cycle");
	inline constexpr std::string_view CycleStateName = "Cycle";
	inline constexpr std::int32_t ThrowState = Engine::NameHash("Throw");
	inline constexpr std::string_view ThrowStateName = "Throw";
	inline constexpr std::int32_t GrabState = Engine::NameHash("Grab");
	inline constexpr std::string_view GrabStateName = "Grab";
	// The state's real name contains a space, which the identifier drops: "New State" becomes
	// NewState plus the suffix State. The text must keep the space, or the hash would be that of a
	// different name.
	inline constexpr std::int32_t NewStateState = Engine::NameHash("New State");
	inline constexpr std::string_view NewStateStateName = "New State";
	inline constexpr std::int32_t WalkingState = Engine::NameHash("Walking");
	inline constexpr std::string_view WalkingStateName = "Walking";
	inline constexpr std::int32_t WalkingHeadphoneState = Engine::NameHash("WalkingHeadphone");
	inline constexpr std::string_view WalkingHeadphoneStateName = "WalkingHeadphone";
	// OpenDoor02 and OpenDoor are separate states with separate hashes: the barrier functions use
	// the first, the door functions the second.
	inline constexpr std::int32_t OpenDoor02State = Engine::NameHash("OpenDoor02");
	inline constexpr std::string_view OpenDoor02StateName = "OpenDoor02";
	inline constexpr std::int32_t OpenDoorState = Engine::NameHash("OpenDoor");
	inline constexpr std::string_view OpenDoorStateName = "OpenDoor";
	inline constexpr std::int32_t TestState1State = Engine::NameHash("TestState1");
	inline constexpr std::string_view TestState1StateName = "TestState1";
	
	// Parameters have a hash and no name constant, since the setters below pass only the hash. The
	// suffix gives the parameter's type, so "speed" becomes speedFloat.
	inline constexpr std::int32_t BlendFloat = Engine::NameHash("Blend");
	inline constexpr std::int32_t speedFloat = Engine::NameHash("speed");
	inline constexpr std::int32_t FloatParamFloat = Engine::NameHash("FloatParam");
	// The suffix also tells which Animator call fits: Int goes with SetInteger, Trigger with
	// SetTrigger and ResetTrigger, Bool with SetBool.
	inline constexpr std::int32_t IntParamInt = Engine::NameHash("IntParam");
	inline constexpr std::int32_t TriggerParamTrigger = Engine::NameHash("TriggerParam");
	inline constexpr std::int32_t BoolParamBool = Engine::NameHash("BoolParam");
	
	// The function name reads as controller, operation, state and layer, and the final 0 is the
	// layer handed to Play. Nothing checks that the animator really runs the arrow controller; the
	// caller must pair them.
	inline void arrow_Play_arrowAnim_0(Engine::Animator& animator)
	{
		animator.Play(arrowAnimState, 0);
	}
	// This overload also forwards a start time, passed on unchanged and without a range check; the
	// shorter one leaves that choice to Play's own default.
	inline void arrow_Play_arrowAnim_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(arrowAnimState, 0, normalizedTime);
	}
	// Asks about the current state of layer 0 only, by name instead of hash, and leaves the
	// animator unchanged.
	inline bool arrow_IsPlaying_arrowAnim_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(arrowAnimStateName);
	}
	
	// Cycle sits on layer 0 while this controller's other states sit on layer 1, so the ride and
	// the arm actions are addressed separately.
	inline void characterPostmanAnimController_Play_Cycle_0(Engine::Animator& animator)
	{
		animator.Play(CycleState, 0);
	}
	inline void characterPostmanAnimController_Play_Cycle_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(CycleState, 0, normalizedTime);
	}
	inline bool characterPostmanAnimController_IsPlaying_Cycle_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(CycleStateName);
	}
	
	// The layer argument must match the suffix: Throw is played on layer 1, and its IsPlaying
	// partner reads layer 1 too.
	inline void characterPostmanAnimController_Play_Throw_1(Engine::Animator& animator)
	{
		animator.Play(ThrowState, 1);
	}
	inline void characterPostmanAnimController_Play_Throw_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(ThrowState, 1, normalizedTime);
	}
	// Reading layer 0 here would find the Cycle layer's state instead, so the test would miss a
	// throw in progress.
	inline bool characterPostmanAnimController_IsPlaying_Throw_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(ThrowStateName);
	}
	
	// Grab shares layer 1 with Throw and New State, so playing it takes that layer over from
	// whichever of them was current.
	inline void characterPostmanAnimController_Play_Grab_1(Engine::Animator& animator)
	{
		animator.Play(GrabState, 1);
	}
	inline void characterPostmanAnimController_Play_Grab_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(GrabState, 1, normalizedTime);
	}
	// Layer 1 has one current state, so for the same animator at the same moment this and the
	// Throw test can't both be true.
	inline bool characterPostmanAnimController_IsPlaying_Grab_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(GrabStateName);
	}
	
	// Playing New State on layer 1 moves that layer off Throw or Grab and leaves the Cycle layer
	// unaddressed.
	inline void characterPostmanAnimController_Play_NewState_1(Engine::Animator& animator)
	{
		animator.Play(NewStateState, 1);
	}
	inline void characterPostmanAnimController_Play_NewState_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(NewStateState, 1, normalizedTime);
	}
	inline bool characterPostmanAnimController_IsPlaying_NewState_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(NewStateStateName);
	}
	
	// Makes the same call as the characterPostmanAnimController version; only the prefix differs.
	// Names are case-sensitive, and this prefix starts with a capital C.
	inline void CharacterPostmanCarAnimController_Play_Cycle_0(Engine::Animator& animator)
	{
		animator.Play(CycleState, 0);
	}
	inline void CharacterPostmanCarAnimController_Play_Cycle_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(CycleState, 0, normalizedTime);
	}
	inline bool CharacterPostmanCarAnimController_IsPlaying_Cycle_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(CycleStateName);
	}
	
	// Layer 1 of the car controller has functions for Grab and Throw but none for New State.
	inline void CharacterPostmanCarAnimController_Play_Grab_1(Engine::Animator& animator)
	{
		animator.Play(GrabState, 1);
	}
	inline void CharacterPostmanCarAnimController_Play_Grab_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(GrabState, 1, normalizedTime);
	}
	inline bool CharacterPostmanCarAnimController_IsPlaying_Grab_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(GrabStateName);
	}
	
	inline void CharacterPostmanCarAnimController_Play_Throw_1(Engine::Animator& animator)
	{
		animator.Play(ThrowState, 1);
	}
	inline void CharacterPostmanCarAnimController_Play_Throw_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(ThrowState, 1, normalizedTime);
	}
	inline bool CharacterPostmanCarAnimController_IsPlaying_Throw_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(ThrowStateName);
	}
	
	// The on-foot controller reuses the name Cycle for its layer 0 state, so the hash equals that
	// of the riding controllers.
	inline void characterPostmanOnfootAnimController_Play_Cycle_0(Engine::Animator& animator)
	{
		animator.Play(CycleState, 0);
	}
	inline void characterPostmanOnfootAnimController_Play_Cycle_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(CycleState, 0, normalizedTime);
	}
	inline bool characterPostmanOnfootAnimController_IsPlaying_Cycle_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(CycleStateName);
	}
	
	inline void characterPostmanOnfootAnimController_Play_Grab_1(Engine::Animator& animator)
	{
		animator.Play(GrabState, 1);
	}
	inline void characterPostmanOnfootAnimController_Play_Grab_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(GrabState, 1, normalizedTime);
	}
	inline bool characterPostmanOnfootAnimController_IsPlaying_Grab_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(GrabStateName);
	}
	
	// Uses the shared Throw hash on layer 1, so a renamed Throw state would have to change in each
	// controller that uses it.
	inline void characterPostmanOnfootAnimController_Play_Throw_1(Engine::Animator& animator)
	{
		animator.Play(ThrowState, 1);
	}
	inline void characterPostmanOnfootAnimController_Play_Throw_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(ThrowState, 1, normalizedTime);
	}
	inline bool characterPostmanOnfootAnimController_IsPlaying_Throw_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(ThrowStateName);
	}
	
	// Besides characterPostmanAnimController, this is the other postman controller with New State
	// functions on layer 1.
	inline void characterPostmanOnfootAnimController_Play_NewState_1(Engine::Animator& animator)
	{
		animator.Play(NewStateState, 1);
	}
	inline void characterPostmanOnfootAnimController_Play_NewState_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(NewStateState, 1, normalizedTime);
	}
	inline bool characterPostmanOnfootAnimController_IsPlaying_NewState_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(NewStateStateName);
	}
	
	// Layer 0 again holds Cycle; the plane controller also has a speed parameter, set by its own
	// function further down.
	inline void CharacterPostmanPlaneAnimController_Play_Cycle_0(Engine::Animator& animator)
	{
		animator.Play(CycleState, 0);
	}
	inline void CharacterPostmanPlaneAnimController_Play_Cycle_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(CycleState, 0, normalizedTime);
	}
	inline bool CharacterPostmanPlaneAnimController_IsPlaying_Cycle_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(CycleStateName);
	}
	
	// Grab and Throw keep layer 1 here as in the other postman controllers, so switching vehicle
	// changes the prefix but not the layer.
	inline void CharacterPostmanPlaneAnimController_Play_Grab_1(Engine::Animator& animator)
	{
		animator.Play(GrabState, 1);
	}
	inline void CharacterPostmanPlaneAnimController_Play_Grab_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(GrabState, 1, normalizedTime);
	}
	inline bool CharacterPostmanPlaneAnimController_IsPlaying_Grab_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(GrabStateName);
	}
	
	inline void CharacterPostmanPlaneAnimController_Play_Throw_1(Engine::Animator& animator)
	{
		animator.Play(ThrowState, 1);
	}
	inline void CharacterPostmanPlaneAnimController_Play_Throw_1(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(ThrowState, 1, normalizedTime);
	}
	inline bool CharacterPostmanPlaneAnimController_IsPlaying_Throw_1(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(1).IsName(ThrowStateName);
	}
	
	// The plain citizens controller has the state Walking; the headphone one has WalkingHeadphone,
	// so the two hashes aren't interchangeable.
	inline void citizensAnimController_Play_Walking_0(Engine::Animator& animator)
	{
		animator.Play(WalkingState, 0);
	}
	inline void citizensAnimController_Play_Walking_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(WalkingState, 0, normalizedTime);
	}
	inline bool citizensAnimController_IsPlaying_Walking_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(WalkingStateName);
	}
	
	// Needs an animator running the headphone controller, since the state name differs from that
	// of the plain walkers.
	inline void citizensHeadphoneAnimController_Play_WalkingHeadphone_0(Engine::Animator& animator)
	{
		animator.Play(WalkingHeadphoneState, 0);
	}
	inline void citizensHeadphoneAnimController_Play_WalkingHeadphone_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(WalkingHeadphoneState, 0, normalizedTime);
	}
	inline bool citizensHeadphoneAnimController_IsPlaying_WalkingHeadphone_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(WalkingHeadphoneStateName);
	}
	
	// The barrier's opening state is OpenDoor02, although the door's own is OpenDoor.
	inline void barrier_Play_OpenDoor02_0(Engine::Animator& animator)
	{
		animator.Play(OpenDoor02State, 0);
	}
	inline void barrier_Play_OpenDoor02_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(OpenDoor02State, 0, normalizedTime);
	}
	inline bool barrier_IsPlaying_OpenDoor02_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(OpenDoor02StateName);
	}
	
	// Here New State is on layer 0, beside the opening state, whereas the postman controllers have
	// it on layer 1. The hash is the same, so the layer argument makes the difference.
	inline void barrier_Play_NewState_0(Engine::Animator& animator)
	{
		animator.Play(NewStateState, 0);
	}
	inline void barrier_Play_NewState_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(NewStateState, 0, normalizedTime);
	}
	inline bool barrier_IsPlaying_NewState_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(NewStateStateName);
	}
	
	// Opening and New State share layer 0 on the door, so playing one replaces the other.
	inline void door_Play_OpenDoor_0(Engine::Animator& animator)
	{
		animator.Play(OpenDoorState, 0);
	}
	inline void door_Play_OpenDoor_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(OpenDoorState, 0, normalizedTime);
	}
	inline bool door_IsPlaying_OpenDoor_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(OpenDoorStateName);
	}
	
	inline void door_Play_NewState_0(Engine::Animator& animator)
	{
		animator.Play(NewStateState, 0);
	}
	inline void door_Play_NewState_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(NewStateState, 0, normalizedTime);
	}
	// True while layer 0 is in New State; it turns false once OpenDoor has become that layer's
	// current state.
	inline bool door_IsPlaying_NewState_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(NewStateStateName);
	}
	
	inline void TestAC_Play_TestState1_0(Engine::Animator& animator)
	{
		animator.Play(TestState1State, 0);
	}
	inline void TestAC_Play_TestState1_0(Engine::Animator& animator, float normalizedTime)
	{
		animator.Play(TestState1State, 0, normalizedTime);
	}
	inline bool TestAC_IsPlaying_TestState1_0(const Engine::Animator& animator)
	{
		return animator.currentStateInfo(0).IsName(TestState1StateName);
	}
	
	// Sets the parameter by hash without clamping the value, so any range the blend expects is up
	// to the caller.
	inline void characterPostmanAnimController_SetFloat_Blend(Engine::Animator& animator, float value)
	{
		animator.SetFloat(BlendFloat, value);
	}
	
	// The parameter belongs to the plane controller; the other controllers have no speed setter
	// here.
	inline void CharacterPostmanPlaneAnimController_SetFloat_speed(Engine::Animator& animator, float value)
	{
		animator.SetFloat(speedFloat, value);
	}
	
	inline void TestAC_SetFloat_FloatParam(Engine::Animator& animator, float value)
	{
		animator.SetFloat(FloatParamFloat, value);
	}
	
	// Goes through SetInteger, so it stores a number and, unlike TriggerParam, has no reset
	// function.
	inline void TestAC_SetTrigger_IntParam(Engine::Animator& animator, int value)
	{
		animator.SetInteger(IntParamInt, value);
	}
	
	// Takes no value because a trigger is only raised; the reset function below withdraws it.
	inline void TestAC_SetTrigger_TriggerParam(Engine::Animator& animator)
	{
		animator.SetTrigger(TriggerParamTrigger);
	}
	// Must use the same hash as the setter, otherwise it would clear a different parameter and
	// leave the raised trigger standing.
	inline void TestAC_ResetTrigger_TriggerParam(Engine::Animator& animator)
	{
		animator.ResetTrigger(TriggerParamTrigger);
	}
	
	// One function covers both switching on and off, since the value is passed through; no
	// separate reset is needed.
	inline void TestAC_SetBool_BoolParam(Engine::Animator& animator, bool value)
	{
		animator.SetBool(BoolParamBool, value);
	}

}
