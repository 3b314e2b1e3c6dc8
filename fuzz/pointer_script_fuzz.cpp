// Feeds arbitrary bytes to the pointer script reader: it must refuse or read, never crash, and what it
// reads keeps its promises (in time order, within the event guard).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/pointer_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::PointerScriptRead read = platform::ReadPointerScriptText(text, "fuzz.json");
    const auto& events = read.script.events;
    if (!read.ok() && !events.empty()) std::abort();
    if (events.size() > platform::PointerScript::kMaxEvents) std::abort();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].time < events[i - 1].time) std::abort();
    return 0;
}
