// Fixed values of the play-object framework that several component families share. Plain constants,
// owned by nobody.
#pragma once

#include "platform/base/math.h"

namespace Mirovan::Kivo {

struct Constants {
    // The smallest size, in design units, that a resizable tap area gets: small enough images still
    // leave a child's finger something to hit.
    static constexpr platform::Vec2 TapAreaThreshold{50.f, 50.f};
};

}  // namespace Mirovan::Kivo
