#pragma once

#include <string>

namespace Zelto::Ecs::Tests {

/// Base of the ECS self-test scenarios. Each `Run` builds its own world, exercises it and tears it
/// down; it returns false when one of its `Assert`s failed.
class Test {
  public:
    Test(const Test&) = delete;
    Test& operator=(const Test&) = delete;
    virtual ~Test() = default;

    virtual bool Run() = 0;
    /// The scenario's type name, as the runner logs it.
    [[nodiscard]] virtual const char* name() const = 0;

  protected:
    Test() = default;

    /// Checks `condition`; a failure logs an error naming the scenario and `message`, and makes the
    /// run report false.
    void Assert(bool condition, const std::string& message);
    /// True while no assertion of this run has failed; resets for the next run.
    bool Passed();

  private:
    bool failed = false;
};

}  // namespace Zelto::Ecs::Tests
