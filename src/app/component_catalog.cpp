#include "app/component_catalog.h"

#include "app/register.h"
#include "mirovan/audio/register.h"
#include "mirovan/core/register.h"
#include "mirovan/kivo/controllers/register.h"
#include "mirovan/kivo/core/register.h"
#include "mirovan/kivo/object/allignable/register.h"
#include "mirovan/kivo/object/collideable/register.h"
#include "mirovan/kivo/object/core/register.h"
#include "mirovan/kivo/object/destroyable/register.h"
#include "mirovan/kivo/object/gestures/register.h"
#include "mirovan/kivo/object/groundable/register.h"
#include "mirovan/kivo/object/layerable/register.h"
#include "mirovan/kivo/object/movable/register.h"
#include "mirovan/kivo/object/navigators/register.h"
#include "mirovan/kivo/object/stickable/register.h"
#include "mirovan/locale/register.h"
#include "mirovan/serialization/register.h"
#include "mirovan/tween/components/register.h"
#include "platform/input/pointer_trigger.h"

namespace Luntor::Kivo {

void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterDisplayComponents(registry);
    platform::RegisterInputComponents(registry);
    Mirovan::Core::RegisterCoreComponents(registry);
    Mirovan::Audio::RegisterAudioComponents(registry);
    Mirovan::Serialization::RegisterSerializationComponents(registry);
    Mirovan::Tween::RegisterTweenComponents(registry);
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
    Mirovan::Kivo::RegisterNavigatorComponents(registry);
    Mirovan::Locale::RegisterLocaleComponents(registry);
    RegisterAppComponents(registry);
}

}  // namespace Luntor::Kivo
