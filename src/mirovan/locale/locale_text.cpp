#include "mirovan/locale/locale_text.h"

#include "platform/scene/scene_node.h"

namespace Mirovan::Locale {

void LocaleText::SetLocText(const std::string& text) {
    // An empty reference means the label on the component's own node.
    platform::TextLabel* label = m_text.Get();
    if (!label && m_text.path.empty() && Node()) label = Node()->GetComponent<platform::TextLabel>();
    if (label) label->text = text;
}

}  // namespace Mirovan::Locale
