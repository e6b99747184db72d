// A substitution sheet can never make the course unopenable: rows whose 课节 is not a slot of
// the school's week are skipped and counted, and the saved course opens again. Numbers typed
// full-width read as the numbers they show.
#include "SubstituteFixture.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "support/MessageBoxRecorder.h"
#include "support/RetypedSheet.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace substitute_test;
using platform::Variant;
using test_support::MessageBoxRecorder;

namespace {

struct Register {
    FixedClock clock;
    test_support::CourseFixture course;
    QPointer<CDaikeFrame> frame;
    CDaikeView* view = nullptr;
    QTemporaryDir dir;

    // The register window on a course holding `stored`.
    explicit Register(const std::vector<tagDAIKE>& stored = {}) {
        SmallSchool(course);  // Monday to Friday; morning reading 1, morning 4, afternoon 3, no evening
        for (const tagDAIKE& r : stored)
            StoreDaike(course, r);
        open();
    }
    ~Register() {
        CCourseFileDlg::SetTestChooser({});
        close();
    }
    // The window closed and opened again on the course as it is now.
    void reopen() {
        close();
        open();
    }
    void click(int id) {
        auto* button = view->Item<QPushButton>(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A substitution sheet under the import's header row, written by the program's writer.
    platform::sheet::Workbook book;
    platform::sheet::Worksheet& sheet() {
        platform::sheet::Worksheet& ws = book.Worksheets(1);
        const char* headers[] = {"代课教师", "被代教师", "班级", "课节", "科目", "原因", "代课日期", "代课性质", "周次"};
        for (int c = 0; c < 9; ++c)
            ws.Cells(1, c + 1).SetValue2(S(headers[c]));
        return ws;
    }
    // The user imports the sheet and reads the summary, the only box shown.
    void importSheet(const MessageBoxRecorder& boxes, const QString& summary) {
        const QString path = dir.filePath(S("代课表.xlsx"));
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        click(1180);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{summary});
    }
    // Then saves, and nothing more is said.
    void save(const MessageBoxRecorder& boxes) {
        click(1017);
        EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    }
    // Every stored record but its remark, which the sheet does not carry.
    QStringList storedRecords() {
        QStringList out;
        platform::db::Recordset rows(course.Db(), S("SELECT MTeacher || '/' || YTeacher || '/' || Banji || '/' || Timeslice "
                                                    "|| '/' || Subject || '/' || Yuanyin || '/' || Riqi || '/' || Xingzhi "
                                                    "|| '/' || Zhouci AS r FROM Daike ORDER BY 1"));
        for (; !rows.IsEOF(); rows.MoveNext())
            out << VariantToString(rows.GetCollect(S("r")));
        return out;
    }
    std::vector<int> storedSlots() {
        std::vector<int> out;
        platform::db::Recordset rows(course.Db(), S("SELECT Timeslice FROM Daike ORDER BY Timeslice"));
        for (; !rows.IsEOF(); rows.MoveNext())
            out.push_back(int(rows.GetCollect(S("Timeslice")).intBits()));
        return out;
    }

private:
    void open() {
        g_pConnection->Open(course.Path());
        frame = new CDaikeFrame;
        view = new CDaikeView;
        frame->SetView(view);
        frame->OnInitialUpdate();
        frame->show();
    }
    void close() {
        if (frame)
            frame->DestroyWindow();
        delete frame.data();
        g_pConnection->Close();
    }
};

}  // namespace

TEST(DaikeImportRules, RowsOutsideTheSchoolWeekAreSkippedAndTheCourseStillOpens) {
    MessageBoxRecorder boxes;
    Register r;
    platform::sheet::Worksheet& ws = r.sheet();
    const Variant codes[] = {
        213,          // Tuesday, third morning period: taken
        811,          // no eighth day
        145,          // no fifth part of the day
        9999,
        S("811"),     // typed as text
        611,          // Saturday: not a school day
        135,          // evening study: the school has none
        124,          // the afternoon has three periods
        102,          // one morning reading only
    };
    int row = 1;
    for (const Variant& code : codes) {
        ++row;
        ws.Cells(row, 1).SetValue2(S("赵六"));
        ws.Cells(row, 2).SetValue2(S("王五"));
        ws.Cells(row, 3).SetValue2(S("1班"));
        ws.Cells(row, 4).SetValue2(code);
        ws.Cells(row, 5).SetValue2(S("语文"));
        ws.Cells(row, 7).SetValue2(Variant(Day(2024, 3, row).m_dt));
        ws.Cells(row, 8).SetValue2(S("01"));
        ws.Cells(row, 9).SetValue2(3);
    }
    r.importSheet(boxes, S("共导入成功1门代课\r\n有0门代课已有\r\n有8行的课节不是本校的上课时间或数据超出范围,未导入"));
    ASSERT_EQ(r.view->m_DaikeAdded.GetSize(), 1);
    EXPECT_EQ(r.view->m_DaikeAdded.GetAtByAbsent(0).Timeslice.Code(), 213);

    r.save(boxes);
    EXPECT_EQ(r.storedSlots(), std::vector<int>{213});
    EXPECT_NO_THROW(OpenCourseConnection(r.course.Path()));
}

// Texts are held to what the course keeps as well: a name longer than a stored name (a class's
// name as long as a class's may be) or a
// reason longer than a stored remark is skipped and counted, one at its bound is taken, and
// the saved course opens again.
TEST(DaikeImportRules, RowsWithTextsLongerThanACourseHoldsAreSkipped) {
    MessageBoxRecorder boxes;
    Register r;
    platform::sheet::Worksheet& ws = r.sheet();
    struct Row {
        int column;  // the one text of the row that differs from a plain one
        QString text;
    };
    const Row rows[] = {
        {1, QString(kMaxNameLength, u'赵')},      {1, QString(kMaxNameLength + 1, u'赵')},
        {2, QString(kMaxNameLength + 1, u'王')},  {3, QString(kMaxClassNameLength + 1, u'班')},
        {5, QString(kMaxNameLength + 1, u'语')},  {6, QString(kMaxRemarkLength, u'因')},
        {6, QString(kMaxRemarkLength + 1, u'因')}, {8, QString(kMaxNameLength + 1, u'事')},
    };
    const QString plain[] = {S("赵六"), S("王五"), S("1班"), {}, S("语文"), S("外出培训 "), {}, S("01")};
    int row = 1;
    for (const Row& x : rows) {
        ++row;
        for (int c : {1, 2, 3, 5, 6, 8})
            ws.Cells(row, c).SetValue2(Variant(c == x.column ? x.text : plain[c - 1]));
        ws.Cells(row, 4).SetValue2(213);
        ws.Cells(row, 7).SetValue2(Variant(Day(2024, 3, row).m_dt));
        ws.Cells(row, 9).SetValue2(3);
    }
    r.importSheet(boxes, S("共导入成功2门代课\r\n有0门代课已有\r\n有6行的课节不是本校的上课时间或数据超出范围,未导入"));
    r.save(boxes);
    QStringList stored;
    for (platform::db::Recordset rs(r.course.Db(), S("SELECT MTeacher, Yuanyin FROM Daike")); !rs.IsEOF(); rs.MoveNext())
        stored << VariantToString(rs.GetCollect(S("MTeacher"))) + "/" + VariantToString(rs.GetCollect(S("Yuanyin")));
    stored.sort();
    QStringList expected{QString(kMaxNameLength, u'赵') + S("/外出培训 "), S("赵六/") + QString(kMaxRemarkLength, u'因')};
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_NO_THROW(OpenCourseConnection(r.course.Path()));
}

// The register goes out through 导出/统计 → 可导入数据 and comes back through 导入代课 into the
// course emptied of its substitutions, after a clerk retyped the slots, the weeks and a date
// with full-width digits: every record comes back as it was.
TEST(DaikeImportRules, AnExportRetypedWithFullWidthDigitsComesBackWhole) {
    MessageBoxRecorder boxes;
    tagDAIKE twelfth = Record("王五", "赵六", 213, Day(2024, 3, 5), "02", "生病");
    twelfth.Zhouci = 12;
    Register r({Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"), twelfth});
    const QStringList before = r.storedRecords();
    const QString path = r.dir.filePath(S("代课表.xlsx"));
    CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    std::vector<QString> opened;
    const platform::sheet::DesktopOpenerOverride desktop([&opened](const QString& shown) {
        opened.push_back(shown);
        return true;
    });
    r.click(1181);
    QMenu* menu = r.view->m_ExportMenu;
    ASSERT_TRUE(menu->isVisible());
    QAction* importable = menu->actions().at(2);
    ASSERT_EQ(importable->text(), S("可导入数据"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(importable).center());
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(opened, std::vector<QString>{path});
    ASSERT_TRUE(test_support::RetypeSheet(path, [](int row, int column, const Variant& value) -> std::optional<Variant> {
        if (row == 1)
            return std::nullopt;
        if (column == 4 || column == 9)
            return Variant(test_support::FullWidthNumber(VariantToInt(value)));
        if (column == 7 && VariantToDateTime(value) == Day(2024, 3, 5))
            return Variant(S("２０２４－０３－０５"));
        return std::nullopt;
    }));

    r.course.Db().Execute(S("DELETE FROM Daike"));
    r.reopen();
    r.click(1180);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("共导入成功2门代课\r\n有0门代课已有")});
    r.save(boxes);
    EXPECT_EQ(r.storedRecords(), before);
}
