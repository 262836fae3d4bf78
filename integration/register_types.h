#pragma once

namespace Zelto::ZeltoEcsIntegration {

/// The engine integration's module for Engine::TypeRegistry: registers the binding behaviour, the
/// authoring behaviours and the listener behaviours, so that scene and template files can carry them
/// with their settings and Instantiate can copy objects that hold them. IntegrationModule installs it.
void RegisterTypes();

}  // namespace Zelto::ZeltoEcsIntegration
