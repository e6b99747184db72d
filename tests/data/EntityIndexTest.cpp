/*
 * Tests the entity indexes, which hold each record twice: in an ID array sorted in descending text
 * order, and in a name array sorted in descending name order. Equal keys keep their insertion
 * order in the ID array and reverse it in the name array. Insert, Update, Remove and Load must
 * leave both arrays holding the same records. The indexes are either built by hand or loaded from
 * a course database filled by the fixture, with the Table argument choosing which table a
 * CInfoIndex reads.
 */
#include "data/EntityIndex.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Builds a record whose third field, the short name that later tests read as Jiancheng, is empty.
tagINFO info(const QString& id, const QString& name) { return tagINFO{id, name, {}}; }

// Lists the IDs of an array in its order, so a single comparison checks a whole ordering.
QStringList ids(const std::vector<tagINFO>& v) {
    QStringList out;
    for (const auto& r : v)
        out << r.ID;
    return out;
}

}  // namespace

TEST(EntityIndex, InsertionOrdersOfTheTwoArrays) {
    CInfoIndex t;
    t.Insert(info("002", "B"));
    t.Insert(info("010", "A"));
    t.Insert(info("001", "B"));
    t.Insert(info("002", "C"));
    // IDs come out in descending text order, and a repeated ID keeps its insertion order; GetAt
    // indexes this ID array.
    EXPECT_EQ(ids(t.IDArray()), (QStringList{"010", "002", "002", "001"}));
    EXPECT_EQ(t.GetAt(2).Quancheng, "C") << "a second 002 goes after the first";
    // Names B, A, B: the later B precedes the earlier one.
    EXPECT_EQ(ids(t.NameArray()), (QStringList{"002", "001", "002", "010"}));
    // GetAtByName indexes the name array, where position 1 is the B that belongs to 001.
    EXPECT_EQ(t.GetAtByName(1).ID, "001");
}

TEST(EntityIndex, IdsSortAsText) {
    CGradeIndex t;
    for (const char* id : {"100", "99", "1000"})
        t.Insert(tagGRADEINFO{id, id, {}, 0, 0});
    QStringList order;
    for (const auto& r : t.IDArray())
        order << r.ID;
    // Comparing as text rather than as numbers puts 99 before 1000 before 100 in descending order.
    EXPECT_EQ(order, (QStringList{"99", "1000", "100"}));
}

// A miss returns -1 from the finders, an empty record from the getters for an unknown ID or an
// out-of-range position, and false from the removals, whether the table is empty or not.
TEST(EntityIndex, BoundaryResults) {
    CInfoIndex t;
    EXPECT_EQ(t.FindByID("001"), -1);
    EXPECT_EQ(t.FindFirstByName("x"), -1);
    t.Insert(info("001", "A"));
    EXPECT_EQ(t.FindFirstByName("x"), -1);
    EXPECT_EQ(t.FindLastByName("x"), -1);
    EXPECT_EQ(t.GetAt(1), tagINFO{});
    EXPECT_EQ(t.GetAt(-1), tagINFO{});
    EXPECT_EQ(t.GetByID("002"), tagINFO{});
    EXPECT_FALSE(t.RemoveAt(1));
    EXPECT_FALSE(t.RemoveByID("002"));
}

TEST(EntityIndex, RenameMovesTheNameAndRemovalFindsTheRightTwin) {
    CTeacherIndex t;
    t.Insert(tagTEACHERINFO{"001", "王", {}, {}, {}, 0});
    t.Insert(tagTEACHERINFO{"002", "王", {}, {}, {}, 0});
    t.Insert(tagTEACHERINFO{"003", "李", {}, {}, {}, 0});
    // Update finds the record by its ID and replaces it, so the name array loses 李 and gains 赵 in
    // its sorted place. For a teacher, an ID the index does not hold is refused and nothing is
    // added.
    EXPECT_TRUE(t.Update(tagTEACHERINFO{"003", "赵", {}, {}, {}, 0}));
    EXPECT_EQ(t.FindByName("李"), -1);
    EXPECT_GE(t.FindByName("赵"), 0);
    EXPECT_FALSE(t.Update(tagTEACHERINFO{"009", "x", {}, {}, {}, 0}));
    EXPECT_EQ(t.GetSize(), 3);

    // Same name, different IDs: removing 001 takes 001's twin, not merely the first 王.
    EXPECT_TRUE(t.RemoveByID("001"));
    // After the removal exactly one 王 must remain in the name array, so its first and last
    // positions coincide, and the two arrays stay the same length.
    const int first = t.FindFirstByName("王");
    ASSERT_GE(first, 0);
    EXPECT_EQ(first, t.FindLastByName("王"));
    EXPECT_EQ(t.GetAtByName(first).ID, "002");
    EXPECT_EQ(t.IDArray().size(), t.NameArray().size());
}

TEST(EntityIndex, SubjectUpdateAddsAnAbsentRecord) {
    CSubjectIndex t;
    // Unlike the teacher index, the subject index inserts a record whose ID it lacks, and a second
    // Update replaces that record in place.
    EXPECT_TRUE(t.Update(tagSUBJECTINFO{"005", "语文", {}, 1}));
    EXPECT_EQ(t.GetSize(), 1);
    EXPECT_TRUE(t.Update(tagSUBJECTINFO{"005", "数学", {}, 1}));
    EXPECT_EQ(t.GetSize(), 1);
    EXPECT_EQ(t.GetByID("005").Quancheng, "数学");
}

TEST(EntityIndex, BulkLoadEqualsSuccessiveInserts) {
    std::vector<tagINFO> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back(info(QString::number(i % 7), QString::number(i % 5) + QString::number(i)));
    for (int i = 0; i < 300; ++i)
        rows.push_back(info(QString::number(i % 3), QString::number(i % 4)));
    CInfoIndex inserted, loaded;
    for (const auto& r : rows)
        inserted.Insert(r);
    loaded.Insert(rows[0]);  // loading onto a table that already holds rows
    loaded.Load(std::vector<tagINFO>(rows.begin() + 1, rows.end()));
    // Both orders must match the insert path exactly, including how the many repeated IDs and
    // names are placed among each other.
    EXPECT_EQ(loaded.IDArray(), inserted.IDArray());
    EXPECT_EQ(loaded.NameArray(), inserted.NameArray());
}

TEST(EntityIndex, LoadsEachEntityTable) {
    test_support::CourseFixture course;
    course.Grade("002", "高二", 8, 5)
        .Grade("001", "高一", 10, 6)
        .Banji("00101", "高一(1)班", "1班")
        .Banji("00102", "高一(2)班")
        .Jiaoyanzu("01", "语文组")
        .Row("QingjiaXingzhi", {{"ID", "03"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}})
        .Subject("003", "英语", 1, "英")
        .Subject("009", "早读", 3)
        .Teacher("005", "王老师", "01", "001", 12);

    CGradeIndex grades;
    grades.Load(course.Db());
    // Grades sort 002 before 001, so position 1 holds 001; the expected record has 高一 in both name
    // fields.
    EXPECT_EQ(grades.GetAt(1), (tagGRADEINFO{"001", "高一", "高一", 10, 6}));
    EXPECT_EQ(grades.GetByID("002").Banjishu, 8);

    CInfoIndex classes, groups, leaves;
    // One CInfoIndex type serves the class, teaching-group and leave tables, and the Table
    // argument chooses among them.
    classes.Load(course.Db(), CInfoIndex::Table::BanjiInfo);
    groups.Load(course.Db(), CInfoIndex::Table::JiaoyanzuInfo);
    leaves.Load(course.Db(), CInfoIndex::Table::QingjiaXingzhi);
    EXPECT_EQ(ids(classes.IDArray()), (QStringList{"00102", "00101"}));
    EXPECT_EQ(classes.GetByID("00101").Jiancheng, "1班");
    EXPECT_EQ(groups.GetByName("语文组").ID, "01");
    EXPECT_EQ(leaves.GetByID("03"), (tagINFO{"03", "病假", "病"}));

    CSubjectIndex subjects;
    subjects.Load(course.Db());
    EXPECT_EQ(subjects.GetByID("003"), (tagSUBJECTINFO{"003", "英语", "英", 1}));
    EXPECT_EQ(subjects.GetByID("009").Type, 3);

    CTeacherIndex teachers;
    teachers.Load(course.Db());
    EXPECT_EQ(teachers.GetByName("王老师"), (tagTEACHERINFO{"005", "王老师", "王老师", "01", "001", 12}));
}

TEST(EntityIndex, RemovalTakesTheTwinWhenIdAndNameRepeat) {
    // Two records alike in ID and name: the name array must lose the removed record itself.
    CInfoIndex t;
    t.Insert(tagINFO{"001", "A", "x"});
    t.Insert(tagINFO{"001", "A", "y"});
    // Position 0 of the ID array is the record inserted first, x. In the name array the later y
    // comes first, so the removal must match the record itself and not merely the first equal
    // name.
    ASSERT_TRUE(t.RemoveAt(0));
    ASSERT_EQ(t.GetSize(), 1);
    EXPECT_EQ(t.IDArray(), t.NameArray());
    EXPECT_EQ(t.GetAt(0).Jiancheng, "y");
}
