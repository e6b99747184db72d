#pragma once

#include "entry/CSubjectInfoDlg.h"

#include "platform/ui/ListCtrl.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace entry_test {

// Clicks the row of the subject with this full name in 科目信息's list.
inline void ClickSubjectRow(CSubjectInfoDlg& dlg, const QString& subject) {
    int row = -1;
    for (int i = 0; i < dlg.m_List->GetItemCount() && row < 0; ++i)
        if (dlg.m_List->GetItemText(i, 1) == subject)
            row = i;
    ASSERT_GE(row, 0) << subject.toStdString();
    test_support::ClickRow(dlg.m_List, row);
}

// 科目信息 opened on the shared connection as the main frame opens it; for each subject (by full
// name) its row clicked, the type chosen in the combo (正课, 早读, 晚自习 or 自习) and 修改
// clicked; then 保存. The boxes it raises go to the test's recorder.
inline void ChangeSubjectTypes(const std::vector<std::pair<QString, QString>>& changes) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    dlg.show();
    for (const auto& [subject, type] : changes) {
        ClickSubjectRow(dlg, subject);
        test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(type));
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
    }
    QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
}

// The same with each subject's row clicked and 删除 clicked; then 保存.
inline void DeleteSubjects(const std::vector<QString>& subjects) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    dlg.show();
    for (const QString& subject : subjects) {
        ClickSubjectRow(dlg, subject);
        QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
    }
    QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
}

}  // namespace entry_test
