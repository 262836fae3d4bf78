/*
 * Hides its behaviour type in an unnamed namespace, so other files can reach it only through the
 * registered name.
 */
#include "tests/engine/scene/registered_elsewhere.h"

#include "engine/assets/type_registry.h"

namespace Engine::Testing {
namespace {

class Elsewhere final : public Behaviour {
  public:
    int count = 0;
    ZELTO_REFLECT(Elsewhere, (), (count))
};

}  // namespace

void RegisterElsewhereTypes() {
    TypeRegistry::Register<Elsewhere>("Elsewhere");
}

}  // namespace Engine::Testing
