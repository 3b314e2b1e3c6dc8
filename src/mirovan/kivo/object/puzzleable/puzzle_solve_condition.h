// A part of a puzzle that can say whether it is solved (a tap component at its target entry, say).
#pragma once

namespace Mirovan::Kivo {

class IPuzzleSolveCondition {
public:
    virtual ~IPuzzleSolveCondition() = default;
    virtual bool HasSolved() const = 0;
};

}  // namespace Mirovan::Kivo
