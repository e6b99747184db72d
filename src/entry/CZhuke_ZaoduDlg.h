#pragma once

#include "entry/ZhukeZaoduLinks.h"

#include "data/EntityIndex.h"
#include "platform/ui/Dialog.h"

#include <QColor>

#include <utility>

class QListWidget;
namespace platform::ui {
class ListCtrl;
}

// 关联早读: ties each main subject (正课) to at most one morning-reading subject (早读) and back.
// Links are collected in memory and written by 保  存; closing with unsaved links asks first.
class CZhuke_ZaoduDlg : public platform::ui::Dialog, public CZhukeZaoduLinks {
public:
    explicit CZhuke_ZaoduDlg(QWidget* parent = nullptr);

    CSubjectIndex m_Subject;                          // every subject, as loaded
    platform::ui::ListCtrl* m_LinkList = nullptr;    // 1097 已有关联
    QListWidget* m_ZhukeList = nullptr;               // 1029 main subjects
    QListWidget* m_ZaoduList = nullptr;               // 1120 morning-reading subjects

    void OnAdd();
    void OnDelete();
    // True when the pending links were written. When they leave morning-reading pairs that are
    // never placed, a warning names those pairs first; 否 writes nothing and keeps the links
    // pending.
    bool OnSave();
    void OnDiscardChanges();
    // Enter, Escape and the close box: with links pending, 是 saves and closes only when the
    // save succeeded, 否 closes dropping them, 取消 stays; nothing pending closes at once.
    void OnClosePrompt();
    std::pair<QColor, QColor> OnCustomDrawList(int item, int subItem, bool selected) const;

protected:
    bool OnInitDialog() override;

private:
    void FillLinkList();
    // Selects and focuses the first row whose link matches.
    template <class Match>
    void SelectLinkRow(Match match);
    void SelectRow(int row);
    void SetButtons();
    QString SubjectName(const QString& id) const;
    // The ID of the subject a list box entry stands for; empty without a selection.
    QString SelectedSubjectID(const QListWidget* box) const;
};
