// Faults of the print window that a user met: a title cut by another school name, margins that
// leave no page, a printer that refuses the job, an export file that cannot be written.
#include "PrintWindowFixture.h"
#include "platform/gdi/TextFitBounds.h"
#include "platform/ui/Dialog.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/CSetCourseBiaoDayingInfo.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "platform/sheet/HandOver.h"
#include "shell/CCourseFileDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using test_support::MessageBoxRecorder;

namespace {

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces the text of an edit the way a user does: focus, select all, type.
void TypeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events that carry their text, so that Chinese reaches the edit as from an input method.
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

class ScopedModalHook {
public:
    explicit ScopedModalHook(platform::ui::Dialog::ModalHook hook)
        : m_previous(platform::ui::Dialog::SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { platform::ui::Dialog::SetModalHook(m_previous); }

private:
    platform::ui::Dialog::ModalHook m_previous;
};

using PrintWindowMendsTest = PrintWindowTest;

// The installation's name is longer than the course's own: the offered semester text is the
// title after the name that heads it, and 确定 keeps what the user typed whole.
TEST_F(PrintWindowMendsTest, TableSettingsOfferTheTitleAfterTheNameThatHeadsIt) {
    g_strSchoolName = QStringLiteral("市第一中学");
    CDayingCourseView& v = Open();
    ASSERT_EQ(v.m_SchoolRecord.Quancheng, QStringLiteral("测试学校"));
    ASSERT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("市第一中学2024--2025学年第一学期课程表"));
    QStringList offered;
    ScopedModalHook hook([&](platform::ui::Dialog& d) {
        d.show();
        auto* semester = d.Item<QLineEdit>(1078);
        offered << semester->text();
        if (offered.size() == 2)
            TypeInto(semester, QStringLiteral("2025年春季课程表"));
        Click(d.GetDlgItem(platform::ui::IDOK));
        return d.Result();
    });
    Click(v.GetDlgItem(1015));
    EXPECT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("测试学校2024--2025学年第一学期课程表"));
    Click(v.GetDlgItem(1015));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0], QStringLiteral("2024--2025学年第一学期课程表"));
    EXPECT_EQ(offered[1], QStringLiteral("2024--2025学年第一学期课程表"));
    EXPECT_EQ(v.m_Preview->m_Sheet.title.text, QStringLiteral("测试学校2025年春季课程表"));
}

// 150 mm at the top and at the bottom of A4 landscape (210 mm high) leave no page: 确定 says so
// and the dialog stays; the window keeps its page and its sheet keeps positive fonts.
TEST_F(PrintWindowMendsTest, MarginsThatLeaveNoPageAreRefused) {
    CDayingCourseView& v = Open();
    const COURSEBIAO before = v.m_Preview->m_Sheet;
    MessageBoxRecorder boxes;
    struct Case {
        int top, bottom, left, right;
        bool refused;
    };
    const Case cases[] = {{150, 150, 20, 20, true}, {20, 20, 150, 147, true},
                          {100, 109, 140, 156, false}};
    for (const Case& c : cases) {
        boxes.Clear();
        bool stayedOpen = false;
        ScopedModalHook hook([&](platform::ui::Dialog& d) {
            d.show();
            TypeInto(d.Item<QLineEdit>(1135), QString::number(c.top));
            TypeInto(d.Item<QLineEdit>(1136), QString::number(c.bottom));
            TypeInto(d.Item<QLineEdit>(1137), QString::number(c.left));
            TypeInto(d.Item<QLineEdit>(1083), QString::number(c.right));
            Click(d.GetDlgItem(platform::ui::IDOK));
            stayedOpen = !d.IsEnded();
            if (stayedOpen)
                Click(d.GetDlgItem(platform::ui::IDCANCEL));
            return d.Result();
        });
        Click(v.GetDlgItem(1063));
        EXPECT_EQ(stayedOpen, c.refused) << c.top << " " << c.left;
        if (c.refused) {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.top;
            EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("没有可打印的地方")));
            EXPECT_EQ(v.m_DayingYemian, DAYINGYEMIAN{});
            EXPECT_EQ(v.m_Preview->m_Sheet.title.rect, before.title.rect);
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(v.m_DayingYemian.marginBottomMm, 109);
        }
    }
}

// A printer that refuses the job (here a file printer whose folder is gone) is reported with the
// page and the reason, instead of ending silently without paper.
TEST_F(PrintWindowMendsTest, APageThePrinterRefusesIsReportedWithTheReason) {
    CDayingCourseView& v = Open();
    const QString missing = dir.filePath(QStringLiteral("无此文件夹/out.pdf"));
    platform::print::ScopedDefaultPrinter printer([&] { return platform::print::MakePdfPrinter(missing, 150); });
    MessageBoxRecorder boxes;
    Click(v.GetDlgItem(1116));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const QString said = boxes.Boxes()[0].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("打印失败!"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("第1页"))) << said.toStdString();
    EXPECT_TRUE(said.contains(missing)) << said.toStdString();
    // The reason in a sentence first; the system's own words only after it, as the detail.
    const qsizetype sentence = said.indexOf(QStringLiteral("文件夹不存在。"));
    EXPECT_GT(sentence, 0) << said.toStdString();
    EXPECT_GT(said.indexOf(QStringLiteral("No such file or directory")), sentence) << said.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("错误"));
    EXPECT_FALSE(QFile::exists(missing));
}

// An export whose file cannot be written says why; the spreadsheet message is kept for a written
// file that no program could be started for.
TEST_F(PrintWindowMendsTest, AnExportFileThatCannotBeWrittenIsReportedWithTheReason) {
    CDayingCourseView& v = Open();
    QString chosen;
    const auto previous = CCourseFileDlg::SetTestChooser([&](const CCourseFileDlg&) -> std::optional<QString> { return chosen; });
    bool desktopStarts = true;
    platform::sheet::DesktopOpenerOverride desktop([&](const QString&) { return desktopStarts; });
    Click(v.GetDlgItem(1178));  // 到Excel
    MessageBoxRecorder boxes;

    chosen = dir.filePath(QStringLiteral("无此文件夹/课程表.xlsx"));
    Click(v.GetDlgItem(1116));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("无法保存Excel文件!"))) << boxes.Boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(QStringLiteral("文件夹不存在")));
    EXPECT_FALSE(boxes.Boxes()[0].text.contains(QStringLiteral("Excel服务器")));

    boxes.Clear();
    chosen = dir.filePath(QStringLiteral("课程表.xlsx"));
    desktopStarts = false;
    Click(v.GetDlgItem(1116));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("无法启动Excel服务器!")));
    EXPECT_TRUE(boxes.Boxes()[0].text.contains(chosen));
    EXPECT_TRUE(QFile::exists(chosen));

    boxes.Clear();
    desktopStarts = true;
    chosen = dir.filePath(QStringLiteral("课程表2.xlsx"));
    Click(v.GetDlgItem(1116));
    EXPECT_TRUE(boxes.Boxes().empty());
    CCourseFileDlg::SetTestChooser(previous);
}

// 打印全部 to Excel that finds no sheet to write says so, and no file dialog opens and no empty
// workbook is written: before any class or teacher was chosen, when the listed classes have no
// lessons, and when the chosen group lists no teacher.
TEST_F(PrintWindowMendsTest, PrintAllToExcelWithNothingToWriteSaysSoAndWritesNothing) {
    const QString nothingChosen = QStringLiteral("尚未选择班级或教师,没有可导出的课程表!");
    const QString nothingListed = QStringLiteral("列表中的班级或教师都没有课程,没有可导出的课程表!");
    struct Case {
        const char* what;
        std::function<void(CourseFixture&)> prepare;
        std::function<void(CDayingCourseView&)> choose;
        QString said;
    };
    const std::vector<Case> cases{
        {"nothing chosen", {}, {}, nothingChosen},
        {"classes without lessons", [](CourseFixture& c) { c.Db().Execute(QStringLiteral("DELETE FROM CourseAll")); },
         [](CDayingCourseView& v) { test_support::ClickListRow(v.m_ListBanji, 0); }, nothingListed},
        {"a group without teachers",
         [](CourseFixture& c) { c.Jiaoyanzu(QStringLiteral("03"), QStringLiteral("英语组")); },
         [](CDayingCourseView& v) {
             test_support::ClickListRow(v.m_ListTeacher, 0);
             test_support::ChooseComboRow(v.m_ComboJiaoyanzu, v.m_ComboJiaoyanzu->findText(QStringLiteral("英语组")));
             ASSERT_EQ(v.m_ListTeacher->count(), 0);
         },
         nothingListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseFixture fresh;
        printing_test::FillPrintCourse(fresh);
        if (c.prepare)
            c.prepare(fresh);
        g_pConnection->Open(fresh.Path());
        CDayingCourseView v;
        v.resize(1000, 800);
        v.show();
        v.Create();
        int asked = 0;
        const auto previous = CCourseFileDlg::SetTestChooser([&](const CCourseFileDlg&) -> std::optional<QString> {
            ++asked;
            return dir.filePath(QStringLiteral("全部.xlsx"));
        });
        QStringList opened;
        platform::sheet::DesktopOpenerOverride desktop([&](const QString& path) {
            opened << path;
            return true;
        });
        if (c.choose)
            c.choose(v);
        Click(v.GetDlgItem(1178));  // 到Excel
        Click(v.GetDlgItem(1143));  // 打印全部
        MessageBoxRecorder boxes;
        Click(v.GetDlgItem(1116));
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{c.said});
        if (!boxes.Boxes().empty())
            EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files).isEmpty());
        CCourseFileDlg::SetTestChooser(previous);
        g_pConnection->Close();
    }
}

}  // namespace

// A course from outside whose class and teacher names run to twenty thousand characters: the
// preview of every class and teacher is fitted and drawn, and fitting never measures more of a
// name than its place on the sheet can show.
TEST_F(PrintWindowTest, FittingTheSheetNeverMeasuresMoreOfANameThanItsPlaceCanShow) {
    MessageBoxRecorder boxes;
    test_support::LengthenNames(course.Db(), 20000);
    platform::gdi::ResetFitMeasured();
    CDayingCourseView& v = Open();
    for (QListWidget* list : {v.m_ListBanji, v.m_ListTeacher})
        for (int row = 0; row < list->count(); ++row) {
            test_support::ClickListRow(list, row);
            v.m_Preview->grab();
        }
    test_support::ExpectFittingBounded(v.m_Preview->GetTotalSize().width());
}

namespace {

// 打印全部 on the printer that finds no sheet to print says so, and no document is started: before
// any class or teacher was chosen, and when the listed classes have no lessons.
TEST_F(PrintWindowMendsTest, PrintAllWithNothingToPrintSaysSoAndPrintsNothing) {
    struct Case {
        const char* what;
        std::function<void(CourseFixture&)> prepare;
        std::function<void(CDayingCourseView&)> choose;
        QString said;
    };
    const std::vector<Case> cases{
        {"nothing chosen", {}, {}, QStringLiteral("尚未选择班级或教师,没有可打印的课程表!")},
        {"classes without lessons", [](CourseFixture& c) { c.Db().Execute(QStringLiteral("DELETE FROM CourseAll")); },
         [](CDayingCourseView& v) { test_support::ClickListRow(v.m_ListBanji, 0); },
         QStringLiteral("列表中的班级或教师都没有课程,没有可打印的课程表!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseFixture fresh;
        printing_test::FillPrintCourse(fresh);
        if (c.prepare)
            c.prepare(fresh);
        g_pConnection->Open(fresh.Path());
        CDayingCourseView v;
        v.resize(1000, 800);
        v.show();
        v.Create();
        const QString pdf = dir.filePath(QStringLiteral("全部.pdf"));
        platform::print::ScopedDefaultPrinter printer([&] { return platform::print::MakePdfPrinter(pdf, 150); });
        if (c.choose)
            c.choose(v);
        Click(v.GetDlgItem(1143));  // 打印全部
        MessageBoxRecorder boxes;
        Click(v.GetDlgItem(1116));
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{c.said});
        if (!boxes.Boxes().empty())
            EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("提示"));
        EXPECT_FALSE(QFile::exists(pdf));
        g_pConnection->Close();
    }
}

}  // namespace
