#include "selection/AddedUnitsNotice.h"

#include "platform/ui/MessageBox.h"

namespace selection {

void TellAddedUnitsNoRunPlaces(QWidget* owner, const QString& lead, const UnitsAChangeLeaves& added) {
    if (added.empty())
        return;
    QString text = UnitsLeftText(lead, added);
    text.chop(2);  // the paragraphs' last line break
    platform::ui::MessageBox(owner, text, QStringLiteral("提示"), platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

}  // namespace selection
