/*
 * Runs the save-and-close flow of the selection dialogs. SavePending confirms deletions, runs the
 * caller's write and turns how it ended into a SaveOutcome. MayCloseAfterSaveQuestion turns the
 * user's answer, and that outcome, into whether the dialog may close.
 */
#include "selection/SaveFlow.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shell/ShowComError.h"

using namespace platform::ui;

namespace selection {

SaveOutcome SavePending(QWidget* owner, bool hasPending, bool hasDeletions, const QString& deleteWarning,
                        const std::function<void()>& write) {
    // The text is captured by reference and read only during this call.
    return SavePending(owner, hasPending, hasDeletions, [&] { return deleteWarning; }, write);
}

SaveOutcome SavePending(QWidget* owner, bool hasPending, bool hasDeletions,
                        const std::function<QString()>& deleteWarning, const std::function<void()>& write) {
    if (!hasPending)
        return SaveOutcome::Nothing;
    // The try also covers deleteWarning(), so a DbError while composing the warning is shown and
    // returns Failed.
    try {
        // Without deletions the question is never asked, and deleteWarning is not called.
        if (hasDeletions && MessageBox(owner, deleteWarning(), QStringLiteral("警告"), MB_YESNO) != IDYES)
            return SaveOutcome::Declined;
        write();
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

bool MayCloseAfterSaveQuestion(bool hasPending, const QString& question, const std::function<SaveOutcome()>& save) {
    if (!hasPending)
        return true;
    switch (MessageBox(nullptr, question, QStringLiteral("提示"), MB_YESNOCANCEL)) {
    case IDYES: {
        const SaveOutcome outcome = save();
        return outcome == SaveOutcome::Saved || outcome == SaveOutcome::Nothing;
    }
    case IDNO: return true;
    // IDCANCEL, and any other answer, keeps the dialog open.
    default: return false;
    }
}

}  // namespace selection
