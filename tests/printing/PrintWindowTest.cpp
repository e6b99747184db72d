/*
 * Drives the print window over the fixture course and checks what a user sees and gets. This
 * covers the class, teacher and group lists, the sheet built in the preview, the layout at several
 * window sizes, and printing through a substituted default printer into a PDF that is read back.
 * The page-setup and table-settings dialogs run through the modal hook, and message boxes are
 * recorded instead of shown. Most tests open through the fixture's Open, act by list clicks,
 * button clicks or the view's handlers, and then read the preview's m_Sheet. Tests that loop over
 * sizes reset the view and close the connection themselves before the next Open.
 */
#include "PrintWindowFixture.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/Resolution.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/ui/Dialog.h"
#include "printing/CDayingCourseFrame.h"
#include "printing/CDayingCourseView.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/CSetCourseBiaoDayingInfo.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "shell/ChildFrameMessages.h"
#include "shell/Globals.h"
#include "platform/ui/ListBox.h"
#include "support/UserInput.h"
#include "support/MessageBoxRecorder.h"
#include "support/PdfReader.h"
#include "support/Waiting.h"

#include <QTest>
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

// Reads the shown text of every row, in row order.
QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
// Reads each row's Qt::UserRole value as an int.
QList<int> Data(const QListWidget* list) {
    QList<int> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(Qt::UserRole).toInt();
    return out;
}

TEST_F(PrintWindowTest, OpeningFillsTheListsAndHeadsTheSheet) {
    CDayingCourseView& v = Open();
    // The grades are split by a "  " row that carries -1. The class rows carry 5 down to 0 in the
    // order shown.
    EXPECT_EQ(Entries(v.m_ListBanji), (QStringList{"高一(1)班", "高一(2)班", "高一(3)班", "  ", "高二(1)班", "高二(2)班", "高二(3)班"}));
    EXPECT_EQ(Data(v.m_ListBanji), (QList<int>{5, 4, 3, -1, 2, 1, 0}));
    // The teachers are not listed in ID order 001 to 004.
    EXPECT_EQ(Entries(v.m_ListTeacher), (QStringList{"张老师", "李老师", "王老师", "赵老师"}));
    // The combo holds 全校 with -100 and the two groups that exist. Group 09 of 赵 adds no row.
    EXPECT_EQ(v.m_ComboJiaoyanzu->count(), 3);
    EXPECT_EQ(v.m_ComboJiaoyanzu->itemText(0), QStringLiteral("全校"));
    EXPECT_EQ(v.m_ComboJiaoyanzu->itemData(0).toInt(), -100);
    EXPECT_EQ(v.m_ComboJiaoyanzu->itemText(1), QStringLiteral("数学组"));
    EXPECT_EQ(v.m_ComboJiaoyanzu->currentIndex(), 0);
    // This is 5 days × 11 periods.
    EXPECT_EQ(v.m_Timeslices.size(), 55u);
    // Ten listed lessons plus the six Thursday ones make 16.
    EXPECT_EQ(v.m_CourseAll.GetCount(), 16);

    const COURSEBIAO& sheet = v.m_Preview->m_Sheet;
    EXPECT_EQ(sheet.title.text, QStringLiteral("第一中学2024--2025学年第一学期课程表"));
    EXPECT_EQ(sheet.head.dateText, QStringLiteral("2024年9月15日"));
    EXPECT_EQ(sheet.cells.size(), 55u);
    // A4 landscape at 96 dpi, 20 mm margins.
    EXPECT_EQ(sheet.page, (RECT{75, 75, 1047, 718}));
    // The A4 landscape page of 297 × 210 mm comes to 1122 × 793 px, and 20 mm comes to about 75
    // px. That gives the page corners 1122 − 75 = 1047 and 793 − 75 = 718.
    EXPECT_EQ(v.m_Preview->GetTotalSize(), QSize(1122, 793));
    EXPECT_GT(sheet.title.font.lfHeight, 0);
    EXPECT_EQ(v.m_bInitialized, 1);
    // 1122 and 1111 start checked. 1110, 1112, the Excel choice 1178 and print-all 1143 start
    // clear.
    for (int id : {1122, 1111})
        EXPECT_TRUE(v.Item<QAbstractButton>(id)->isChecked()) << id;
    for (int id : {1110, 1112, 1178, 1143})
        EXPECT_FALSE(v.Item<QAbstractButton>(id)->isChecked()) << id;
    EXPECT_FALSE(v.GetDlgItem(1066)->isVisible());
    for (int id : {1064, 1016, 1065})
        EXPECT_TRUE(v.GetDlgItem(id)->isEnabled()) << id;
}

TEST_F(PrintWindowTest, ChoosingClassesTeachersAndGroups) {
    CDayingCourseView& v = Open();
    // The seven periods of 高一(1)班 are 101, 111, 121, 131, 211, 231 and 421. Eight lessons fill
    // them because the odd/even lessons 00007 and 00008 share 211.
    test_support::ClickListRow(v.m_ListBanji, 0);
    EXPECT_EQ(v.m_nMode, 1);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  班级: 高一(1)班"));
    EXPECT_EQ(v.m_Preview->m_Sheet.head.totalPeriods, 7);

    // The separator changes the mode only.
    test_support::ClickListRow(v.m_ListTeacher, 2);
    EXPECT_EQ(v.m_nMode, 2);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  教师: 王老师"));
    // Row 3 is the "  " separator between the grades.
    test_support::ClickListRow(v.m_ListBanji, 3);
    EXPECT_EQ(v.m_nMode, 1);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  教师: 王老师"));

    struct Case {
        int index;
        QStringList teachers;
    };
    // Rows 1 and 2 narrow the teachers to one group, and row 0 brings back all four. activated is
    // emitted by hand because setCurrentIndex does not emit it.
    for (const Case& c : {Case{1, {"张老师", "王老师"}}, Case{2, {"李老师"}}, Case{0, {"张老师", "李老师", "王老师", "赵老师"}}}) {
        v.m_ComboJiaoyanzu->setCurrentIndex(c.index);
        emit v.m_ComboJiaoyanzu->activated(c.index);
        EXPECT_EQ(Entries(v.m_ListTeacher), c.teachers) << c.index;
    }
    // Refilling the teacher list leaves the shown sheet as it was.
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  教师: 王老师"));
}

TEST_F(PrintWindowTest, AClickOnTheStillSelectedClassShowsItAgainAfterATeacher) {
    CDayingCourseView& v = Open();
    test_support::ClickListRow(v.m_ListBanji, 0);
    test_support::ClickListRow(v.m_ListTeacher, 2);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  教师: 王老师"));
    ASSERT_EQ(platform::ui::SelectedRow(v.m_ListBanji), 0);
    // The row is already selected, so the selection does not change, yet the click has to bring
    // the class sheet back.
    test_support::ClickListRow(v.m_ListBanji, 0);
    EXPECT_EQ(v.m_nMode, 1);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  班级: 高一(1)班"));

    // Keyboard: Tab into the teacher list chooses nobody; an arrow key chooses and shows.
    test_support::FocusWidget(v.m_ListBanji);
    // Tab only moves the focus, so no teacher is chosen and the mode stays 1.
    EXPECT_EQ(test_support::PressTab(), v.m_ListTeacher);
    EXPECT_EQ(v.m_nMode, 1);
    QTest::keyClick(v.m_ListTeacher, Qt::Key_Up);
    EXPECT_EQ(v.m_nMode, 2);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine,
              QStringLiteral("  教师: ") + v.m_ListTeacher->item(platform::ui::SelectedRow(v.m_ListTeacher))->text());
}

TEST_F(PrintWindowTest, DisplayFlagsReachThePreview) {
    CDayingCourseView& v = Open();
    // Before any sheet: the flag changes, nothing is built.
    v.Item<QAbstractButton>(1110)->click();
    EXPECT_EQ(v.m_Xianshi.subjectOnly, 1);
    EXPECT_EQ(v.m_Preview->m_Xianshi.subjectOnly, 1);
    EXPECT_EQ(v.m_nMode, 0);
    test_support::ClickListRow(v.m_ListBanji, 0);
    auto cell = [&](int code) {
        for (const auto& c : v.m_Preview->m_Sheet.cells)
            if (c.Code() == code)
                return c;
        return COURSEBIAOKEJIE{};
    };
    // Code 121 is Monday's combined 体育. With 1110 set, its cell shows only 合班, and the second
    // click brings back the teacher's name.
    EXPECT_EQ(cell(121).half1.line2, QStringLiteral("合班"));
    v.Item<QAbstractButton>(1110)->click();
    EXPECT_EQ(cell(121).half1.line2, QStringLiteral("李老师(合班)"));

    // Two clicks bring each box back to its first state. The flags then equal a default-built
    // COURSEBIAOXIANSHI, so the state at opening is the default one.
    for (int id : {1122, 1111, 1112}) {
        v.Item<QAbstractButton>(id)->click();
        v.Item<QAbstractButton>(id)->click();
    }
    EXPECT_EQ(v.m_Preview->m_Xianshi, COURSEBIAOXIANSHI{});
    v.Item<QAbstractButton>(1112)->click();
    EXPECT_EQ(v.m_Preview->m_Xianshi.eveningTeacherOnly, 1);
}

TEST_F(PrintWindowTest, LayoutFollowsTheWindowSize) {
    CDayingCourseView& v = Open(QSize(800, 600));
    QWidget* preview = v.GetDlgItem(1086);
    // The preview keeps 20 px from the right and bottom edges of an 800 × 600 window, with its top
    // at 30.
    EXPECT_EQ(preview->geometry().right() + 1, 800 - 20);
    EXPECT_EQ(preview->geometry().bottom() + 1, 600 - 20);
    EXPECT_EQ(preview->geometry().top(), 30);
    EXPECT_EQ(v.GetDlgItem(1156)->geometry().bottom() + 1, 580);
    EXPECT_EQ(v.GetDlgItem(1127)->geometry().bottom() + 1, v.GetDlgItem(1156)->geometry().top() - 5);
    EXPECT_EQ(v.GetDlgItem(1178)->geometry().bottom() + 1, 578);
    EXPECT_EQ(v.GetDlgItem(1143)->geometry().bottom() + 1, v.GetDlgItem(1178)->geometry().top() - 2);
    EXPECT_EQ(v.GetDlgItem(1064)->geometry().bottom() + 1, v.GetDlgItem(1016)->geometry().top() - 2);

    // Smaller than 640 × 480: laid out as if it had that size, and the form scrolls.
    v.resize(500, 400);
    // 500 × 400 is below the smallest layout, so the page stays 640 × 480, and the preview still
    // ends 20 px inside it at 620 and 460.
    EXPECT_EQ(v.Page()->size(), QSize(640, 480));
    EXPECT_EQ(preview->geometry().right() + 1, 620);
    EXPECT_EQ(preview->geometry().bottom() + 1, 460);
}

TEST_F(PrintWindowTest, PrintingTheShownSheetAndAllSheetsToPdf) {
    // The added class 高三(1)班 has no lessons, so it stays out of every printout below.
    course.Banji(QStringLiteral("00301"), QStringLiteral("高三(1)班"), QStringLiteral("7班"));
    CDayingCourseView& v = Open();
    platform::print::ScopedDefaultPrinter printer(PdfPrinter());

    // The empty grid before any choice prints as one page.
    v.OnBnClickedPrint();
    EXPECT_EQ(test_support::PdfPageCount(PdfPath()), 1);
    EXPECT_TRUE(test_support::PdfText(PdfPath()).contains(QStringLiteral("星期一")));
    QFile::remove(PdfPath());

    // Print-all before any sheet was shown starts no document, and says why.
    v.Item<QAbstractButton>(1143)->click();
    {
        MessageBoxRecorder boxes;
        v.OnBnClickedPrint();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("尚未选择班级或教师,没有可打印的课程表!")});
    }
    EXPECT_FALSE(QFile::exists(PdfPath()));

    // All classes: separators and the class without lessons give no page.
    test_support::ClickListRow(v.m_ListBanji, 0);
    v.OnBnClickedPrint();
    ASSERT_EQ(test_support::PdfPageCount(PdfPath()), 6);
    const QStringList pages = test_support::PdfText(PdfPath()).split(QLatin1Char('\f'));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("高一(1)班"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("总节数:7 节")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("第一中学2024--2025学年第一学期课程表")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("高二(3)班")));
    EXPECT_FALSE(test_support::PdfText(PdfPath()).contains(QStringLiteral("高三(1)班")));
    // Setting this variable keeps a copy of the PDF so it can be looked at by hand.
    if (const QString keep = qEnvironmentVariable("TOLVARI_PRINT_PDF"); !keep.isEmpty())
        QFile::copy(PdfPath(), keep);
    QFile::remove(PdfPath());

    // All teachers of a group, as the list stands.
    v.m_ComboJiaoyanzu->setCurrentIndex(1);
    emit v.m_ComboJiaoyanzu->activated(1);
    test_support::ClickListRow(v.m_ListTeacher, 0);
    v.OnBnClickedPrint();
    ASSERT_EQ(test_support::PdfPageCount(PdfPath()), 2);
    const QString teachers = test_support::PdfText(PdfPath());
    EXPECT_TRUE(teachers.contains(QStringLiteral("张老师")));
    EXPECT_TRUE(teachers.contains(QStringLiteral("任教学科:数学")));
    EXPECT_FALSE(teachers.contains(QStringLiteral("李老师")));
    // The preview keeps its sheet.
    EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, QStringLiteral("  教师: 张老师"));
}

TEST_F(PrintWindowTest, TheChangeReportPrintsItsStoresInIDOrder) {
    course.Banji(QStringLiteral("00301"), QStringLiteral("高三(1)班"), QStringLiteral("7班"));
    CDayingCourseView& v = Open();
    platform::print::ScopedDefaultPrinter printer(PdfPrinter());
    // The mode and the chosen classes are set directly, as the change report sets them, without
    // any list click.
    v.m_nMode = 1;
    for (const char* id : {"00101", "00201", "00301"})
        v.m_SelectedBanji.Insert(tagINFO{QString::fromLatin1(id), v.m_Banji.GetByID(QString::fromLatin1(id)).Quancheng, {}});
    v.OnBnClickedPrint();
    // 00301 has no lessons, so three chosen classes give two pages, with 高二(1)班 first.
    ASSERT_EQ(test_support::PdfPageCount(PdfPath()), 2);
    const QStringList pages = test_support::PdfText(PdfPath()).split(QLatin1Char('\f'));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("高二(1)班")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("高一(1)班")));
}

TEST_F(PrintWindowTest, NoDefaultPrinterIsReported) {
    CDayingCourseView& v = Open();
    // The factory gives a null printer, which stands for having no default printer.
    platform::print::ScopedDefaultPrinter none([] { return std::unique_ptr<QPrinter>(); });
    MessageBoxRecorder boxes;
    v.OnBnClickedPrint();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("请检查默认打印机设置!"));
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("错误"));
}

TEST_F(PrintWindowTest, PageSetupChangesThePreviewOnlyOnOk) {
    CDayingCourseView& v = Open();
    struct Run {
        bool ok;
        DAYINGYEMIAN expected;
    };
    int runs = 0;
    // The hook runs in place of the dialog's modal loop. Its first run returns IDCANCEL without
    // sending IDOK, so the view's page record has to stay the default.
    auto previous = platform::ui::Dialog::SetModalHook([&](platform::ui::Dialog& d) {
        auto& dlg = static_cast<CSetCourseBiaoDayingYemian&>(d);
        auto* paper = dlg.Item<QComboBox>(1138);
        if (runs++ == 0) {
            EXPECT_EQ(paper->currentText(), QStringLiteral("A4"));
            EXPECT_EQ(paper->itemText(2), QStringLiteral("16k"));
            EXPECT_EQ(dlg.GetDlgItemText(1141), QStringLiteral("21cm×29.7cm"));
            EXPECT_TRUE(dlg.Item<QAbstractButton>(1139)->isChecked());
            EXPECT_EQ(dlg.GetDlgItemText(1135), QStringLiteral("20"));
        }
        // A typed margin goes back to the record's when another paper is chosen.
        dlg.SetDlgItemText(1135, QStringLiteral("30"));
        // Row 1 is A3, and the size label follows at 29.7cm×42cm.
        paper->setCurrentIndex(1);
        dlg.OnPaperChange();
        EXPECT_EQ(dlg.GetDlgItemText(1135), QStringLiteral("20"));
        EXPECT_EQ(dlg.GetDlgItemText(1141), QStringLiteral("29.7cm×42cm"));
        // 1139 gives the wider-than-high sizes, as the 16k cases in the next test show.
        dlg.Item<QAbstractButton>(1139)->click();
        if (runs == 1)
            return int(platform::ui::IDCANCEL);
        dlg.SendCommand(platform::ui::IDOK);
        return dlg.Result();
    });
    v.OnPageSetup();
    EXPECT_EQ(v.m_DayingYemian, DAYINGYEMIAN{});
    v.OnPageSetup();
    platform::ui::Dialog::SetModalHook(previous);
    // A3 comes out at 420 × 297 mm with code 8, the code the dialog gives A3, and margins of 20
    // mm.
    EXPECT_EQ(v.m_DayingYemian, (DAYINGYEMIAN{420, 297, 20, 20, 20, 20, 8, 2}));
    // At 96 dpi, 420 × 297 mm comes to 1587 × 1122 px. The head's right edge is 1587 − 75 = 1512.
    EXPECT_EQ(v.m_Preview->GetTotalSize(), QSize(1587, 1122));
    EXPECT_EQ(v.m_Preview->m_Sheet.corner.rect.left, 75);
    EXPECT_EQ(v.m_Preview->m_Sheet.title.rect.top, 75);
    EXPECT_EQ(v.m_Preview->m_Sheet.head.rect.right, 1512);
}

TEST_F(PrintWindowTest, PageSetupDialogPapersAndRefusals) {
    struct Case {
        int paper;  // list index: 0 A4, 1 A3, 2 16k
        int radio;
        int code, w, h;
    };
    // Each 16k case is a pair: 1139 gives 270 × 195 and 1140 gives 195 × 270. The codes are 13 for
    // 16k, 8 for A3 and 9 for A4.
    for (const Case c : {Case{2, 1140, 13, 195, 270}, Case{2, 1139, 13, 270, 195}, Case{1, 1139, 8, 420, 297},
                         Case{0, 1140, 9, 210, 297}}) {
        CSetCourseBiaoDayingYemian dlg;
        dlg.Create();
        dlg.Item<QComboBox>(1138)->setCurrentIndex(c.paper);
        dlg.OnPaperChange();
        dlg.Item<QAbstractButton>(c.radio)->click();
        dlg.SendCommand(platform::ui::IDOK);
        EXPECT_EQ(dlg.Result(), platform::ui::IDOK);
        EXPECT_EQ(dlg.m_Yemian.paperCode, c.code);
        EXPECT_EQ(dlg.m_Yemian.paperWidthMm, c.w);
        EXPECT_EQ(dlg.m_Yemian.paperHeightMm, c.h);
    }
    CSetCourseBiaoDayingYemian dlg;
    // Code 11 matches no row in the paper list, so the combo starts with nothing chosen and IDOK
    // is refused.
    dlg.m_Yemian.paperCode = 11;
    dlg.Create();
    EXPECT_EQ(dlg.Item<QComboBox>(1138)->currentIndex(), -1);
    MessageBoxRecorder boxes;
    dlg.SendCommand(platform::ui::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QStringLiteral("请选择纸张类型!"));
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("提示"));
}

TEST_F(PrintWindowTest, TableSettingsRebuildTheTitleDateAndFonts) {
    CDayingCourseView& v = Open();
    const QString school = v.m_SchoolRecord.Quancheng;
    // The title starts with the installation's name; the semester text drops as many characters
    // as the course's own school name has.
    ASSERT_EQ(school, QStringLiteral("测试学校"));
    // The stub stands in for the font dialog and always answers 隶书 at height −18.
    CSetCourseBiaoDayingInfo::SetFontChooserForTesting([](QWidget*, LOGFONTW& f) {
        f.lfHeight = -18;
        f.lfFaceName = QStringLiteral("隶书");
        return true;
    });
    auto previous = platform::ui::Dialog::SetModalHook([&](platform::ui::Dialog& d) {
        auto& dlg = static_cast<CSetCourseBiaoDayingInfo&>(d);
        EXPECT_EQ(dlg.Item<QLineEdit>(1078)->text(), QStringLiteral("2024--2025学年第一学期课程表"));
        // The date offered is the fixture clock's date.
        EXPECT_EQ(dlg.Item<QDateEdit>(1132)->date(), QDate(2024, 9, 15));
        EXPECT_TRUE(dlg.Item<QAbstractButton>(1110)->isChecked());
        dlg.Item<QLineEdit>(1078)->setText(QStringLiteral("2024年春季课程表"));
        dlg.Item<QDateEdit>(1132)->setDate(QDate(2024, 3, 5));
        dlg.SendCommand(1015);
        dlg.Item<QAbstractButton>(1110)->click();
        dlg.SendCommand(platform::ui::IDOK);
        return dlg.Result();
    });
    v.OnTableSettings();
    platform::ui::Dialog::SetModalHook(previous);
    CSetCourseBiaoDayingInfo::SetFontChooserForTesting({});
    const COURSEBIAO& sheet = v.m_Preview->m_Sheet;
    EXPECT_EQ(sheet.title.text, QStringLiteral("测试学校2024年春季课程表"));
    EXPECT_EQ(sheet.head.dateText, QStringLiteral("2024年3月5日"));
    // Clearing 1110 turned autoSize off, so the chosen font is kept as chosen rather than resized.
    EXPECT_EQ(v.m_BiaoFont.autoSize, 0);
    EXPECT_EQ(v.m_Preview->m_BiaoFont.titleFont.lfFaceName, QStringLiteral("隶书"));
    EXPECT_EQ(sheet.title.font.lfFaceName, QStringLiteral("隶书"));
    // The chooser gave −18, but the sheet carries the height as a positive 18.
    EXPECT_EQ(sheet.title.font.lfHeight, 18);
}

TEST_F(PrintWindowTest, ACourseWithoutDaysOrLessonsStillOpensAndPrints) {
    CourseFixture empty;
    // A week without days gives no timeslices and no cells. The sheet must still be ready and
    // titled.
    empty.Week({}, 1, 4, 4, 2);
    g_pConnection->Open(empty.Path());
    CDayingCourseView v;
    v.resize(900, 700);
    v.Create();
    EXPECT_TRUE(v.m_Timeslices.empty());
    EXPECT_TRUE(v.m_Preview->m_Sheet.cells.empty());
    EXPECT_EQ(v.m_Preview->m_Sheet.ready, 1);
    EXPECT_FALSE(v.m_Preview->m_Sheet.title.text.isEmpty());
    platform::print::ScopedDefaultPrinter printer(PdfPrinter());
    // The first click turns print-all on, which finds nothing chosen. The second click turns it
    // off, so the shown empty sheet prints as one page.
    v.Item<QAbstractButton>(1143)->click();
    {
        MessageBoxRecorder boxes;
        v.OnBnClickedPrint();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("尚未选择班级或教师,没有可打印的课程表!")});
    }
    EXPECT_FALSE(QFile::exists(PdfPath()));
    v.Item<QAbstractButton>(1143)->click();
    v.OnBnClickedPrint();
    EXPECT_EQ(test_support::PdfPageCount(PdfPath()), 1);
    g_pConnection->Close();
}

TEST_F(PrintWindowTest, AnUnreadableTableEndsTheOpeningWithTheErrorBox) {
    // Without this table, loading fails partway and the error box ends the opening.
    course.Db().Execute(QStringLiteral("DROP TABLE JiaoyanzuInfo"));
    MessageBoxRecorder boxes;
    CDayingCourseView& v = Open();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QStringLiteral("ADO访问出错:")));
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("错误提示"));
    EXPECT_EQ(v.m_ListBanji->count(), 0);
    EXPECT_EQ(v.m_ListTeacher->count(), 0);
    EXPECT_EQ(v.m_ComboJiaoyanzu->count(), 0);
    EXPECT_EQ(v.m_bInitialized, 0);
    // After the failed opening the view is not initialized, and a resize leaves the preview where
    // it was.
    const QRect before = v.GetDlgItem(1086)->geometry();
    v.resize(1200, 900);
    EXPECT_EQ(v.GetDlgItem(1086)->geometry(), before);
}

TEST_F(PrintWindowTest, TheFramePostsItsCloseMessage) {
    g_pConnection->Open(course.Path());
    QPointer<CDayingCourseFrame> frame = new CDayingCourseFrame;
    frame->SetView(new CDayingCourseView);
    frame->OnInitialUpdate();
    EXPECT_EQ(qobject_cast<CDayingCourseView*>(frame->GetActiveView())->m_bInitialized, 1);
    // The frame's address is taken before close and compared with the posted message's fourth
    // argument.
    const quintptr sender = reinterpret_cast<quintptr>(frame.data());
    QSignalSpy spy(&MainWindowMessages::Instance(), &MainWindowMessages::posted);
    frame->close();
    ASSERT_TRUE(test_support::WaitForSignals(spy));
    // This is the message number the frame is expected to post.
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0x178Au);
    EXPECT_EQ(spy.at(0).at(3).value<quintptr>(), sender);
    // QPointer becomes null once its object is destroyed, so this delete does nothing if close
    // already destroyed the frame.
    delete frame.data();
}

TEST_F(PrintWindowTest, PreviewRendering) {
    CDayingCourseView& v = Open();
    test_support::ClickListRow(v.m_ListBanji, 0);
    const COURSEBIAO& sheet = v.m_Preview->m_Sheet;
    // The image is the preview's total size for A4 landscape at 96 dpi, so the sheet is drawn at
    // scale 1.
    QImage image(1122, 793, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    {
        QPainter painter(&image);
        v.m_Preview->DrawSheet(painter, sheet, 1.0);
    }
    // Setting this variable saves the drawing for a look by hand.
    const QString out = qEnvironmentVariable("TOLVARI_PREVIEW_PNG");
    if (!out.isEmpty())
        image.save(out);
    // The grid is outlined in black and the cells are white inside.
    const RECT cell = sheet.cells[0].rect;
    // The cell's left column 20 px down lies on the grid line, and 3 px in from the corner lies
    // inside the white cell.
    EXPECT_EQ(image.pixelColor(cell.left, cell.top + 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cell.left + 3, cell.top + 3), QColor(Qt::white));
}

// A teacher who teaches one side of an odd/even pair: the side shows in its half of the cell,
// whole and clear of the cell's frame.
TEST_F(PrintWindowTest, OneSideOfAnOddEvenPairShowsWholeInItsHalf) {
    platform::gdi::InstallFontSubstitutions();  // the faces the program draws with
    // The short name makes the half's second line "高一(1)(单)".
    course.Db().Execute(QStringLiteral("UPDATE BanjiInfo SET Jiancheng = '高一(1)' WHERE ID = '00101'"));
    // The sizes include the smallest layout of 640 × 480.
    for (const QSize size : {QSize(1000, 800), QSize(1600, 1000), QSize(800, 600), QSize(640, 480)}) {
        CDayingCourseView& v = Open(size);
        test_support::ClickListText(v.m_ListTeacher, "张老师");
        const COURSEBIAO& sheet = v.m_Preview->m_Sheet;
        // 211 is Tuesday's odd/even pair in 00101, where 张老师 teaches the odd side.
        const COURSEBIAOKEJIE* pair = nullptr;
        for (const COURSEBIAOKEJIE& cell : sheet.cells)
            if (cell.Code() == 211)
                pair = &cell;
        ASSERT_NE(pair, nullptr);
        ASSERT_EQ(pair->kind, 3);
        ASSERT_EQ(pair->half1.line2, QStringLiteral("高一(1)(单)"));
        QImage image(sheet.page.right + 10, sheet.page.bottom + 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            v.m_Preview->DrawSheet(painter, sheet, 1.0);
        }
        const RECT& r = pair->rect;
        // All ink has to stay left of r.left + hw, the middle of the cell.
        const int hw = (r.right - r.left) / 2;
        // The ink inside the cell's frame, line by line of the half: the first line above
        // bottom - 0.4 H, the second below it.
        const int q4 = int(0.4 * (r.bottom - r.top));
        // For example, in a cell 60 px high q4 is 24. The bands are then rows top+1 to bottom−24
        // and bottom−24 to bottom−1.
        for (const auto& [top, bottom] : {std::pair{r.top + 1, r.bottom - q4}, std::pair{r.bottom - q4, r.bottom - 1}}) {
            QRect ink;
            for (int y = top; y < bottom; ++y)
                for (int x = r.left + 1; x < r.right - 1; ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty()) << size.width();
            // The ink has to start clear of the cell's left frame line.
            EXPECT_GT(ink.left(), r.left + 1) << size.width() << " rows " << top << "-" << bottom;
            EXPECT_LT(ink.right(), r.left + hw) << size.width() << " rows " << top << "-" << bottom;
        }
        // The next Open makes a new view and opens the connection again, so this iteration's view
        // and connection are dropped first.
        view.reset();
        g_pConnection->Close();
    }
}

}  // namespace

TEST_F(PrintWindowTest, OnEveryWindowSizeTheListsEndAboveTheButtons) {
    // 600 × 400 is below the smallest layout, so that window is laid out as 640 × 480.
    for (const QSize size : {QSize(1366, 700), QSize(1000, 800), QSize(1600, 1150), QSize(600, 400)}) {
        CDayingCourseView& v = Open(size);
        // Neither list, 1126 or 1127, may overlap any of the buttons beneath it at any size.
        for (int list : {1126, 1127})
            for (int button : {1015, 1063, 1116, 1143, 1178, 1064, 1016, 1065, 1098, 1156})
                EXPECT_FALSE(v.GetDlgItem(list)->geometry().intersects(v.GetDlgItem(button)->geometry()))
                    << size.width() << "x" << size.height() << ": list " << list << " over " << button;
        // At the smallest sizes, these buttons must not be pushed above the top of the form.
        for (int button : {1015, 1064})
            EXPECT_GE(v.GetDlgItem(button)->y(), 0) << button;
        // The view is reset and the connection closed, so the next size opens afresh.
        view.reset();
        g_pConnection->Close();
    }
}
