#pragma once

#include "entry/CZhuke_ZaoduDlg.h"

#include "platform/ui/ListCtrl.h"
#include "support/UserInput.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace entry_test {

// 关联早读 opened on the shared connection as the main frame opens it: the row of the link of
// these subjects (by full name) clicked, 删除关联, then 保存. The boxes it raises go to the
// test's recorder. Whether the dialog still holds pending links afterwards.
inline bool DeleteLinkAndSave(const QString& zhuke, const QString& zaodu) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.show();
    int row = -1;
    for (int i = 0; i < dlg.m_LinkList->GetItemCount() && row < 0; ++i)
        if (dlg.m_LinkList->GetItemText(i, 0) == zhuke && dlg.m_LinkList->GetItemText(i, 1) == zaodu)
            row = i;
    EXPECT_GE(row, 0) << zhuke.toStdString() << "–" << zaodu.toStdString();
    if (row < 0)
        return false;
    test_support::ClickRow(dlg.m_LinkList, row);
    QTest::mouseClick(dlg.Item<QPushButton>(1036), Qt::LeftButton);
    QTest::mouseClick(dlg.Item<QPushButton>(1051), Qt::LeftButton);
    return dlg.HasPendingChanges();
}

}  // namespace entry_test
