#pragma once

namespace ZeltoGame::UI {

/// A click loads the next level. An empty record stored like any other, not a tag.
struct ContinueButtonComp {};

}  // namespace ZeltoGame::UI
