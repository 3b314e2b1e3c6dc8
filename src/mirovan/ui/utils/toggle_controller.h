// The units that are on: adding one switches it on, taking it out switches it off, so a unit's flag and
// its place in the list never disagree. The units are not owned; an owner removes its unit before it goes.
#pragma once

#include <vector>

namespace Mirovan::UI {

class IToggleableUnit {
public:
    virtual ~IToggleableUnit() = default;
    // Flips the unit between on and off.
    virtual void SetToggle() = 0;
    // True when on.
    virtual bool ToggleFlag() const = 0;
};

class ToggleController {
public:
    // An off unit not yet listed is switched on and appended: true. A listed unit is taken out (and
    // switched off) when removeIfExists is set: false either way. An unlisted unit that is already on is
    // left alone: false.
    bool AddToggleable(IToggleableUnit* unit, bool removeIfExists);
    // Only a unit that is on is switched off and taken out; an off unit stays listed if it is.
    void RemoveToggleable(IToggleableUnit* unit);
    // Flips every listed unit in order, whatever its state now, then empties the list.
    void Clear();

    bool Contains(const IToggleableUnit* unit) const;
    int Count() const { return static_cast<int>(m_toggleables.size()); }
    const std::vector<IToggleableUnit*>& GetToggleables() const { return m_toggleables; }

private:
    std::vector<IToggleableUnit*> m_toggleables;
};

}  // namespace Mirovan::UI
