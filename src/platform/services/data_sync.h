// Tells the backend that a file of the data folder was written. A browser keeps the folder in its own store
// and copies files there only when told; the desktop's folder needs nothing, and has no listener.
#pragma once

#include <functional>

namespace platform {

// Set once at start, before any save; called on whichever thread wrote the file.
void SetDataFolderListener(std::function<void()> listener);
void DataFolderChanged();

}  // namespace platform
