#pragma once

#include "ecs/errors.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ZeltoLib::DataStructures {

/// A table-driven state machine: states, transitions between them on actions, and an optional
/// callback per transition. StateT and ActionT need == (enums, integers, strings). Tables keep the
/// order in which entries were added.
template <class StateT, class ActionT>
class SimpleStateMachine {
  public:
    /// Called with (from, to) before the state changes; may be empty.
    using TransitionCallback = std::function<void(StateT from, StateT to)>;

    /// The transitions out of one state.
    struct State {
        std::vector<std::pair<ActionT, StateT>> actions;
        std::vector<std::pair<ActionT, TransitionCallback>> transitionCallbacks;
    };

    /// Starts as StateT{}; it must be a state that was added before Action is called.
    StateT currentState{};

    /// Adds a state without transitions; DuplicateKeyError when it is there already.
    void AddState(StateT s) {
        if (Find(s) != nullptr) {
            throw Zelto::Ecs::DuplicateKeyError("SimpleStateMachine: the state was added already");
        }
        states_.emplace_back(std::move(s), State{});
    }

    /// `action` in `fromState` leads to `toState`, calling `OnTransition` (which may be empty) on the
    /// way. DuplicateKeyError for a second transition on the same action from the same state, and
    /// MissingKeyError for a state that was never added.
    void AddTransition(const StateT& fromState, StateT toState, ActionT action,
                       TransitionCallback onTransition) {
        State* from = Find(fromState);
        if (from == nullptr) {
            throw Zelto::Ecs::MissingKeyError(
                "SimpleStateMachine: a transition from a state that was never added");
        }
        if (Lookup(from->actions, action) != nullptr) {
            throw Zelto::Ecs::DuplicateKeyError(
                "SimpleStateMachine: the state has a transition on this action already");
        }
        from->actions.emplace_back(action, std::move(toState));
        from->transitionCallbacks.emplace_back(std::move(action), std::move(onTransition));
    }

    /// AddTransition from every state added so far except `toState` itself, in the order they were
    /// added; states added later do not get it.
    void AddTransitionFromAnyState(const StateT& toState, const ActionT& action,
                                   const TransitionCallback& onTransition) {
        for (auto& [state, table] : states_) {
            if (!(state == toState)) {
                AddTransition(state, toState, action, onTransition);
            }
        }
    }

    /// Takes the current state's transition on `action`: runs its callback with (current, target)
    /// while the state is still the old one, then changes the state, and returns true. False, with
    /// nothing changed, when the current state has no transition on `action`. MissingKeyError when the
    /// current state was never added.
    bool Action(const ActionT& action) {
        const State* current = Find(currentState);
        if (current == nullptr) {
            throw Zelto::Ecs::MissingKeyError("SimpleStateMachine: the current state was never added");
        }
        const StateT* target = Lookup(current->actions, action);
        if (target == nullptr) {
            return false;
        }
        // Copies: the callback may add states and transitions, which moves the tables.
        StateT to = *target;
        const TransitionCallback callback = *Lookup(current->transitionCallbacks, action);
        if (callback) {
            callback(currentState, to);
        }
        currentState = std::move(to);
        return true;
    }

  private:
    State* Find(const StateT& s) {
        const auto found = std::find_if(states_.begin(), states_.end(),
                                        [&s](const auto& entry) { return entry.first == s; });
        return found == states_.end() ? nullptr : &found->second;
    }

    template <class Value>
    static const Value* Lookup(const std::vector<std::pair<ActionT, Value>>& table, const ActionT& action) {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&action](const auto& entry) { return entry.first == action; });
        return found == table.end() ? nullptr : &found->second;
    }

    std::vector<std::pair<StateT, State>> states_;
};

}  // namespace ZeltoLib::DataStructures
