/*
 * Fills one component registry by handing it in turn to the registration function of each module.
 * The platform's display and input groups go first, then the Mirovan engine modules, then the many
 * groups of Mirovan::Kivo, and at the end locale, privacy policy, rating, the app's own components
 * and cross-promotion. The same reference goes through every call, so the registry is the only
 * state the steps share. A caller that names no registry fills the global one.
 */
#include "app/component_catalog.h"

#include "app/register.h"
#include "crosspromo/register.h"
#include "mirovan/audio/register.h"
#include "mirovan/core/register.h"
#include "mirovan/kivo/controllers/register.h"
#include "mirovan/kivo/core/register.h"
#include "mirovan/kivo/object/activators/register.h"
#include "mirovan/kivo/object/allignable/register.h"
#include "mirovan/kivo/object/arrayable/register.h"
#include "mirovan/kivo/object/audiovisual/register.h"
#include "mirovan/kivo/object/cloneable/register.h"
#include "mirovan/kivo/object/collideable/register.h"
#include "mirovan/kivo/object/core/register.h"
#include "mirovan/kivo/object/counters/register.h"
#include "mirovan/kivo/object/destroyable/register.h"
#include "mirovan/kivo/object/drawable/register.h"
#include "mirovan/kivo/object/gestures/register.h"
#include "mirovan/kivo/object/groundable/register.h"
#include "mirovan/kivo/object/layerable/register.h"
#include "mirovan/kivo/object/movable/register.h"
#include "mirovan/kivo/object/navigators/register.h"
#include "mirovan/kivo/object/poolable/register.h"
#include "mirovan/kivo/object/puzzleable/register.h"
#include "mirovan/kivo/object/random/register.h"
#include "mirovan/kivo/object/rategame/register.h"
#include "mirovan/kivo/object/recordable/register.h"
#include "mirovan/kivo/object/selection/register.h"
#include "mirovan/kivo/object/sequential/register.h"
#include "mirovan/kivo/object/stickable/register.h"
#include "mirovan/kivo/object/textable/register.h"
#include "mirovan/locale/register.h"
#include "mirovan/serialization/register.h"
#include "mirovan/tween/components/register.h"
#include "mirovan/ui/register.h"
#include "platform/input/pointer_trigger.h"
#include "privacypolicy/register.h"
#include "rategame/register.h"

namespace Luntor::Kivo {

// Runs straight through with no condition, and no step reports a result back, so a caller learns
// nothing here about a registration that went wrong. A module missing from this body gets nothing
// registered by this function; adding one takes both its header among the includes and a call
// below.
void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterDisplayComponents(registry);
    platform::RegisterInputComponents(registry);
    Mirovan::Core::RegisterCoreComponents(registry);
    Mirovan::Audio::RegisterAudioComponents(registry);
    Mirovan::Serialization::RegisterSerializationComponents(registry);
    Mirovan::Tween::RegisterTweenComponents(registry);
    Mirovan::UI::RegisterUIComponents(registry);
    // From here through RegisterRateGameSceneComponents the functions share the namespace
    // Mirovan::Kivo, although their headers sit in separate folders. As they also take the same
    // parameter, each group needs a function name of its own: two equal names would be one
    // function to the linker.
    Mirovan::Kivo::RegisterKivoCoreComponents(registry);
    Mirovan::Kivo::RegisterKivoControllerComponents(registry);
    Mirovan::Kivo::RegisterKivoObjectComponents(registry);
    Mirovan::Kivo::RegisterGestureComponents(registry);
    Mirovan::Kivo::RegisterCollisionComponents(registry);
    Mirovan::Kivo::RegisterStickComponents(registry);
    Mirovan::Kivo::RegisterGroundComponents(registry);
    Mirovan::Kivo::RegisterLayerComponents(registry);
    Mirovan::Kivo::RegisterDestroyComponents(registry);
    Mirovan::Kivo::RegisterMovableComponents(registry);
    Mirovan::Kivo::RegisterAllignComponents(registry);
    Mirovan::Kivo::RegisterCounterComponents(registry);
    Mirovan::Kivo::RegisterRandomComponents(registry);
    Mirovan::Kivo::RegisterPoolComponents(registry);
    Mirovan::Kivo::RegisterCloneComponents(registry);
    Mirovan::Kivo::RegisterDrawComponents(registry);
    Mirovan::Kivo::RegisterRecordComponents(registry);
    Mirovan::Kivo::RegisterActivatorComponents(registry);
    Mirovan::Kivo::RegisterAudioVisualComponents(registry);
    Mirovan::Kivo::RegisterTextableComponents(registry);
    Mirovan::Kivo::RegisterArrayableComponents(registry);
    Mirovan::Kivo::RegisterSelectionComponents(registry);
    Mirovan::Kivo::RegisterSequentialComponents(registry);
    Mirovan::Kivo::RegisterNavigatorComponents(registry);
    Mirovan::Kivo::RegisterPuzzleComponents(registry);
    // Not a double of RateGameSystem::RegisterRateGameComponents below: the two are separate
    // functions in different namespaces, and each needs its call.
    Mirovan::Kivo::RegisterRateGameSceneComponents(registry);
    Mirovan::Locale::RegisterLocaleComponents(registry);
    PrivacyPolicy::RegisterPrivacyPolicyComponents(registry);
    RateGameSystem::RegisterRateGameComponents(registry);
    // Called without a namespace, so it is looked up from Luntor::Kivo outward and, because of the
    // argument's type, in platform too.
    RegisterAppComponents(registry);
    CrossPromo::RegisterCrossPromoComponents(registry);
}

}  // namespace Luntor::Kivo
