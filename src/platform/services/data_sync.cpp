/*
 * Keeps one process-wide callback in a function-local static and runs it at each notice; with none
 * set, a notice does nothing.
 */
#include "platform/services/data_sync.h"

#include <utility>

namespace platform {
namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void SetDataFolderListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

void DataFolderChanged() {
    if (Listener()) Listener()();
}

}  // namespace platform
