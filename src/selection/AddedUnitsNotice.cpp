#include "selection/AddedUnitsNotice.h"

#include "platform/ui/MessageBox.h"

namespace selection {

void TellAddedUnitsNoRunPlaces(QWidget* owner, const QString& lead, std::vector<UnitNotPlaced>& added) {
    if (added.empty())
        return;
    const QString text = UnitsKeptText(lead, added);
    added.clear();
    platform::ui::MessageBox(owner, text, QStringLiteral("提示"), platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

}  // namespace selection
