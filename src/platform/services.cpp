/*
 * Holds the one process-wide Services, built at the first Get.
 */
#include "platform/services.h"

namespace platform {

Services& Services::Get() {
    static Services services;
    return services;
}

}  // namespace platform
