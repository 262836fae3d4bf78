#pragma once

#include "engine/core/ref.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/fwd.h"

#include <cstddef>
#include <vector>

namespace Engine::detail {

/// The running behaviours each frame step (FixedUpdate, Update, LateUpdate) reaches, one list per
/// step, kept from the behaviours' starts and stops and put in scene order again only when the
/// hierarchy changed: a step costs what the behaviours with that step hold, not what the scenes hold.
/// A behaviour whose step turns out to be the default one (its type has none) leaves that list for
/// good after that one call.
class StepLists {
  public:
    /// `behaviour` started running: it joins every list whose step it has not shown to lack.
    static void Join(Behaviour& behaviour);
    /// `behaviour` stopped running (or is about to go): it leaves every list.
    static void Leave(const Behaviour& behaviour);
    /// What `step` reaches now, in scene order: running, started, on an object active in the
    /// hierarchy (while an object's deactivation is under way, its behaviours not yet stopped are
    /// left out, as the scene-wide searches leave them out).
    [[nodiscard]] static std::vector<Ref<Behaviour>> Due(Callback step);
    /// Takes `behaviour` out of `step`'s list when the call that just ran was the default one.
    static void DropIfDefault(Callback step, Behaviour& behaviour);

    static void ResetForTests() noexcept;

  private:
    /// True when the default of the step at `index` (FixedUpdate, Update, LateUpdate) ran on it.
    [[nodiscard]] static bool RanDefault(const Behaviour& behaviour, std::size_t index) noexcept;
};

}  // namespace Engine::detail
