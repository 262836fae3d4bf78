#pragma once

/// A module in a static library of its own whose object file nothing else references: the type it
/// registers ("Elsewhere", with an int field `count`) is defined only in its .cpp.
namespace Engine::Testing {

void RegisterElsewhereTypes();

}  // namespace Engine::Testing
