#pragma once

namespace ZeltoLib {

/// The utility library's module for Engine::TypeRegistry: registers the behaviours of this library
/// that scene and template files can name. Install it once at start-up:
/// `Engine::TypeRegistry::Install(&ZeltoLib::RegisterTypes)`.
void RegisterTypes();

}  // namespace ZeltoLib
