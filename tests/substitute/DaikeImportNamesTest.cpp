// 导入代课 finds the names a register's rows give among the course's teachers, classes and subjects
// blanks aside, and writes a name found as the course stores it; a name not found (an outside
// substitute's) is kept as the cell holds it, less the blanks at its ends. So the register's own
// export reads back as it was, blanks inside names and all.
#include "ImportingRegister.h"

#include "platform/sheet/HandOver.h"
#include "support/BlankKinds.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace substitute_test;
using platform::Variant;
using test_support::CourseFixture;

namespace {

// A school whose names hold blanks: the teacher 欧阳 修, the class 高一 1班, the subject 信息 技术,
// two teachers whose names differ only by a blank, 王 芳 and 王芳, and two a clerk renamed by a
// blank after their substitutions were stored as 孙霞静 and 胡洋: 孙 霞静 and 胡　洋.
void SchoolWithBlanks(CourseFixture& c) {
    SmallSchool(c);
    c.Teacher(S("005"), S("欧阳 修"), S("01")).Teacher(S("006"), S("王 芳"), S("02")).Teacher(S("007"), S("王芳"), S("02"));
    c.Teacher(S("008"), S("孙 霞静"), S("01")).Teacher(S("009"), S("胡　洋"), S("01"));
    c.Banji(S("00103"), S("高一(3)班"), S("高一 1班"));
    c.Subject(S("003"), S("信息 技术"), 1);
}

tagDAIKE WithNames(tagDAIKE r, const char* banji, const char* subject) {
    r.Banji = S(banji);
    r.Subject = S(subject);
    return r;
}

// The register window open on the school with blanks in its names, holding `stored`; what it
// exports is saved and handed to no program.
struct Register : ImportingRegister {
    std::vector<QString> opened;
    platform::sheet::DesktopOpenerOverride opener{[this](const QString& path) {
        opened.push_back(path);
        return true;
    }};

    explicit Register(const std::vector<tagDAIKE>& stored) {
        SchoolWithBlanks(course);
        for (const tagDAIKE& r : stored)
            StoreDaike(course, r);
        Open(course.Path());
    }
    // 导出/统计 → 可导入数据, saved as `path`.
    void Export(const QString& path) {
        Choose(path);
        view->m_ExportMenu->actions().at(2)->trigger();
    }
};

// A register of three substitutions whose names hold blanks inside, one by an outside substitute.
std::vector<tagDAIKE> BlankedRegister() {
    return {
        WithNames(Record("欧阳 修", "张三", 112, Day(2024, 3, 4), "01", "开会"), "高一 1班", "信息 技术"),
        WithNames(Record("王 芳", "司马 光", 213, Day(2024, 3, 5), "02", "病"), "高一 1班", "语文"),
        WithNames(Record("李四", "王芳", 312, Day(2024, 3, 6), "01", "外出 培训"), "1班", "信息 技术"),
    };
}

}  // namespace

// The register's export read back into the register is already there, every record unchanged;
// read into a course that does not hold it, every record comes back with the same fields.
TEST(DaikeImportNames, AnExportWithBlanksInsideNamesReadsBackUnchanged) {
    QStringList original;
    QString path;
    QTemporaryDir dir;
    {
        Register s(BlankedRegister());
        original = s.Stored();
        ASSERT_EQ(original.size(), 3);
        path = dir.filePath(S("代课表.xlsx"));
        s.Export(path);
        ASSERT_EQ(s.opened, std::vector<QString>{path});
        EXPECT_EQ(s.ImportAndSave(path), std::vector<QString>{S("共导入成功0门代课\r\n有3门代课已有")});
        EXPECT_EQ(s.Stored(), original);
    }
    Register empty({});
    EXPECT_EQ(empty.ImportAndSave(path), std::vector<QString>{S("共导入成功3门代课\r\n有0门代课已有")});
    EXPECT_EQ(empty.Stored(), original);
}

// Rows typed by hand: a name found blanks aside takes the course's name, exactly as stored; a
// name not found keeps the blanks inside it; blanks at the ends of a name go. Of 王 芳 and 王芳,
// each is found by its own name; written with another blank it could be either, so the row is
// left out and the name told.
TEST(DaikeImportNames, NamesAreFoundBlanksAsideAndWrittenAsStored) {
    const QString monday = QString::number(int(Day(2024, 3, 4).m_dt));
    const QString tuesday = QString::number(int(Day(2024, 3, 5).m_dt));
    struct Case {
        const char* what;
        std::vector<Variant> row;
        QString stored;  // none: the row is left out
    };
    const std::vector<Case> cases{
        {"a teacher, class and subject typed without their blanks",
         {S("欧阳修"), S("张三"), S("高一1班"), 112, S("信息技术"), S("开会"), Day(2024, 3, 4).m_dt, S("01"), 3},
         "欧阳 修/张三/高一 1班/信息 技术/112/" + monday + "/01/开会/3"},
        {"names typed with other blanks, inside and at the ends",
         {S("\t张　三 "), S(" 欧阳\u00A0修"), S("高一\u30001班\n"), 112, S("信息\t技术"), S("开会"), Day(2024, 3, 4).m_dt, S("01"), 3},
         "张三/欧阳 修/高一 1班/信息 技术/112/" + monday + "/01/开会/3"},
        {"an outside substitute, a class and a subject the course does not have",
         {S(" 司马　光\t"), S("李四"), S(" 初二 3班 "), 213, S("书 法"), S("病"), Day(2024, 3, 5).m_dt, S("02"), 3},
         "司马　光/李四/初二 3班/书 法/213/" + tuesday + "/02/病/3"},
        {"王 芳 as stored", {S("王 芳"), S("李四"), S("1班"), 214, S("语文"), S("病"), Day(2024, 3, 5).m_dt, S("02"), 3},
         "王 芳/李四/1班/语文/214/" + tuesday + "/02/病/3"},
        {"王芳 as stored, its blanks at the ends aside",
         {S("王芳 "), S("李四"), S("1班"), 221, S("语文"), S("病"), Day(2024, 3, 5).m_dt, S("02"), 3},
         "王芳/李四/1班/语文/221/" + tuesday + "/02/病/3"},
        {"王　芳, either of them", {S("王　芳"), S("李四"), S("1班"), 222, S("语文"), S("病"), Day(2024, 3, 5).m_dt, S("02"), 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Register s({});
        const QString path = s.course.Dir() + S("/代课表.xlsx");
        ASSERT_TRUE(test_support::WriteXlsxRows(
            path, {{S("代课教师"), S("被代教师"), S("班级"), S("课节"), S("科目"), S("原因"), S("代课日期"), S("代课性质"), S("周次")},
                   c.row}));
        const std::vector<QString> said = s.ImportAndSave(path);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(said, std::vector<QString>{S("共导入成功0门代课\r\n有0门代课已有\r\n有1门代课的教师有重名(王　芳),未导入")});
            EXPECT_TRUE(s.Stored().isEmpty());
        } else {
            EXPECT_EQ(said, std::vector<QString>{S("共导入成功1门代课\r\n有0门代课已有")});
            EXPECT_EQ(s.Stored(), QStringList{c.stored});
        }
    }
}

// The register holds 胡洋's substitution for 孙霞静 under the names from before the rename. Its
// own export read back is already there, and 保存 stores nothing twice. A row it does not hold
// still imports, under the teachers' names as stored now; read again, that row and the old
// record are both already there, whichever form of the names each carries.
TEST(DaikeImportNames, AnExportReadsBackAsAlreadyThereAfterItsTeachersWereRenamedByABlank) {
    const QString monday = QString::number(int(Day(2024, 3, 4).m_dt));
    QTemporaryDir dir;
    Register s({Record("孙霞静", "胡洋", 111, Day(2024, 3, 4), "02", "病")});
    const QStringList original = s.Stored();
    ASSERT_EQ(original, QStringList{"胡洋/孙霞静/1班/语文/111/" + monday + "/02/病/3"});
    const QString exported = dir.filePath(S("代课表.xlsx"));
    s.Export(exported);
    EXPECT_EQ(s.ImportAndSave(exported), std::vector<QString>{S("共导入成功0门代课\r\n有1门代课已有")});
    EXPECT_EQ(s.Stored(), original);

    const QString typed = dir.filePath(S("新.xlsx"));
    ASSERT_TRUE(test_support::WriteXlsxRows(
        typed, {{S("代课教师"), S("被代教师"), S("班级"), S("课节"), S("科目"), S("原因"), S("代课日期"), S("代课性质"), S("周次")},
                {S("胡洋"), S("孙霞静"), S("1班"), 111, S("语文"), S("病"), Day(2024, 3, 4).m_dt, S("02"), 3},
                {S("胡洋"), S("孙霞静"), S("1班"), 112, S("语文"), S("病"), Day(2024, 3, 4).m_dt, S("02"), 3}}));
    EXPECT_EQ(s.ImportAndSave(typed), std::vector<QString>{S("共导入成功1门代课\r\n有1门代课已有")});
    const QStringList both{"胡　洋/孙 霞静/1班/语文/112/" + monday + "/02/病/3", original[0]};
    EXPECT_EQ(s.Stored(), both);
    EXPECT_EQ(s.ImportAndSave(typed), std::vector<QString>{S("共导入成功0门代课\r\n有2门代课已有")});
    EXPECT_EQ(s.Stored(), both);
}
