/*
 * Binds the random number component to the name "KvoRandomNumber" that scene files refer to.
 */
#include "mirovan/kivo/object/random/register.h"

#include "mirovan/kivo/object/random/kvo_random_number.h"

namespace Mirovan::Kivo {
void RegisterRandomComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoRandomNumber>("KvoRandomNumber");
}
}  // namespace Mirovan::Kivo
