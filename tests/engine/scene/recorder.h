#pragma once

#include "engine/scene/behaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

/// Every callback of every Recorder, as "label.Callback", in call order; emptied before each test.
std::vector<std::string>& Calls();

/// A behaviour that writes each of its callbacks to Calls(), then runs `hook`.
class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string label) : label(std::move(label)) {}

    std::string label;
    /// Runs after each callback is written, with the callback's name, and only while a test body
    /// runs (never during the reset between tests). It must not hold a Ref to this recorder: that
    /// loop would keep both allocated.
    std::function<void(std::string_view callback)> hook;

  protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

  private:
    void Record(std::string_view callback) const;
};

}  // namespace Engine::Testing
