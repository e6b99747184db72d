/*
 * Checks CCourseFileDlg, which derives its caption, button and place texts from open or save mode
 * and turns pipe-separated filter strings into name filters. Most tests swap the chooser through
 * ChooserScope, so DoModal calls a lambda that returns a path or nothing. The dialog then adds the
 * default extension, asks before replacing an existing file when saving, and returns IDOK or
 * IDCANCEL. Tests that pass a null chooser get the real QFileDialog and drive it from a zero-delay
 * timer, which fires once the modal loop is running.
 */
#include "shell/CCourseFileDlg.h"

#include "support/ChineseOnEnglishSystem.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

// Installs a chooser for the object's lifetime and puts the previous one back on destruction, so
// one test's chooser does not carry over into the next.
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
    // Each 'label|pattern|' pair becomes 'label (pattern)'; semicolons between patterns become
    // spaces, as the sheets filter shows.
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
        // A path that already has an extension is kept as it is; the title drops both the folder
        // and the extension.
        return QStringLiteral("/tmp/some folder/高一.2026");
    });
    CCourseFileDlg dlg(true, "db", "", "课程文件(*.db)|*.db|");
    dlg.m_strCaption = "打开课程";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seenCaption, "打开课程");
    EXPECT_EQ(dlg.GetPathName(), "/tmp/some folder/高一.2026");  // has an extension already
    EXPECT_EQ(dlg.GetFileTitle(), "高一");

    // A path without an extension gets the default 'db' after a dot.
    ChooserScope plain([](const CCourseFileDlg&) -> std::optional<QString> { return QStringLiteral("/tmp/x/课程"); });
    CCourseFileDlg second(true, "db", "", "课程文件(*.db)|*.db|");
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.GetPathName(), "/tmp/x/课程.db");
    EXPECT_EQ(second.GetFileName(), "课程.db");
    EXPECT_EQ(second.GetFileTitle(), "课程");
}

TEST(CourseFileDlg, CancelAndTheReplaceQuestionOfASaveDialog) {
    {
        // Returning no path ends DoModal with IDCANCEL and leaves the path empty.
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
        // The first call returns the existing file and is answered 否, so the chooser is called
        // again. The second is answered 是 and accepted, so a third call never happens.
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
    // The question uses the dialog's own caption.
    EXPECT_EQ(boxes.Boxes()[0].caption, "备份课程");
    // An open dialog never asks.
    boxes.Clear();
    // The count is reset so the open dialog's chooser returns the existing file on its first call;
    // an open dialog accepts it without a question.
    asked = 0;
    CCourseFileDlg open(true, "db", "", "课程文件(*.db)|*.db|");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The real dialog, opened as a clerk opens it, speaks Chinese on a system that does not: the
// toolkit's own texts come from its Chinese catalogue, a folder is a 文件夹, dates are written the
// Chinese way, and the size, type and date columns are wide enough for what they hold.
TEST(CourseFileDlg, TheDialogShowsItsFilesInChineseInColumnsWideEnough) {
    const test_support::ChineseOnEnglishSystem chinese;
    // The Chinese texts can only be checked if the catalogue loaded, so the test stops here
    // otherwise.
    ASSERT_NE(chinese.Texts(), nullptr) << "the toolkit's Chinese catalogue is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("资料")));
    QFile file(dir.filePath(QStringLiteral("课程.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 5000 bytes show as 4.9 kB, because 5000 / 1024 ≈ 4.88 rounds to one decimal.
    file.write(QByteArray(5000, 'x'));
    file.close();
    const QDateTime modified(QDate(2026, 12, 14), QTime(9, 5));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A fixed modification time gives an exact expected date cell.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    ChooserScope real(nullptr);
    CCourseFileDlg dlg(true, "db", dir.filePath(QStringLiteral("课程.db")), "课程文件(*.db)|*.db|");
    QStringList seen;
    // The timer fires after DoModal has entered its modal loop, so the active modal widget is the
    // real QFileDialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        // The file-system model fills in asynchronously. Waiting for both rows, the folder and the
        // file, avoids reading an empty view.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; }, test_support::kHangBoundMs));
        for (int column = 0; column < model->columnCount(); ++column)
            seen << model->headerData(column, Qt::Horizontal).toString();
        const QFontMetrics metrics(view->font());
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                const QString text = model->index(row, column, view->rootIndex()).data().toString();
                seen << text;
                // Column 0 holds the names and is skipped; every other cell must fit within its
                // column's width.
                if (column > 0)
                    EXPECT_LT(metrics.horizontalAdvance(text), view->header()->sectionSize(column))
                        << text.toStdString();
            }
        // Clicking 取消 ends the modal loop, so DoModal returns IDCANCEL.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("取消"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The folder's date and the file's type are compared with the values actually seen, because
    // they depend on the machine; the type is then checked separately for Latin letters.
    EXPECT_EQ(seen, (QStringList{"名称", "大小", "类型", "修改日期",                 //
                                 "资料", "", "文件夹", seen.value(7),                 // the folder's own date
                                 "课程.db", "4.9 kB", seen.value(10), "2026/12/14 9:05"}));
    EXPECT_FALSE(seen.value(10).contains(QRegularExpression("[A-Za-z]"))) << seen.value(10).toStdString();
}

// An import dialog's default extension is given as a pattern ("*.xls"); a name typed without
// an extension gets the bare extension, as a clerk expects.
TEST(CourseFileDlg, ANameTypedWithoutExtensionGetsTheBareDefaultExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ChooserScope realDialog(nullptr);
    // The default extension is given as a pattern, with a leading dot, and bare; all three must
    // produce '.xls'.
    for (const QString ext : {QStringLiteral("*.xls"), QStringLiteral(".xls"), QStringLiteral("xls")}) {
        CCourseFileDlg dlg(true, ext, QString(), QStringLiteral("Excel文件(*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|"));
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            test_support::FocusWidget(name);
            // Types a full path with no extension into the dialog's name field and presses Return
            // to accept it.
            QTest::keyClicks(name, QDir(dir.path()).filePath(QStringLiteral("daike")));
            QTest::keyClick(name, Qt::Key_Return);
            // If Return did not accept the name, reject closes the dialog, so DoModal returns and
            // the assertion below fails instead of blocking.
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << ext.toStdString();
        EXPECT_EQ(QDir::fromNativeSeparators(dlg.GetPathName()).toStdString(),
                  QDir(dir.path()).filePath(QStringLiteral("daike.xls")).toStdString())
            << ext.toStdString();
    }
}
