// Fills the localized labels below a node in the current language: for panels that live outside any
// scene (kept across loads), which no scene's locale manager reaches.
#pragma once

namespace platform {
class SceneNode;
}

namespace Mirovan::Locale {

class LocalizationManager;

// Every localized label below root (inactive ones too) gets its text of the manager's language.
void FillLocaleTexts(platform::SceneNode& root, const LocalizationManager& manager);

}  // namespace Mirovan::Locale
