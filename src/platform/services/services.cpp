/*
 * Keeps one program-wide set of service pointers, which a scope replaces whole and puts back when
 * destroyed.
 */
#include "platform/services/services.h"

namespace platform {

Services& Services::Get() {
    static Services services;
    return services;
}

ServiceScope::ServiceScope(const Services& installed) : m_previous(Services::Get()) {
    Services::Get() = installed;
}

ServiceScope::~ServiceScope() {
    Services::Get() = m_previous;
}

}  // namespace platform
