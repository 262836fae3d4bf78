#pragma once

namespace ZeltoGame::Components {

/// A citizen walking beside the road (TargetCitizenSerialized), knocked over as a ragdoll when hit.
struct TargetCitizenComp {
    /// Hit and a ragdoll for good: it no longer walks.
    bool isHit;
    /// World units per second along the citizen's own forward direction.
    float speed;
};

}  // namespace ZeltoGame::Components
