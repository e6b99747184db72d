#include "shell/CCourseFileDlg.h"

#include "support/MessageBoxRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

struct ChooserScope {
    explicit ChooserScope(CCourseFileDlg::Chooser c) : previous(CCourseFileDlg::SetTestChooser(std::move(c))) {}
    ~ChooserScope() { CCourseFileDlg::SetTestChooser(previous); }
    CCourseFileDlg::Chooser previous;
};

}  // namespace

TEST(CourseFileDlg, DefaultTextsOfOpenAndSaveDialogs) {
    CCourseFileDlg open(true, "db", "", "课程文件(*.db)|*.db|");
    EXPECT_EQ(open.m_strCaption, "打开");
    EXPECT_EQ(open.m_strOkText, "打开");
    EXPECT_EQ(open.m_strPlaceText, "查找位置  ");
    EXPECT_EQ(open.NameFilters(), QStringList{"课程文件(*.db) (*.db)"});
    CCourseFileDlg save(false, "db", "", "课程文件(*.db)|*.db|");
    EXPECT_EQ(save.m_strCaption, "另存为");
    EXPECT_EQ(save.m_strOkText, "保存");
    EXPECT_EQ(save.m_strPlaceText, "保存位置  ");
    CCourseFileDlg sheets(true, "xlsx", "", "Excel 文件|*.xlsx;*.xls|所有文件|*.*|");
    EXPECT_EQ(sheets.NameFilters(), (QStringList{"Excel 文件 (*.xlsx *.xls)", "所有文件 (*.*)"}));
}

TEST(CourseFileDlg, ChosenPathTitleAndDefaultExtension) {
    QString seenCaption;
    ChooserScope scope([&](const CCourseFileDlg& d) -> std::optional<QString> {
        seenCaption = d.m_strCaption;
        return QStringLiteral("/tmp/some folder/高一.2026");
    });
    CCourseFileDlg dlg(true, "db", "", "课程文件(*.db)|*.db|");
    dlg.m_strCaption = "打开课程";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seenCaption, "打开课程");
    EXPECT_EQ(dlg.GetPathName(), "/tmp/some folder/高一.2026");  // has an extension already
    EXPECT_EQ(dlg.GetFileTitle(), "高一");

    ChooserScope plain([](const CCourseFileDlg&) -> std::optional<QString> { return QStringLiteral("/tmp/x/课程"); });
    CCourseFileDlg second(true, "db", "", "课程文件(*.db)|*.db|");
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetPathName(), "/tmp/x/课程.db");
    EXPECT_EQ(second.GetFileName(), "课程.db");
    EXPECT_EQ(second.GetFileTitle(), "课程");
}

TEST(CourseFileDlg, CancelAndTheReplaceQuestionOfASaveDialog) {
    {
        ChooserScope scope([](const CCourseFileDlg&) { return std::optional<QString>(); });
        CCourseFileDlg dlg(false, "db", "", "课程文件(*.db)|*.db|");
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(dlg.GetPathName().isEmpty());
    }
    QTemporaryDir dir;
    const QString existing = dir.filePath("旧.db");
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    int asked = 0;
    ChooserScope scope([&](const CCourseFileDlg&) -> std::optional<QString> {
        ++asked;
        if (asked == 1)
            return existing;
        if (asked == 2)
            return existing;
        return std::nullopt;
    });
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDNO);   // back to the dialog
    boxes.Answer(IDYES);  // replace
    CCourseFileDlg dlg(false, "db", "", "课程文件(*.db)|*.db|");
    dlg.m_strCaption = "备份课程";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dlg.GetPathName(), existing);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "旧.db 已存在。\r\n要替换它吗?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "备份课程");
    // An open dialog never asks.
    boxes.Clear();
    asked = 0;
    CCourseFileDlg open(true, "db", "", "课程文件(*.db)|*.db|");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
}
