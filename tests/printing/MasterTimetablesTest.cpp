// The four school-wide master timetables of the print window, clicked as a user does and read
// back from the written .xlsx files.
#include "platform/gdi/Resolution.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetReader.h"
#include "printing/CDayingCourseView.h"
#include "printing/MasterTimetables.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/XlsxInspector.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using test_support::AreaRef;
using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::XlsxInspector;

namespace {

// Two school days of one morning-reading, two morning, one afternoon and one evening period
// (five a day); grades 001 and 002 with the classes 00101, 00102 and 00201 (inserted out of
// order); teachers 001, 002 and 010.
//   Monday:  早读 (王, 00101); 语文 (王, 00101); 体育 for all three classes combined (李);
//            晚自习 as self-study with a teacher (李, 00201) in the evening.
//   Tuesday: the pair 数学 (张, odd) / 语文 (王, even) in 00102; only the odd side 数学 (张) in
//            00201; 自习 without a teacher in 00102 in the afternoon.
void FillSmallSchool(CourseFixture& c) {
    c.Week({1, 2}, 1, 2, 1, 1)
        .Grade(QStringLiteral("001"), QStringLiteral("高一"))
        .Grade(QStringLiteral("002"), QStringLiteral("高二"))
        .Banji(QStringLiteral("00201"), QStringLiteral("高二(1)班"), QStringLiteral("4班"))
        .Banji(QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("1班"))
        .Banji(QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("2班"))
        .Subject(QStringLiteral("001"), QStringLiteral("语文"), 1)
        .Subject(QStringLiteral("002"), QStringLiteral("数学"), 1)
        .Subject(QStringLiteral("003"), QStringLiteral("体育"), 2)
        .Subject(QStringLiteral("004"), QStringLiteral("早读"), 3)
        .Subject(QStringLiteral("005"), QStringLiteral("晚自习"), 4)
        .Subject(QStringLiteral("006"), QStringLiteral("自习"), 5)
        .Teacher(QStringLiteral("001"), QStringLiteral("王老师"))
        .Teacher(QStringLiteral("010"), QStringLiteral("张老师"))
        .Teacher(QStringLiteral("002"), QStringLiteral("李老师"))
        .Lesson(MakeLesson("00001", "00101", "004", "001", 101))
        .Lesson(MakeLesson("00002", "00101", "001", "001", 111))
        .Lesson(MakeLesson("00003", "00101", "003", "002", 112, 2, "01"))
        .Lesson(MakeLesson("00004", "00102", "003", "002", 112, 2, "01"))
        .Lesson(MakeLesson("00005", "00201", "003", "002", 112, 2, "01"))
        .Lesson(MakeLesson("00006", "00201", "005", "002", 131, 4))
        .Lesson(MakeLesson("00007", "00102", "002", "010", 211, 3, {}, "01", 1))
        .Lesson(MakeLesson("00008", "00102", "001", "001", 211, 3, {}, "01", 2))
        .Lesson(MakeLesson("00009", "00201", "002", "010", 212, 3, {}, "02", 1))
        .Lesson(MakeLesson("00010", "00102", "006", "", 221, 4));
}

const QString kMonday = QStringLiteral(" 星\n\n 期\n\n 一");
const QString kTuesday = QStringLiteral(" 星\n\n 期\n\n 二");

// The width a column of `units` characters is stored with (the file adds the cell padding).
double StoredWidth(double units) { return units + 0.7109375; }

struct Expect {
    const char* ref;
    const char* text;
};

class MasterTimetablesTest : public testing::Test {
protected:
    void SetUp() override {
        platform::gdi::SetLogPixelsForTesting(96);
        FillSmallSchool(course);
        previousChooser = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg& dlg) -> std::optional<QString> {
            offered = dlg.InitialFileName();
            return dir.filePath(QStringLiteral("master.xlsx"));
        });
    }
    void TearDown() override {
        view.reset();
        CCourseFileDlg::SetTestChooser(previousChooser);
        g_pConnection->Close();
        platform::gdi::SetLogPixelsForTesting(0);
    }
    CDayingCourseView& Open() {
        g_pConnection->Open(course.Path());
        view = std::make_unique<CDayingCourseView>();
        view->resize(1000, 800);
        view->show();
        view->Create();
        return *view;
    }
    // Clicks the button and returns what was handed to the desktop.
    XlsxInspector Click(int id) {
        opened.clear();
        auto* button = view->Item<QPushButton>(id);
        if (button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();  // hidden: only its command reaches the view
        EXPECT_EQ(opened.size(), 1);
        return XlsxInspector(opened.value(0));
    }
    static void ExpectTexts(const XlsxInspector& x, std::initializer_list<Expect> cells) {
        for (const Expect& e : cells)
            EXPECT_EQ(x.Text(QString::fromLatin1(e.ref)), QString::fromUtf8(e.text)) << e.ref;
    }

    CourseFixture course;
    QTemporaryDir dir;
    std::unique_ptr<CDayingCourseView> view;
    QStringList opened;
    platform::sheet::DesktopOpenerOverride opener{[this](const QString& path) {
        opened << path;
        return true;
    }};
    QString offered;
    CCourseFileDlg::Chooser previousChooser;
    test_support::MessageBoxRecorder boxes;
};

TEST_F(MasterTimetablesTest, ClassesAcrossTwoRowsPerPeriod) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    Open();
    const XlsxInspector x = Click(1064);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(offered, QStringLiteral("班级横向总课表.xlsx"));
    EXPECT_TRUE(boxes.Boxes().empty());

    // Classes in ascending ID from D; the labels of the first day down A to C.
    ExpectTexts(x, {{"A1", ""}, {"D1", "高一(1)班"}, {"E1", "高一(2)班"}, {"F1", "高二(1)班"},
                    {"B2", "早\n读"}, {"C2", "第1节"}, {"B4", "上\n\n午"}, {"C4", "第1节"}, {"C6", "第2节"},
                    {"B8", "下\n\n午"}, {"B10", "晚\n\n上"}, {"C10", "第1节"}});
    EXPECT_EQ(x.Text(QStringLiteral("A2")), kMonday);
    EXPECT_EQ(x.Text(QStringLiteral("A13")), kTuesday);
    // Each line joins the two halves with one blank; an empty slot stays empty.
    ExpectTexts(x, {{"D2", "早读 "}, {"D3", "王老师 "}, {"E2", ""},
                    {"D4", "语文 "}, {"D5", "王老师 "},
                    {"D6", "体育 "}, {"D7", "李老师(合班) "}, {"E6", "体育 "}, {"E7", "李老师(合班) "},
                    {"F6", "体育 "}, {"F7", "李老师(合班) "},
                    {"F10", "晚自习 "}, {"F11", " "},
                    {"E15", "数学 语文"}, {"E16", "张老师(单) 王老师(双)"},
                    {"F17", "数学 "}, {"F18", "张老师(单) "},
                    {"E19", "自习 "}, {"E20", " "}});
    EXPECT_EQ(x.Text(QStringLiteral("E8")), QString()) << "a class without a lesson gets no cell text";

    for (const char* area : {"A2:A11", "A12:F12", "B2:B3", "B4:B7", "B8:B9", "B10:B11", "C2:C3", "C4:C5", "C6:C7",
                             "C8:C9", "C10:C11", "A13:A22", "A23:F23", "B19:B20", "C21:C22"})
        EXPECT_TRUE(x.IsMerged(QString::fromLatin1(area))) << area;
    EXPECT_EQ(x.Merges().size(), 2 * 11);

    EXPECT_EQ(x.FrozenAt(), QStringLiteral("D2"));
    EXPECT_EQ(x.Selection(), QStringLiteral("D2"));
    EXPECT_EQ(x.ColumnWidth(1), StoredWidth(6));
    EXPECT_EQ(x.ColumnWidth(2), StoredWidth(6));
    EXPECT_EQ(x.ColumnWidth(3), StoredWidth(10));
    for (int c = 4; c <= 6; ++c)
        EXPECT_EQ(x.ColumnWidth(c), StoredWidth(12)) << c;
    EXPECT_FALSE(x.ColumnWidth(7));

    // The frame A1:F22: thin black lines, centred, shrunk to fit; the separator row after the
    // last day lies outside it.
    for (const char* ref : {"A1", "D2", "F22", "E8", "C13"}) {
        const XlsxInspector::Style s = x.StyleOf(QString::fromLatin1(ref));
        for (const XlsxInspector::Line& line : {s.left, s.right, s.top, s.bottom})
            EXPECT_EQ(line, (XlsxInspector::Line{"thin", "FF000000"})) << ref;
        EXPECT_EQ(s.horizontal, QStringLiteral("center")) << ref;
        EXPECT_TRUE(s.shrink) << ref;
    }
    EXPECT_EQ(x.StyleOf(QStringLiteral("A23")).left.style, QString());
    // Labels with line breaks wrap (which a spreadsheet program puts before shrinking), so their
    // lines stand one under the other; both ways centred.
    const XlsxInspector::Style day = x.StyleOf(QStringLiteral("A13"));
    EXPECT_TRUE(day.wrap);
    EXPECT_EQ(day.left, (XlsxInspector::Line{"thin", "FF000000"}));
    EXPECT_EQ(day.vertical, QStringLiteral("center"));
    EXPECT_FALSE(x.StyleOf(QStringLiteral("D2")).wrap);
    // No font or row height of its own: the workbook's standard font.
    EXPECT_EQ(x.StyleOf(QStringLiteral("D2")).fontName, QStringLiteral("宋体"));
    EXPECT_FALSE(x.RowHeight(2));
    // A part of one period has two rows for its three-line label: they grow to hold its lines
    // instead of the label running over the next part.
    for (int row : {8, 9, 10, 11, 19, 22})
        EXPECT_EQ(x.RowHeight(row), 22.5) << row;
    for (int row : {3, 4, 7, 12, 13})
        EXPECT_FALSE(x.RowHeight(row)) << row;
}

TEST_F(MasterTimetablesTest, SchoolLogHasABlankThirdRowPerPeriod) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    Open();
    const XlsxInspector x = Click(1065);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(offered, QStringLiteral("校务日志.xlsx"));
    ExpectTexts(x, {{"D2", "早读 "}, {"D3", "王老师 "}, {"D4", ""}, {"D5", "语文 "}, {"D6", "王老师 "},
                    {"D8", "体育 "}, {"D9", "李老师(合班) "}, {"F14", "晚自习 "}, {"F15", " "},
                    {"C17", ""}});
    EXPECT_EQ(x.Text(QStringLiteral("A18")), kTuesday);
    for (const char* area : {"A2:A16", "A17:F17", "B2:B4", "B5:B10", "C5:C7", "C8:C10", "B11:B13", "B14:B16",
                             "A18:A32", "A33:F33"})
        EXPECT_TRUE(x.IsMerged(QString::fromLatin1(area))) << area;
    // The frame ends with the last day (rows 1 to 32).
    EXPECT_EQ(x.StyleOf(QStringLiteral("F32")).bottom.style, QStringLiteral("thin"));
    EXPECT_TRUE(x.StyleOf(QStringLiteral("F32")).shrink);
    EXPECT_EQ(x.StyleOf(QStringLiteral("B33")).top.style, QString());
    EXPECT_EQ(x.FrozenAt(), QStringLiteral("D2"));
    EXPECT_FALSE(x.RowHeight(11)) << "three rows hold a three-line label";
}

TEST_F(MasterTimetablesTest, TeachersAcrossFromTheHiddenButton) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    Open();
    EXPECT_FALSE(view->GetDlgItem(1066)->isVisible());
    const XlsxInspector x = Click(1066);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(offered, QStringLiteral("教师总课表.xlsx"));

    // Teachers in descending ID; the second line names the classes by their short names.
    ExpectTexts(x, {{"D1", "张老师"}, {"E1", "李老师"}, {"F1", "王老师"},
                    {"F2", "早读 "}, {"F3", "1班 "}, {"F4", "语文 "}, {"F5", "1班 "},
                    {"E6", "体育 "}, {"E10", " "}, {"E11", " "},
                    {"D15", "数学 "}, {"D16", "2班(单) "}, {"F15", " 语文"}, {"F16", " 2班(双)"},
                    {"D17", "数学 "}, {"D18", "4班(单) "}});
    // A combined lesson lists its classes in the lesson index's order, each with a blank, then
    // the joining blank; no "(合班)".
    const QString combined = x.Text(QStringLiteral("E7"));
    EXPECT_TRUE(combined.endsWith(QStringLiteral("  "))) << combined.toStdString();
    for (const QString& name : {QStringLiteral("1班 "), QStringLiteral("2班 "), QStringLiteral("4班 ")})
        EXPECT_TRUE(combined.contains(name)) << combined.toStdString();
    EXPECT_EQ(combined.size(), 3 * 3 + 1);
    EXPECT_EQ(x.Text(QStringLiteral("E19")), QString()) << "self-study without a teacher is in no teacher's column";

    // Dark blue frame without shrinking, selected at the end; panes frozen at D2.
    for (const char* ref : {"A1", "E7", "F22"}) {
        const XlsxInspector::Style s = x.StyleOf(QString::fromLatin1(ref));
        for (const XlsxInspector::Line& line : {s.left, s.right, s.top, s.bottom})
            EXPECT_EQ(line, (XlsxInspector::Line{"thin", "FF0000AA"})) << ref;
        EXPECT_FALSE(s.shrink) << ref;
    }
    EXPECT_EQ(x.Selection(), QStringLiteral("A1:F22"));
    EXPECT_EQ(x.FrozenAt(), QStringLiteral("D2"));
    EXPECT_TRUE(x.IsMerged(QStringLiteral("A23:F23")));
    EXPECT_EQ(x.ColumnWidth(4), StoredWidth(12));
}

TEST_F(MasterTimetablesTest, ClassesDownDaysAcross) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    Open();
    const XlsxInspector x = Click(1016);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(offered, QStringLiteral("班级竖向总课表.xlsx"));

    ExpectTexts(x, {{"A1", ""}, {"A4", "高一(1)班"}, {"A6", "高一(2)班"}, {"A8", "高二(1)班"},
                    {"B1", " 星 期 一"}, {"H1", " 星 期 二"},
                    {"B2", "早 读"}, {"C2", "上 午"}, {"E2", "下 午"}, {"F2", "晚 上"}, {"I2", "上 午"},
                    {"B3", "第1节"}, {"C3", "第1节"}, {"D3", "第2节"}, {"E3", "第1节"}, {"F3", "第1节"},
                    {"B4", "早读 "}, {"B5", "王老师 "}, {"C4", "语文 "}, {"C5", "王老师 "},
                    {"D4", "体育 "}, {"D5", "李老师(合班) "}, {"D6", "体育 "}, {"D9", "李老师(合班) "},
                    {"F8", "晚自习 "}, {"F9", " "},
                    {"I6", "数学 语文"}, {"I7", "张老师(单) 王老师(双)"}, {"J8", "数学 "}, {"J9", "张老师(单) "},
                    {"K6", "自习 "}, {"K7", " "}});
    for (const char* area : {"A4:A5", "A6:A7", "A8:A9", "B1:F1", "G1:G9", "C2:D2", "H1:L1", "M1:M9", "I2:J2"})
        EXPECT_TRUE(x.IsMerged(QString::fromLatin1(area))) << area;
    EXPECT_FALSE(x.IsMerged(QStringLiteral("B2:B2")));

    EXPECT_EQ(x.FrozenAt(), QStringLiteral("B4"));
    EXPECT_EQ(x.Selection(), QStringLiteral("B4"));
    EXPECT_EQ(x.ColumnWidth(1), StoredWidth(12));
    EXPECT_EQ(x.ColumnWidth(7), StoredWidth(2));
    EXPECT_EQ(x.ColumnWidth(13), StoredWidth(2));
    EXPECT_FALSE(x.ColumnWidth(2)) << "period columns keep the default width";

    // The frame A1:L9: black, centred, shrunk to fit; the class names centred across only.
    for (const char* ref : {"A1", "L9", "K6"}) {
        const XlsxInspector::Style s = x.StyleOf(QString::fromLatin1(ref));
        EXPECT_EQ(s.right, (XlsxInspector::Line{"thin", "FF000000"})) << ref;
        EXPECT_TRUE(s.shrink) << ref;
        EXPECT_EQ(s.horizontal, QStringLiteral("center")) << ref;
    }
    EXPECT_EQ(x.StyleOf(QStringLiteral("A4")).vertical, QString());
    EXPECT_EQ(x.StyleOf(QStringLiteral("B1")).vertical, QStringLiteral("center"));
    EXPECT_EQ(x.StyleOf(QStringLiteral("M1")).left.style, QString()) << "the last separator lies outside";
}

TEST_F(MasterTimetablesTest, ButtonsAndTheLessonsTheWindowHolds) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    CDayingCourseView& v = Open();
    for (int id : {1064, 1016, 1065}) {
        EXPECT_TRUE(v.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(v.GetDlgItem(id)->isVisible()) << id;
    }
    // Lessons are those the window holds, as the change report's print frame hands them over:
    // a lesson added to the course afterwards is not seen, one put into the index is.
    course.Lesson(MakeLesson("00011", "00102", "001", "001", 111));
    v.m_CourseAll.RemoveAll();
    v.m_CourseAll.Insert(MakeLesson("00020", "00201", "002", "010", 221));
    const XlsxInspector x = Click(1064);
    ExpectTexts(x, {{"F19", "数学 "}, {"F20", "张老师 "}, {"E4", ""}, {"D2", ""}});

    // Nothing is written when the save dialog is cancelled.
    CCourseFileDlg::SetTestChooser([](const CCourseFileDlg&) -> std::optional<QString> { return std::nullopt; });
    opened.clear();
    QTest::mouseClick(v.Item<QPushButton>(1016), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Row and column of a cell reference ("AB12" → 12, 28).
std::pair<int, int> RowColumnOf(const QString& ref) {
    int column = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

// Every merged label area keeps its text in its top-left cell only: the cells it hides are
// empty in the written file, so a copy of the sheet as plain values (CSV) names each day, part
// and period once.
TEST_F(MasterTimetablesTest, MergedAreasHoldTheirTextInTheTopLeftCellOnly) {
    if (!XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    Open();
    for (int id : {1064, 1065, 1016, 1066}) {
        SCOPED_TRACE(id);
        const XlsxInspector x = Click(id);
        ASSERT_TRUE(x.Ok());
        ASSERT_FALSE(x.Merges().isEmpty());
        int labels = 0;
        for (const QString& area : x.Merges()) {
            const auto [top, left] = RowColumnOf(area.section(QLatin1Char(':'), 0, 0));
            const auto [bottom, right] = RowColumnOf(area.section(QLatin1Char(':'), 1, 1));
            labels += x.Text(test_support::CellRef(top, left)).isEmpty() ? 0 : 1;
            for (int r = top; r <= bottom; ++r)
                for (int c = left; c <= right; ++c)
                    if (r != top || c != left)
                        EXPECT_EQ(x.Text(test_support::CellRef(r, c)), QString()) << area.toStdString() << " " << r << "," << c;
        }
        EXPECT_GT(labels, 0) << "the labels themselves are there";
    }
}

// Schools at the edges, on the workbook model: no classes, no morning reading, a weekday out of
// the usual range, no periods at all.
TEST(MasterTimetables, EdgesOfTheSchoolWeek) {
    CSchoolRecord school;
    school.XingqiList = {1, 8};
    school.WubieJieshu[0] = 0;
    school.WubieJieshu[1] = 2;
    school.WubieJieshu[2] = 0;
    school.WubieJieshu[3] = -1;
    CCourseAllIndex lessons;
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CInfoIndex banji;
    std::vector<tagTIMESLICE> slices;
    const SheetSources from{lessons, subjects, teachers, banji, slices};

    namespace sh = platform::sheet;
    const sh::Workbook across = BuildClassesAcrossWorkbook(from, school, 2);
    const sh::Worksheet& a = across.Worksheets(1);
    // Without classes the frame and the separator rows cover columns A to C; the morning part
    // starts in the day's first row.
    EXPECT_EQ(a.Value(2, 2).text(), QStringLiteral("上\r\n\r\n午"));
    EXPECT_EQ(a.Value(2, 3).text(), QStringLiteral("第1节"));
    EXPECT_TRUE(a.MergeAreaOf(6, 1) == (sh::CellRange{6, 1, 6, 3}));
    EXPECT_EQ(a.Value(7, 1).text(), QStringLiteral(" 星\r\n\r\n 期\r\n\r\n 8"));
    EXPECT_TRUE(a.Format(10, 3).border(sh::Edge::Bottom).IsVisible());
    EXPECT_FALSE(a.Format(11, 3).border(sh::Edge::Bottom).IsVisible());

    const sh::Workbook down = BuildClassesDownWorkbook(from, school);
    const sh::Worksheet& d = down.Worksheets(1);
    EXPECT_EQ(d.Value(1, 5).text(), QStringLiteral("星期8"));
    EXPECT_TRUE(d.MergeAreaOf(1, 4) == (sh::CellRange{1, 4, 3, 4}));
    EXPECT_TRUE(d.Format(3, 6).border(sh::Edge::Right).IsVisible());
    EXPECT_FALSE(d.Format(3, 7).border(sh::Edge::Right).IsVisible());

    // No periods at all: no day blocks, the header framed alone.
    school.WubieJieshu[1] = 0;
    const sh::Workbook none = BuildTeachersAcrossWorkbook(from, school);
    EXPECT_TRUE(none.Worksheets(1).MergedRanges().empty());
    EXPECT_TRUE(none.Worksheets(1).Format(1, 3).border(sh::Edge::Right).IsVisible());
    EXPECT_FALSE(none.Worksheets(1).Find(2, 1));
}

}  // namespace
