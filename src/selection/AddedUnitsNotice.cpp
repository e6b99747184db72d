/*
 * Shows an exclamation box listing the units a change left without run places, and wraps the
 * database comparison so its errors are shown rather than thrown.
 */
#include "selection/AddedUnitsNotice.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shell/ShowComError.h"

namespace selection {

void TellAddedUnitsNoRunPlaces(QWidget* owner, const QString& lead, const UnitsAChangeLeaves& added) {
    if (added.empty())
        return;
    QString text = UnitsLeftText(lead, added);
    text.chop(2);  // the paragraphs' last line break
    platform::ui::MessageBox(owner, text, QStringLiteral("提示"), platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

void TellUnitsLeftByAddition(QWidget* owner, platform::db::Connection& db, const PairCourseChange& without,
                             const PairCourseChange& with) {
    try {
        // The lead text is joined to each unit's lines by UnitsLeftText.
        TellAddedUnitsNoRunPlaces(owner, QStringLiteral("已增加,但"), UnitsLeftByAddition(db, without, with));
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
    }
}

}  // namespace selection
