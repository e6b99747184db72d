/*
 * Tests the notice side of the substitute window. The Notices fixture seeds a small school with
 * three substitution records, opens the global connection on the course file and builds a
 * CDaikeFrame around a CDaikeView. Each test selects list rows and sends view commands, then
 * checks one of four results: the notice text the print control composed, the pages and text of a
 * PDF written through a substituted default printer, the clipboard, or the message boxes a
 * MessageBoxRecorder caught. The fixed clock dates every notice unless a test picks a print date
 * or replaces the clock.
 */
#include "SubstituteFixture.h"

#include "platform/print/DefaultPrinter.h"
#include "platform/ui/ListCtrl.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace substitute_test;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

// Joins the text of every run in order, so a notice with no runs gives an empty string.
QString noticeText(const CDaikeTongzhi& doc) {
    QString out;
    for (const auto& r : doc.runs)
        out += r.text;
    return out;
}

// Runs pdfinfo and reads the number after "Pages:". It returns -1 when no such line comes back,
// for example when no file was written.
int pdfPages(const QString& path) {
    QProcess info;
    info.start(S("pdfinfo"), {path});
    // The wait is bounded by kHangBoundMs so a stuck tool cannot stall the suite, and whatever
    // output arrived is read anyway.
    info.waitForFinished(test_support::kHangBoundMs);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(S("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// With "-" as the output file, pdftotext writes the text to standard output, which is read after
// the bounded wait.
QString pdfText(const QString& path) {
    QProcess text;
    text.start(S("pdftotext"), {path, S("-")});
    text.waitForFinished(test_support::kHangBoundMs);
    return QString::fromUtf8(text.readAllStandardOutput());
}

struct Notices {
    FixedClock clock;
    CourseFixture course;
    // A QPointer becomes null if the frame is destroyed elsewhere, so the destructor can tell
    // whether a window is still there to destroy.
    QPointer<CDaikeFrame> frame;
    CDaikeView* view = nullptr;
    // Holds notice.pdf, and is removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;

    Notices() {
        SmallSchool(course);
        // Sets the short school name that the notice's signature line is expected to carry as
        // 一中教导处.
        course.Db().Execute(S("UPDATE SchoolInfo SET Jiancheng = ?"), {S("一中")});
        // The first two records share substitute, absent teacher, nature and reason, so they can
        // be merged. The third differs in absent teacher, nature and reason, which is what draws
        // the merge refusal below.
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        StoreDaike(course, Record("张三", "李四", 213, Day(2024, 3, 5), "01", "开会"));
        StoreDaike(course, Record("王五", "李四", 311, Day(2024, 3, 6), "02", "生病"));
        // The connection is opened before the frame is built and initialised, and the destructor
        // closes it only after the frame is gone.
        g_pConnection->Open(course.Path());
        frame = new CDaikeFrame;
        view = new CDaikeView;
        frame->SetView(view);
        frame->resize(1200, 700);
        frame->OnInitialUpdate();
    }
    // Deleting frame.data() after DestroyWindow is a no-op when the QPointer has already gone
    // null.
    ~Notices() {
        if (frame)
            frame->DestroyWindow();
        delete frame.data();
        g_pConnection->Close();
    }
    // Adds each row to the selection without clearing earlier ones, so the view reacts to every
    // change in turn.
    void select(std::initializer_list<int> rows) {
        for (int row : rows)
            view->m_RecordList->SetItemSelected(row, true);
    }
    QString shown() const { return noticeText(view->m_PrintCtrl->GetTongzhi()); }
    QString pdf() const { return dir.filePath(S("notice.pdf")); }
    // Captures the path by value, and each call of the factory makes a new 300 dpi PDF printer
    // writing to notice.pdf.
    platform::print::PrinterFactory pdfPrinter() const {
        const QString path = pdf();
        return [path] { return platform::print::MakePdfPrinter(path, 300); };
    }
};

}  // namespace

// Margins are compared in device pixels, at logicalDpi / 25.4 pixels per millimetre. At 96 dpi
// that is 3.7795, so left is int(75.59) = 75 and right is int(793.70) - 75 = 718.
TEST(DaikeNotices, TheNoticePageIsPortraitA4WithItsMargins) {
    Notices n;
    EXPECT_EQ(n.view->m_PageSetup.paperWidthMm, 210);
    EXPECT_EQ(n.view->m_PageSetup.orientation, 1);
    const RECT page = n.view->m_PrintCtrl->GetTongzhi().rcPage;
    const double px = n.view->logicalDpiX() / 25.4;
    EXPECT_EQ(page.left, int(20 * px));
    EXPECT_EQ(page.right, int(210 * px) - int(20 * px));
    // No row is selected yet, so no notice has been composed.
    EXPECT_TRUE(n.shown().isEmpty());
}

TEST(DaikeNotices, OneSelectedRowComposesItsNoticeAndTheButtonMergesSeveral) {
    MessageBoxRecorder boxes;
    Notices n;
    n.select({0});
    EXPECT_TRUE(n.shown().startsWith(S("代课通知\n李四 老师\n    因 张三 老师 开会。")));
    // The date comes from the fixed clock, since no print date was picked.
    EXPECT_TRUE(n.shown().endsWith(S("一中教导处\n2024年3月6日")));
    n.select({1});  // a second row composes nothing
    EXPECT_FALSE(n.shown().contains(S("共计:2")));
    // With two rows selected this command is expected to merge them, and the preview wording has
    // no spaces around the count.
    n.view->SendCommand(1065);
    EXPECT_TRUE(n.shown().contains(S("共计:2节。")));
    // A placed run lies inside the page.
    const auto run = n.view->m_PrintCtrl->GetTongzhi().runs.back();
    EXPECT_GT(run.cx, 0);
    EXPECT_LT(run.x, n.view->m_PrintCtrl->GetTongzhi().rcPage.right);
    n.select({2});
    const QString before = n.shown();
    // Row 2 does not match the others, so the command must raise exactly one refusal and leave the
    // preview as it was.
    n.view->SendCommand(1065);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], S("合并打印时代课教师、被代课教师、代课性质与请假原因必须相同!"));
    EXPECT_EQ(n.shown(), before);
}

TEST(DaikeNotices, PrintsOnePagePerRecordOrOneMergedPage) {
    MessageBoxRecorder boxes;
    Notices n;
    platform::print::ScopedDefaultPrinter printer(n.pdfPrinter());
    n.select({0, 1, 2});
    // Each selected record prints on its own page, so three rows give a three-page PDF.
    n.view->SendCommand(1064);
    EXPECT_EQ(pdfPages(n.pdf()), 3);
    EXPECT_TRUE(n.shown().isEmpty() || !n.shown().contains(S("共计: 3")));
    // The file is removed so that the next page count sees only the merged print.
    QFile::remove(n.pdf());
    n.view->m_RecordList->SetItemSelected(2, false);
    n.view->SendCommand(1067);
    EXPECT_EQ(pdfPages(n.pdf()), 1);
    EXPECT_TRUE(pdfText(n.pdf()).contains(S("代课通知")));
    // The preview now shows the merged notice in its printed wording.
    EXPECT_TRUE(n.shown().contains(S("共计: 2 节。")));
    EXPECT_TRUE(boxes.Texts().empty());
}

// Covers three refusals: too few rows, rows that differ, and no printer. Each case builds a fresh
// fixture and recorder and must end with one message and no PDF.
TEST(DaikeNotices, MergedPrintRefusals) {
    struct Case {
        std::vector<int> rows;
        bool printerThere;
        QString message;
    } cases[] = {
        {{0}, true, S("请选择至少2条以上的记录")},
        {{0, 2}, true, S("合并打印时代课教师、被代课教师、代课性质与请假原因必须相同!")},
        {{0, 1}, false, S("请检查默认打印机设置!")},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        Notices n;
        platform::print::ScopedDefaultPrinter printer(
            c.printerThere ? n.pdfPrinter() : platform::print::PrinterFactory([] { return std::unique_ptr<QPrinter>(); }));
        for (int row : c.rows)
            n.view->m_RecordList->SetItemSelected(row, true);
        // Drops anything recorded while selecting, so only the print command's messages are
        // counted.
        boxes.Clear();
        n.view->SendCommand(1067);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], c.message);
        EXPECT_FALSE(QFile::exists(n.pdf()));
    }
}

// With nothing selected, neither print command may write a file or show a message.
TEST(DaikeNotices, NothingSelectedPrintsNothing) {
    MessageBoxRecorder boxes;
    Notices n;
    platform::print::ScopedDefaultPrinter printer(n.pdfPrinter());
    n.view->SendCommand(1064);
    n.view->SendCommand(1067);
    EXPECT_FALSE(QFile::exists(n.pdf()));
    EXPECT_TRUE(boxes.Texts().empty());
}

// The copy command turns each "\n" of the notice into "\r\n" and reports the copied text in a box
// captioned 复制成功.
TEST(DaikeNotices, CopiesTheShownNoticeWithLineBreakPairs) {
    MessageBoxRecorder boxes;
    Notices n;
    n.select({0});
    n.view->SendCommand(1175);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(S("代课通知\r\n李四 老师\r\n")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("复制成功"));
    EXPECT_EQ(boxes.Boxes()[0].text, copied);
}

TEST(DaikeNotices, ThePrintDateClosesTheNoticesComposedAfterIt) {
    Notices n;
    // Setting the picker must update the layout's date block at once, before any notice is
    // composed.
    n.view->m_PrintDatePicker->setDate(QDate(2024, 3, 8));
    EXPECT_EQ(n.view->m_PrintCtrl->GetLayout().blocks[4].text, S("2024年3月8日"));
    n.select({0});
    // A notice composed afterwards ends with the picked date instead of the clock's.
    EXPECT_TRUE(n.shown().endsWith(S("2024年3月8日")));
}

// Checks what the page dialog does on Cancel and on OK with the same answer. The fields checked
// are paper 420 x 297 mm, margins top 10, bottom 20, left 30 and right 40, and paper code 8.
TEST(DaikeNotices, PageSetupLaysTheNoticeOutOnTheNewPage) {
    Notices n;
    n.select({0});
    using platform::ui::Dialog;
    struct Answer {
        DAYINGYEMIAN page;
        int result;
    } answers[] = {{DAYINGYEMIAN{420, 297, 10, 20, 30, 40, 8, 2}, platform::ui::IDCANCEL},
                   {DAYINGYEMIAN{420, 297, 10, 20, 30, 40, 8, 2}, platform::ui::IDOK}};
    for (const Answer& a : answers) {
        const RECT before = n.view->m_PrintCtrl->GetTongzhi().rcPage;
        // The hook stands in for the dialog: it writes the answer into m_Yemian and returns the
        // chosen button.
        Dialog::SetModalHook([&](Dialog& dlg) {
            static_cast<CSetCourseBiaoDayingYemian&>(dlg).m_Yemian = a.page;
            return a.result;
        });
        n.view->SendCommand(1160);
        // Cleared right after the command, because the hook refers to the loop variable a.
        Dialog::SetModalHook({});
        const RECT page = n.view->m_PrintCtrl->GetTongzhi().rcPage;
        // Cancel must keep the old page edges and paper code 9.
        if (a.result != platform::ui::IDOK) {
            EXPECT_EQ(page.right, before.right);
            EXPECT_EQ(n.view->m_PageSetup.paperCode, 9);
            continue;
        }
        // At 96 dpi, 3.7795 pixels per millimetre gives left int(113.39) = 113 and right
        // int(1587.40) - int(151.18) = 1587 - 151 = 1436.
        const double hx = n.view->logicalDpiX() / 25.4, hy = n.view->logicalDpiY() / 25.4;
        EXPECT_EQ(page.left, int(30 * hx));
        EXPECT_EQ(page.top, int(10 * hy));
        EXPECT_EQ(page.right, int(420 * hx) - int(40 * hx));
        EXPECT_EQ(page.bottom, int(297 * hy) - int(20 * hy));
        // The preview widget is as wide as the whole paper, margins included.
        EXPECT_EQ(n.view->m_PrintCtrl->widget()->width(), int(420 * hx));
        EXPECT_EQ(n.view->m_PageSetup.paperCode, 8);
        // Laid out again, not composed again.
        EXPECT_TRUE(n.shown().startsWith(S("代课通知")));
        EXPECT_GE(n.view->m_PrintCtrl->GetTongzhi().runs.back().x, page.left);
    }
}

// Without a chosen print date a notice carries the day on which it is composed, however long
// the window has been open.
TEST(DaikeNotices, ANoticeIsDatedTheDayItIsComposed) {
    Notices n;  // opened on Wednesday 6 March 2024
    // The clock is replaced only after the window has opened, so the date must come from the
    // moment the notice is composed.
    COleDateTime::SetClockForTesting([] { return COleDateTime(2024, 3, 9, 8, 0, 0); });
    n.select({0});
    EXPECT_TRUE(n.shown().endsWith(S("一中教导处\n2024年3月9日"))) << n.shown().toStdString();
}
