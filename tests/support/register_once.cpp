/*
 * Puts a name in a static set and runs its registration only when it was new.
 */
#include "support/register_once.h"

#include <set>

namespace testing_support {

void RegisterOnce(const std::string& what, const std::function<void()>& registration) {
    static std::set<std::string> done;
    if (done.insert(what).second) registration();
}

}  // namespace testing_support
