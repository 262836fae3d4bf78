#pragma once

#include "ecs/world/system.h"

#include <functional>
#include <string>
#include <vector>

namespace Zelto::ZeltoEcsIntegration::Testing {

/// A system whose steps run what the test gives it. Its OnDestroy runs when the level is torn down
/// after the test (IntegrationTest::TearDown), so what that hook captures must outlive the test body.
class ProbeSystem final : public Ecs::System {
  public:
    using Step = std::function<void(ProbeSystem&)>;

    Step onAwake;
    Step onStart;
    Step onFixedUpdate;
    Step onUpdate;
    Step onLateUpdate;
    Step onDestroy;

    void Awake() override { Run(onAwake); }
    void Start() override { Run(onStart); }
    void FixedUpdate() override { Run(onFixedUpdate); }
    void Update() override { Run(onUpdate); }
    void LateUpdate() override { Run(onLateUpdate); }
    void OnDestroy() override { Run(onDestroy); }

  private:
    void Run(const Step& step) {
        if (step) {
            step(*this);
        }
    }
};

}  // namespace Zelto::ZeltoEcsIntegration::Testing
