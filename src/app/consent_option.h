// The launcher's way to start as if the player had already accepted the privacy policy and terms, for
// scripted runs that are not about the consent panel.
#pragma once

namespace Luntor::Kivo {

// Writes the consent file of the installed data folder with the consent given; false when it could not.
bool MarkConsentGiven();

}  // namespace Luntor::Kivo
