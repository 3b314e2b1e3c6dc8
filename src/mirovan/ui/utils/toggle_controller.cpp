/*
 * Units offer a flip but no way to set a given state, so adding and removing check ToggleFlag
 * first to flip in the right direction.
 */
#include "mirovan/ui/utils/toggle_controller.h"

#include <algorithm>
#include <utility>

namespace Mirovan::UI {

bool ToggleController::AddToggleable(IToggleableUnit* unit, bool removeIfExists) {
    if (!unit) return false;
    if (Contains(unit)) {
        if (removeIfExists) RemoveToggleable(unit);
        return false;
    }
    if (unit->ToggleFlag()) return false;
    unit->SetToggle();
    m_toggleables.push_back(unit);
    return true;
}

void ToggleController::RemoveToggleable(IToggleableUnit* unit) {
    if (!unit || !unit->ToggleFlag()) return;
    // A unit that is on but not listed is switched off too; the erase then finds nothing.
    unit->SetToggle();
    std::erase(m_toggleables, unit);
}

void ToggleController::Clear() {
    // A unit's SetToggle may come back here: flip a copy of the list.
    const std::vector<IToggleableUnit*> units = std::exchange(m_toggleables, {});
    // A unit added during these calls goes into the new list and stays there.
    for (IToggleableUnit* unit : units) unit->SetToggle();
}

bool ToggleController::Contains(const IToggleableUnit* unit) const {
    return std::find(m_toggleables.begin(), m_toggleables.end(), unit) != m_toggleables.end();
}

}  // namespace Mirovan::UI
