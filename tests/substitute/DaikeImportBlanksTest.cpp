// A substitution register carries the blanks of whoever typed or pasted it: a full-width blank,
// a no-break blank, a tab, a line break, before, inside or after each name, slot, date and week.
// Each is read as what it surrounds, from our own .xlsx and from an .ods shaped as LibreOffice
// writes it: a substitution already in the register is found, the others are stored with the
// course's names of the teachers, classes and subjects they name.
#include "ImportingRegister.h"

#include "StoredZip.h"
#include "support/BlankKinds.h"

#include <gtest/gtest.h>

using namespace substitute_test;
using platform::Variant;
using test_support::BlankCase;

namespace {

using Rows = std::vector<std::vector<Variant>>;

// The register window open on the small school, holding 李四's substitution for 张三 on Monday
// 4 March 2024, slot 112.
struct Register : ImportingRegister {
    Register() {
        SmallSchool(course);
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        Open(course.Path());
    }
};

}  // namespace

TEST(DaikeImportBlanks, NamesSlotsDatesAndWeeksReadPastEveryBlank) {
    const QString monday = QString::number(int(Day(2024, 3, 4).m_dt));
    const QString tuesday = QString::number(int(Day(2024, 3, 5).m_dt));
    const QString wednesday = QString::number(int(Day(2024, 3, 6).m_dt));
    for (const BlankCase& b : test_support::BlankCases()) {
        for (const bool ours : {true, false}) {
            SCOPED_TRACE(std::string(b.what) + (ours ? " in our .xlsx" : " in a LibreOffice-shaped .ods"));
            Register s;
            const Rows rows{
                {S("代课教师"), S("被代教师"), S("班级"), S("课节"), S("科目"), S("原因"), S("代课日期"), S("代课性质"), S("周次")},
                {b.Name(S("李四")), b.Name(S("张三")), b.Name(S("1班")), b.Number(S("112")), b.Name(S("语文")), S("开会"),
                 b.Number(S("2024-03-04")), b.Name(S("01")), b.Number(S("3"))},
                {b.Name(S("赵六")), b.Name(S("王五")), b.Name(S("1班")), b.Number(S("213")), b.Name(S("语文")), S("开会"),
                 Day(2024, 3, 5).m_dt, b.Name(S("01")), b.Number(S("3"))},
                {b.Name(S("张三")), b.Name(S("李四")), b.Name(S("2班")), b.Number(S("３１２")), b.Name(S("数学")), S("病"),
                 b.Number(S("2024-3-6")), b.Name(S("02")), b.Number(S("３"))},
            };
            const QString path = s.course.Dir() + (ours ? S("/代课表.xlsx") : S("/代课表.ods"));
            ASSERT_TRUE(ours ? test_support::WriteXlsxRows(path, rows)
                             : test_support::WriteBytes(path, StoredZip::Ods(test_support::OdsRows(rows))));
            EXPECT_EQ(s.ImportAndSave(path), std::vector<QString>{S("共导入成功2门代课\r\n有1门代课已有")});
            EXPECT_EQ(s.Stored(), (QStringList{"张三/李四/2班/数学/312/" + wednesday + "/02/病/3",
                                               "李四/张三/1班/语文/112/" + monday + "/01/开会/3",
                                               "赵六/王五/1班/语文/213/" + tuesday + "/01/开会/3"}));
        }
    }
}
