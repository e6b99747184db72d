#pragma once

#include "selection/SaveOutcome.h"

#include <QString>

#include <functional>

class QWidget;

// The save and close flow every selection dialog shares.
namespace selection {

// Writes the pending changes through `write`; deletions are first confirmed with `deleteWarning`
// (警告, 是/否). A database error is shown and leaves the pending changes as they were.
SaveOutcome SavePending(QWidget* owner, bool hasPending, bool hasDeletions, const QString& deleteWarning,
                        const std::function<void()>& write);
// The same with a warning composed when it is asked (it may read the course: a database error
// there is shown as one of the write).
SaveOutcome SavePending(QWidget* owner, bool hasPending, bool hasDeletions,
                        const std::function<QString()>& deleteWarning, const std::function<void()>& write);

// Asks `question` (提示, 是/否/取消) when changes are pending. True when the dialog may close:
// nothing pending, 否, or 是 with a save that ended in Saved or Nothing. A declined or failed
// save, and 取消, keep the dialog open with its changes.
bool MayCloseAfterSaveQuestion(bool hasPending, const QString& question, const std::function<SaveOutcome()>& save);

}  // namespace selection
