// The authored records of screens and the buttons between them, and the transition states that
// listeners hear of. Plain values; scene files hold them.
#pragma once

#include <cstdint>
#include <string>

#include "mirovan/audio/audio_data.h"
#include "platform/base/enum_names.h"

namespace Mirovan::UI {

enum class ViewState : int32_t { WillAppear = 0, DidAppear = 1, WillDisappear = 2, DidDisappear = 3 };
PLATFORM_ENUM_NAMES(ViewState, "WillAppear", "DidAppear", "WillDisappear", "DidDisappear")

// A screen: its id, unique in the scene, and whether it is shown when the scene starts.
struct ViewData {
    std::string m_viewId;
    bool m_isDefault = false;

    template <class V>
    void Fields(V& f) {
        f("m_viewId", m_viewId);
        f("m_isDefault", m_isDefault);
    }
};

// A navigator button: the screen it switches, shown (m_flag true) or hidden, and the sound of a switch.
struct ViewNavigatorData {
    std::string m_viewId;
    bool m_flag = true;
    Audio::SfxData m_sfx;

    template <class V>
    void Fields(V& f) {
        f("m_viewId", m_viewId);
        f("m_flag", m_flag);
        f("m_sfx", m_sfx);
    }
};

}  // namespace Mirovan::UI
