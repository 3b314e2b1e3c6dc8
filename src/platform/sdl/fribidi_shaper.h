// Arabic shaping on GNU FriBidi: each line is resolved with the bidirectional algorithm, its Arabic
// letters joined into presentation forms (lam-alef ligatures included) and reordered for display.
#pragma once

#include <string>

#include "platform/services/services.h"

namespace platform::sdl {

class FribidiShaper : public ITextShaper {
public:
    std::string Shape(const std::string& logicalUtf8) const override;
};

}  // namespace platform::sdl
