// A grade or teacher selection sheet carries the blanks of whoever typed or pasted it: a
// full-width blank, a no-break blank, a tab, a line break, before, inside or after each label,
// name and number (a subject header ending in a full-width blank, a class label followed by a
// line break). Each is read as what it surrounds, from our own .xlsx and from an .ods shaped as
// LibreOffice writes it, and every assignment of the sheet is stored.
#include "SelectionFixture.h"

#include "StoredZip.h"
#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "shell/CCourseFileDlg.h"
#include "support/BlankKinds.h"
#include "support/MessageBoxRecorder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace selection_test;
using platform::Variant;
using test_support::BlankCase;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

using Rows = std::vector<std::vector<Variant>>;

// A header or row label, the blank put into its name and into its ID.
Variant Label(const BlankCase& b, const char* name, const char* id) {
    return Variant(b.Name(S(name)) + "\r\n" + b.Name(S(id)));
}

QStringList Stored(CourseFixture& course, const char* select) {
    QStringList out;
    for (platform::db::Recordset rs(course.Db(), S(select)); !rs.IsEOF(); rs.MoveNext())
        out << VariantToString(rs.GetCollect("t"));
    return out;
}

// For every blank case and both producers: the rows written, the import button clicked with
// the file chosen and then the save button; what the dialog said.
template <class Dlg>
void ForEveryBlank(int importButton, int saveButton, const std::function<void(CourseFixture&)>& school,
                   const std::function<Rows(const BlankCase&)>& rows, const QString& summary,
                   const char* select, const QStringList& stored) {
    for (const BlankCase& b : test_support::BlankCases()) {
        for (const bool ours : {true, false}) {
            SCOPED_TRACE(std::string(b.what) + (ours ? " in our .xlsx" : " in a LibreOffice-shaped .ods"));
            CourseFixture course;
            school(course);
            const QString path = course.Dir() + (ours ? "/选课.xlsx" : "/选课.ods");
            ASSERT_TRUE(ours ? test_support::WriteXlsxRows(path, rows(b))
                             : test_support::WriteBytes(path, StoredZip::Ods(test_support::OdsRows(rows(b)))));
            const CCourseFileDlg::Chooser previous =
                CCourseFileDlg::SetTestChooser([&path](const CCourseFileDlg&) { return std::optional<QString>(path); });
            {
                Dlg dlg(&course.Db());
                dlg.Create();
                dlg.show();
                MessageBoxRecorder boxes;
                QTest::mouseClick(dlg.template Item<QPushButton>(importButton), Qt::LeftButton);
                EXPECT_EQ(boxes.Texts(), std::vector<QString>{summary});
                QTest::mouseClick(dlg.template Item<QPushButton>(saveButton), Qt::LeftButton);
            }
            CCourseFileDlg::SetTestChooser(previous);
            EXPECT_EQ(Stored(course, select), stored);
        }
    }
}

}  // namespace

TEST(SelectionImportBlanks, GradeSelectionLabelsAndPeriodsReadPastEveryBlank) {
    ForEveryBlank<CGradeSubjectDlg>(
        1015, 1051, SmallSchool,
        [](const BlankCase& b) {
            return Rows{{Variant(), Label(b, "语文", "001"), Label(b, "数学", "002")},
                        {Label(b, "高一", "001"), b.Number("5"), b.Number("4")},
                        {Label(b, "高二", "002"), b.Number("６"), Variant()}};
        },
        S("共导入成功3门任课\r\n有0门任课已有"),
        "SELECT GradeID || '/' || SubjectID || '=' || Num AS t FROM GradeSubject ORDER BY 1",
        {"001/001=5", "001/002=4", "002/001=6"});
}

TEST(SelectionImportBlanks, TeacherSelectionLabelsNamesAndPeriodsReadPastEveryBlank) {
    ForEveryBlank<CTeacherSubjectDlg>(
        1092, 1038,
        [](CourseFixture& course) {
            SmallSchool(course);
            course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 4);
        },
        [](const BlankCase& b) {
            return Rows{{Variant(), Label(b, "语文", "001"), S("节数"), Label(b, "数学", "002"), S("节数")},
                        {Label(b, "高一(1)班", "00101"), b.Name(S("张老师")), b.Number("5"), b.Name(S("李老师")), b.Number("4")},
                        {Label(b, "高一(2)班", "00102"), b.Name(S("王老师")), b.Number("５")}};
        },
        S("共导入成功3门任课\r\n有0门任课已有"),
        "SELECT TeacherID || '/' || SubjectID || '/' || BanjiID || '=' || Num AS t FROM TeacherSubject ORDER BY 1",
        {"001/001/00101=5", "002/002/00101=4", "003/001/00102=5"});
}
