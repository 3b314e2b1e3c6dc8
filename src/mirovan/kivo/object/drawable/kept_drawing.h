// The text form of a drawing kept in a canvas's save record: one entry per shown stamp, oldest first,
// "x,y,RRGGBBAA" (whole design units in the canvas area's space, the tint as hexadecimal), entries
// separated by ";". The text comes back from the save file on the next launch, so its reader trusts nothing:
// it answers the stamps or says what is wrong, and never a part of a damaged drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace Mirovan::Kivo {

struct KeptStamp {
    platform::Vec2 m_pos;
    platform::Rgba m_color;
};

// Positions beyond this many design units from the area's centre are no drawing of this game.
inline constexpr int kKeptStampReach = 100000;

std::string EncodeDrawing(const std::vector<KeptStamp>& stamps);
// The stamps, or none with error saying where and what ("stamp 3: the colour is not eight hexadecimal
// digits"). An empty text is an empty drawing.
std::optional<std::vector<KeptStamp>> DecodeDrawing(std::string_view text, std::string& error);

}  // namespace Mirovan::Kivo
