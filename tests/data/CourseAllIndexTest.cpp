/*
 * Tests CCourseAllIndex, which keeps lessons in three orders at once. One is by ID, descending as
 * text, with a new lesson placed after equal IDs. The others are by class, then slot, then
 * subject, and by teacher, then slot. Every insert and removal must change all three orders
 * together, so the tests check lookups and counts in each order, removal of exactly one lesson
 * among look-alikes, and copies that answer alike yet stay separate. They also check that bulk
 * Load matches successive Insert calls. Two randomized tests compare the orders with plain
 * reference arrays step by step, and three tests check the bulk database reader against the
 * general row reader.
 */
#include "data/CourseAllIndex.h"
#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "platform/db/DbError.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using test_support::MakeLesson;

namespace {

// Lists the IDs of one lesson order, so whole orders compare as one string list.
QStringList ids(const std::vector<tagCOURSEALL>& v) {
    QStringList out;
    for (const auto& r : v)
        out << r.ID;
    return out;
}

// Shortens SplitTimeslice, which turns a slot code into the tagTIMESLICE the index keys on.
tagTIMESLICE slot(int code) { return SplitTimeslice(code); }

// Every query a user of the index asks, to compare two indexes answer for answer.
void ExpectSameAnswers(const CCourseAllIndex& a, const CCourseAllIndex& b) {
    // Comparing the three orders element by element also compares tie order among equal keys, not
    // just the set of lessons held.
    EXPECT_EQ(a.ByID(), b.ByID());
    EXPECT_EQ(a.ByBanjiID(), b.ByBanjiID());
    EXPECT_EQ(a.ByTeacherID(), b.ByTeacherID());
    EXPECT_EQ(a.GetCount(), b.GetCount());
}

}  // namespace

TEST(CourseAllIndex, EmptyIndexAnswersNothing) {
    const CCourseAllIndex index;
    const tagTIMESLICE s = slot(113);
    EXPECT_EQ(index.GetCount(), 0);
    EXPECT_EQ(index.FindByID("0001"), -1);
    EXPECT_FALSE(index.ContainsID("0001"));
    EXPECT_EQ(index.FindFirstByBanjiID("00101"), -1);
    EXPECT_EQ(index.FindLastByBanjiID("00101"), -1);
    EXPECT_EQ(index.FindFirstByTeacherID("001"), -1);
    EXPECT_EQ(index.FindLastByTeacherID("001"), -1);
    EXPECT_EQ(index.FindFirstByBanjiIDAndTimeslice("00101", s), -1);
    EXPECT_EQ(index.FindLastByBanjiIDAndTimeslice("00101", s), -1);
    EXPECT_EQ(index.FindFirstByTeacherIDAndTimeslice("001", s), -1);
    EXPECT_EQ(index.FindLastByTeacherIDAndTimeslice("001", s), -1);
    EXPECT_EQ(index.FindRecordByBanjiID(MakeLesson("0001", "00101", "001", "001", 113)), -1);
    EXPECT_EQ(index.FindRecordByTeacherID(MakeLesson("0001", "00101", "001", "001", 113)), -1);
    EXPECT_EQ(index.CountByBanjiID("00101"), 0);
    EXPECT_EQ(index.CountByTeacherID("001"), 0);
    EXPECT_FALSE(index.HasBanjiLessonAt("00101", s));
    EXPECT_FALSE(index.HasBanjiSubjectAt("00101", "001", s));
    EXPECT_FALSE(index.HasTeacherLessonAt("001", s));
    // The empty teacher is a key like any other; on an empty index it still finds nothing.
    EXPECT_FALSE(index.HasTeacherLessonAt("", s));
    EXPECT_EQ(index.GetAt(0), tagCOURSEALL{});
    EXPECT_EQ(index.GetAtByBanjiID(0), tagCOURSEALL{});
    EXPECT_EQ(index.GetAtByTeacherID(0), tagCOURSEALL{});
}

TEST(CourseAllIndex, CopiesOutsideTheRangeAreEmptyLessons) {
    CCourseAllIndex index;
    index.Insert(MakeLesson("0001", "00101", "001", "001", 113));
    index.Insert(MakeLesson("0002", "00102", "001", "002", 114));
    // -1 and every position from the count upward give a default lesson in each of the three
    // orders.
    for (int i : {-1, 2, 100}) {
        EXPECT_EQ(index.GetAt(i), tagCOURSEALL{}) << i;
        EXPECT_EQ(index.GetAtByBanjiID(i), tagCOURSEALL{}) << i;
        EXPECT_EQ(index.GetAtByTeacherID(i), tagCOURSEALL{}) << i;
    }
    // In descending ID order, 0002 sits at 0 and 0001 at 1.
    EXPECT_EQ(index.GetAt(1).ID, "0001");
}

TEST(CourseAllIndex, IdOrderIsDescendingTextAndEqualIdsFollow) {
    CCourseAllIndex index;
    // Here the three inserts return 1, 2 and 3, the count after each.
    EXPECT_EQ(index.Insert(MakeLesson("00005", "00101", "001", "001", 111)), 1);
    EXPECT_EQ(index.Insert(MakeLesson("00012", "00101", "001", "001", 112)), 2);
    EXPECT_EQ(index.Insert(MakeLesson("0007", "00101", "001", "001", 113)), 3);
    // As text, 0007 beats 00012 at the fourth character, 7 against 1, and 00012 beats 00005 there,
    // 1 against 0.
    EXPECT_EQ(ids(index.ByID()), (QStringList{"0007", "00012", "00005"}));
    // A four-digit ID is greater than a five-digit one: element 0 holds the greatest as text.
    EXPECT_EQ(index.GetAt(0).ID, "0007");

    index.Insert(MakeLesson("00012", "00102", "002", "002", 121));
    EXPECT_EQ(index.GetAt(1).BanjiID, "00101");
    EXPECT_EQ(index.GetAt(2).BanjiID, "00102") << "a second 00012 goes after the first";
}

TEST(CourseAllIndex, ClassOrderBySlotThenSubject) {
    CCourseAllIndex index;
    index.Insert(MakeLesson("0001", "00101", "002", "001", 113));
    index.Insert(MakeLesson("0002", "00101", "003", "002", 101));
    index.Insert(MakeLesson("0003", "00101", "001", "003", 113));
    index.Insert(MakeLesson("0004", "00102", "001", "003", 101));
    index.Insert(MakeLesson("0005", "00100", "001", "004", 301));

    // Class 00100 comes first. Within 00101, slot 101 comes before 113, and at 113 subject 001
    // (0003) comes before 002 (0001). Class 00102 comes last.
    EXPECT_EQ(ids(index.ByBanjiID()), (QStringList{"0005", "0002", "0003", "0001", "0004"}));
    const tagTIMESLICE s113 = slot(113);
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // FindRecordByBanjiID matches the whole lesson, so the case with a changed teacher finds
    // nothing.
    const Case cases[] = {
        {"first of class", index.FindFirstByBanjiID("00101"), 1},
        {"last of class", index.FindLastByBanjiID("00101"), 3},
        {"first at 113: subject 001", index.FindFirstByBanjiIDAndTimeslice("00101", s113), 2},
        {"last at 113: subject 002", index.FindLastByBanjiIDAndTimeslice("00101", s113), 3},
        {"class without the slot", index.FindFirstByBanjiIDAndTimeslice("00102", s113), -1},
        {"absent class", index.FindLastByBanjiIDAndTimeslice("00103", s113), -1},
        {"count", index.CountByBanjiID("00101"), 3},
        {"count of absent", index.CountByBanjiID("001"), 0},
        {"record", index.FindRecordByBanjiID(MakeLesson("0001", "00101", "002", "001", 113)), 3},
        {"record with another teacher", index.FindRecordByBanjiID(MakeLesson("0001", "00101", "002", "009", 113)),
         -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    EXPECT_TRUE(index.HasBanjiSubjectAt("00101", "002", s113));
    EXPECT_TRUE(index.HasBanjiSubjectAt("00101", "001", s113));
    EXPECT_FALSE(index.HasBanjiSubjectAt("00101", "003", s113));
    EXPECT_TRUE(index.HasBanjiSubjectAt("00101", "003", slot(101)));
    EXPECT_FALSE(index.HasBanjiSubjectAt("00102", "002", s113));
}

TEST(CourseAllIndex, TeacherOrderAndClashTest) {
    CCourseAllIndex index;
    index.Insert(MakeLesson("0001", "00101", "001", "007", 205));
    index.Insert(MakeLesson("0002", "00102", "001", "007", 101));
    index.Insert(MakeLesson("0003", "00101", "009", "", 301, 4));
    index.Insert(MakeLesson("0004", "00103", "002", "005", 205));

    // Lessons without a teacher form the first run.
    EXPECT_EQ(ids(index.ByTeacherID()), (QStringList{"0003", "0004", "0002", "0001"}));
    struct Case {
        const char* teacher;
        int code;
        bool expected;
    };
    // An empty teacher clashes only at slot 301, where the teacherless lesson sits. An unknown
    // teacher or an unused slot gives false.
    const Case cases[] = {
        {"007", 205, true}, {"007", 201, false}, {"007", 101, true}, {"005", 101, false},
        {"", 301, true},    {"", 205, false},    {"008", 205, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.HasTeacherLessonAt(c.teacher, slot(c.code)), c.expected) << c.teacher << " " << c.code;

    EXPECT_EQ(index.FindFirstByTeacherID("007"), 2);
    EXPECT_EQ(index.FindLastByTeacherID("007"), 3);
    EXPECT_EQ(index.CountByTeacherID("007"), 2);
    // Teacher 007 has only one lesson at 205, at position 3, so first and last agree.
    EXPECT_EQ(index.FindFirstByTeacherIDAndTimeslice("007", slot(205)), 3);
    EXPECT_EQ(index.FindLastByTeacherIDAndTimeslice("007", slot(205)), 3);
    EXPECT_EQ(index.FindRecordByTeacherID(MakeLesson("0001", "00101", "001", "007", 205)), 3);
    // Same ID, teacher and slot but another class gives no match.
    EXPECT_EQ(index.FindRecordByTeacherID(MakeLesson("0001", "00102", "001", "007", 205)), -1);
}

TEST(CourseAllIndex, OddEvenRowsCountAndLeaveOneByOne) {
    CCourseAllIndex index;
    index.Insert(MakeLesson("0010", "00101", "004", "003", 122, 3, {}, "001", 1));
    index.Insert(MakeLesson("0011", "00101", "005", "006", 122, 3, {}, "001", 2));
    EXPECT_TRUE(index.HasBanjiLessonAt("00101", slot(122)));
    // The two lessons at class 00101 and slot 122 take adjacent positions in the class order.
    EXPECT_EQ(index.FindLastByBanjiIDAndTimeslice("00101", slot(122)) -
                  index.FindFirstByBanjiIDAndTimeslice("00101", slot(122)),
              1);

    // Removing 0010 takes its lesson out of every order. The class keeps 0011 at 122, teacher 003
    // is then free there, and teacher 006 is not.
    EXPECT_TRUE(index.RemoveByID("0010"));
    EXPECT_EQ(index.GetCount(), 1);
    EXPECT_TRUE(index.HasBanjiLessonAt("00101", slot(122)));
    EXPECT_FALSE(index.HasTeacherLessonAt("003", slot(122)));
    EXPECT_TRUE(index.HasTeacherLessonAt("006", slot(122)));

    // A second removal of the same ID, or removal of an absent one, returns false and changes
    // nothing.
    EXPECT_FALSE(index.RemoveByID("0010"));
    EXPECT_FALSE(index.RemoveByID("9999"));
    EXPECT_EQ(index.GetCount(), 1);
    EXPECT_EQ(index.ByBanjiID().size(), 1u);
    EXPECT_EQ(index.ByTeacherID().size(), 1u);
}

TEST(CourseAllIndex, RemovalTakesOneLessonOfASharedIdWithItsOwnTwins) {
    // Rows alike in class, slot, teacher, subject and ID but not in type: the twins removed
    // must be the removed row's own, or the three orders would stop holding the same lessons.
    CCourseAllIndex index;
    index.Insert(MakeLesson("0005", "00101", "001", "002", 111, 1));
    index.Insert(MakeLesson("0005", "00101", "001", "002", 111, 2, "003"));
    index.Insert(MakeLesson("0006", "00102", "001", "002", 112, 1));

    // met is the one of the two 0005 lessons that FindByID reaches, and RemoveByID must remove
    // that same one.
    const tagCOURSEALL met = index.GetAt(index.FindByID("0005"));
    ASSERT_TRUE(index.RemoveByID("0005"));
    EXPECT_EQ(index.GetCount(), 2);
    EXPECT_TRUE(index.ContainsID("0005"));
    // Sorting by ID and Type puts each order's lessons into one sequence, so the comparisons test
    // the sets held, not their orders.
    auto sorted = [](std::vector<tagCOURSEALL> v) {
        std::sort(v.begin(), v.end(), [](const tagCOURSEALL& a, const tagCOURSEALL& b) {
            return std::tie(a.ID, a.Type) < std::tie(b.ID, b.Type);
        });
        return v;
    };
    EXPECT_EQ(sorted(index.ByBanjiID()), sorted(index.ByID()));
    EXPECT_EQ(sorted(index.ByTeacherID()), sorted(index.ByID()));
    for (const tagCOURSEALL& r : index.ByID())
        EXPECT_FALSE(r == met);
}

TEST(CourseAllIndex, CopyAnswersAlikeAndStaysApart) {
    CCourseAllIndex original;
    original.Insert(MakeLesson("0001", "00101", "001", "001", 113));
    original.Insert(MakeLesson("0002", "00101", "002", "002", 114));
    CCourseAllIndex copy;
    copy.Insert(MakeLesson("0100", "00109", "009", "009", 511));
    // Assignment replaces the copy's lesson 0100 entirely, as ExpectSameAnswers confirms.
    copy = original;
    ExpectSameAnswers(copy, original);
    EXPECT_TRUE(copy.HasTeacherLessonAt("002", slot(114)));

    copy.RemoveByID("0002");
    copy.Insert(MakeLesson("0003", "00102", "003", "003", 115));
    // Changes to the copy leave the original's count, clash answers and IDs as they were.
    EXPECT_EQ(original.GetCount(), 2);
    EXPECT_TRUE(original.HasTeacherLessonAt("002", slot(114)));
    EXPECT_FALSE(original.ContainsID("0003"));

    // RemoveAll empties every order, so class lookups give -1.
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.FindFirstByBanjiID("00101"), -1);
}

TEST(CourseAllIndex, BulkLoadGivesTheArraysOfSuccessiveInserts) {
    // Few classes, teachers, subjects, slots and IDs: many lessons share every key.
    std::mt19937 random(20261214);
    // pick(n) yields 0 to n - 1 from the seeded generator.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<tagCOURSEALL> lessons;
    for (int i = 0; i < 600; ++i) {
        // The slot code combines three picks; picks 1, 0 and 1 give 200 + 0 + 2 = 202. The teacher
        // is empty when pick(5) gives 0, one time in five.
        tagCOURSEALL c = MakeLesson(QString::asprintf("%04d", pick(40)), QString::asprintf("0010%d", pick(3)),
                                    QString::asprintf("00%d", pick(3)), pick(5) ? QString::asprintf("00%d", pick(3)) : QString(),
                                    100 * (1 + pick(2)) + 10 * pick(2) + 1 + pick(2), 1 + pick(4));
        c.HebanID = QString::number(i);  // tells otherwise equal lessons apart
        lessons.push_back(c);
    }
    CCourseAllIndex inserted;
    for (const tagCOURSEALL& c : lessons)
        inserted.Insert(c);

    CCourseAllIndex loaded;
    // Loading into an empty index must give the same orders, tie order included, as the 600
    // inserts.
    loaded.Load(lessons);
    ExpectSameAnswers(loaded, inserted);

    // Loading into an index that already holds lessons counts them as inserted earlier.
    CCourseAllIndex half;
    for (size_t i = 0; i < lessons.size() / 2; ++i)
        half.Insert(lessons[i]);
    // The second half, loaded on top of 300 inserted lessons, must end in the same state as the
    // full insert sequence.
    half.Load(std::vector<tagCOURSEALL>(lessons.begin() + lessons.size() / 2, lessons.end()));
    ExpectSameAnswers(half, inserted);
}

TEST(CourseAllIndex, LoadsTheLessonTable) {
    test_support::CourseFixture course;
    course.Lesson(MakeLesson("0001", "00101", "001", "003", 113))
        .Lesson(MakeLesson("0002", "00101", "002", "", 101, 4))
        .Lesson(MakeLesson("0003", "00102", "004", "005", 122, 3, {}, "002", 2))
        .Lesson(MakeLesson("0004", "00102", "006", "007", 211, 2, "001"));

    CCourseAllIndex index;
    // Load reads the lesson table of the course database.
    index.Load(course.Db());
    EXPECT_EQ(index.GetCount(), 4);
    // The by-ID order comes back descending, whatever order the rows were written in.
    EXPECT_EQ(ids(index.ByID()), (QStringList{"0004", "0003", "0002", "0001"}));
    // Every field written reads back unchanged, including those set by the later MakeLesson
    // arguments.
    EXPECT_EQ(index.GetAt(1), MakeLesson("0003", "00102", "004", "005", 122, 3, {}, "002", 2));
    EXPECT_EQ(index.GetAt(0), MakeLesson("0004", "00102", "006", "007", 211, 2, "001"));
    // The teacherless lesson 0002 at slot 101 counts as a clash for the empty teacher.
    EXPECT_TRUE(index.HasTeacherLessonAt("", slot(101)));
    EXPECT_TRUE(index.HasBanjiSubjectAt("00101", "001", slot(113)));
}

// The bulk reader steps through the rows itself; every field, however it is stored, must read
// as the general row reader reads it.
TEST(CourseAllIndex, BulkReaderReadsOddlyStoredFieldsLikeTheRowReader) {
    test_support::CourseFixture course;
    course.Lesson(MakeLesson("0001", "00101", "001", "003", 113));
    // The rows store fields as integers, reals, blobs and NULLs, a non-numeric slot text and
    // integers beyond 32 bits, so the readers' conversions are exercised.
    const char* rows[] = {
        "(42, '00101', X'3030', NULL, NULL, '', '101', 1.5, 'abc')",
        "('0003', '班级', '001', '003', 'H1', 'D1', 5000000000, NULL, 2.5)",
        "('0004', NULL, '001', '007', NULL, NULL, 'x12', -2147483649, 3)",
        "(1.25, '00102', '', '', '', '', 213, '7', X'01')",
    };
    for (const char* values : rows)
        course.Db().Execute(QStringLiteral("INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, "
                                           "DanshuangID, Timeslice, DS, Type) VALUES ") +
                            QString::fromUtf8(values));

    // stepped comes from the bulk reader and general from ReadRows calling ReadCourseAll per row;
    // they must agree field for field.
    const std::vector<tagCOURSEALL> stepped = data::ReadCourseAllRows(course.Db());
    const std::vector<tagCOURSEALL> general =
        data::ReadRows<tagCOURSEALL>(course.Db(), QStringLiteral("CourseAll"), data::ReadCourseAll);
    // Five rows: the fixture lesson plus the four inserted ones.
    ASSERT_EQ(stepped.size(), 5u);
    EXPECT_EQ(stepped, general);
    // Row 1 is the first inserted row. Integer 42 reads as text 42, the blob reads as [BLOB] and
    // the text 101 as slot code 101.
    EXPECT_EQ(stepped[1].ID, "42");
    EXPECT_EQ(stepped[1].SubjectID, "[BLOB]");
    EXPECT_EQ(stepped[1].Timeslice.Code(), 101);
}

// Classes, teachers and subjects repeat from lesson to lesson: the bulk reader converts each
// distinct value once and every lesson holding it shares that string.
TEST(CourseAllIndex, BulkReaderSharesRepeatedTexts) {
    test_support::CourseFixture course;
    course.Lesson(MakeLesson("0001", "00101", "语文", "张三", 111))
        .Lesson(MakeLesson("0002", "00101", "数学", "李四", 112))
        .Lesson(MakeLesson("0003", "00102", "语文", "张三", 113))
        .Lesson(MakeLesson("0004", "00102", "语文", "", 114));
    const std::vector<tagCOURSEALL> read = data::ReadCourseAllRows(course.Db());
    ASSERT_EQ(read.size(), 4u);
    // Two QStrings share storage exactly when their data pointers are equal.
    const auto shared = [](const QString& a, const QString& b) { return a.constData() == b.constData(); };
    EXPECT_TRUE(shared(read[0].BanjiID, read[1].BanjiID));
    EXPECT_TRUE(shared(read[0].SubjectID, read[2].SubjectID));
    EXPECT_TRUE(shared(read[0].TeacherID, read[2].TeacherID));
    // Class values 00101 and 00102 differ, so their strings are separate.
    EXPECT_FALSE(shared(read[0].BanjiID, read[2].BanjiID));
    EXPECT_EQ(read, data::ReadRows<tagCOURSEALL>(course.Db(), QStringLiteral("CourseAll"), data::ReadCourseAll));
    // A shared string changes for one lesson only.
    std::vector<tagCOURSEALL> copy = read;
    // Appending detaches copy[0]'s string under Qt's implicit sharing, so lesson 2's subject keeps
    // its old value.
    copy[0].SubjectID += u'二';
    EXPECT_EQ(copy[2].SubjectID, QStringLiteral("语文"));
    EXPECT_EQ(copy[0].SubjectID, QStringLiteral("语文二"));
}

TEST(CourseAllIndex, BulkReaderNamesAMissingColumn) {
    test_support::CourseFixture course;
    // Dropping DS leaves the table without a column that the bulk reader needs.
    course.Db().Execute(QStringLiteral("ALTER TABLE CourseAll DROP COLUMN DS"));
    try {
        (void)data::ReadCourseAllRows(course.Db());
        FAIL() << "no error for a missing column";
    } catch (const platform::db::DbError& e) {
        // The error description must name the missing column in lower case.
        EXPECT_TRUE(e.Description().contains(QStringLiteral("ds"))) << e.Description().toStdString();
    }
}

TEST(CourseAllIndex, IdOrderAndSearchStayThoseOfTheDescendingArray) {
    // The by-ID order is kept back to front; what it shows must be the descending array with
    // a new lesson after equal IDs, and FindByID must meet the same one of equal IDs as the
    // classic halving search over that array. Many equal IDs, inserts and removals mixed.
    std::mt19937 random(11);
    CCourseAllIndex index;
    std::vector<tagCOURSEALL> reference;  // descending ID, a new lesson after the equal ones
    // Halving search over the descending reference. CompareText is negated so that smaller text
    // counts as later. It returns the first hit met at a midpoint, not necessarily the first of
    // the equal IDs.
    const auto find = [&](const QString& id) {
        int low = 0, high = int(reference.size()) - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int c = -data::CompareText(id, reference[size_t(middle)].ID);
            if (c == 0)
                return middle;
            if (c < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    };
    for (int step = 0; step < 400; ++step) {
        // Twelve IDs, 00000 to 00011, over 400 steps give long runs of equal IDs.
        const QString id = QString::asprintf("%05d", int(random() % 12));
        // Two steps in three insert and one in three removes.
        if (random() % 3 != 0) {
            const tagCOURSEALL lesson = MakeLesson(id, "00101", QString::number(step), "002", 111, 1);
            index.Insert(lesson);
            // The new lesson goes before the first reference entry whose ID is smaller, which
            // places it after all equal ones.
            auto at = std::find_if(reference.begin(), reference.end(),
                                   [&](const tagCOURSEALL& r) { return data::CompareText(r.ID, id) < 0; });
            reference.insert(at, lesson);
        } else {
            const int at = find(id);
            // FindByID must meet the same one of the equal IDs as the reference search. RemoveByID
            // must remove that lesson and report whether the ID was present.
            ASSERT_EQ(index.FindByID(id), at) << qPrintable(id);
            EXPECT_EQ(index.RemoveByID(id), at >= 0);
            if (at >= 0)
                reference.erase(reference.begin() + at);
        }
        // The whole by-ID order is compared after every step.
        ASSERT_EQ(index.ByID().ToVector(), reference) << "step " << step;
    }
    for (int i = 0; i < int(reference.size()); ++i) {
        EXPECT_EQ(index.GetAt(i), reference[size_t(i)]);
        EXPECT_EQ(index.ByID()[size_t(i)], reference[size_t(i)]);
        // rbegin must walk the same order back to front.
        EXPECT_EQ(index.ByID().rbegin()[i], reference[reference.size() - 1 - size_t(i)]);
    }
}

TEST(CourseAllIndex, ClassAndTeacherOrdersStayThoseOfThePlainArrays) {
    // The class and teacher orders are kept in blocks; what they show and every position the
    // index gives out must be those of one plain array with the same order and tie rule, through
    // enough inserts and removals to split blocks, join them and empty them. Few classes,
    // teachers, slots and subjects: long runs of equal keys across blocks.
    using Plain = data::SortedArray<tagCOURSEALL, data::CourseByBanji, data::Direction::Ascending, data::Ties::BeforeEqual>;
    using PlainTeacher =
        data::SortedArray<tagCOURSEALL, data::CourseByTeacher, data::Direction::Ascending, data::Ties::BeforeEqual>;
    std::mt19937 random(20261214);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    CCourseAllIndex index;
    Plain byClass;
    PlainTeacher byTeacher;
    int next = 0;
    // expectSame compares whole orders and samples every seventh position. It also checks run
    // bounds, counts and slot lookups for four classes and four teachers against the references.
    const auto expectSame = [&](int step) {
        ASSERT_EQ(index.ByBanjiID().ToVector(), byClass.Items()) << "step " << step;
        ASSERT_EQ(index.ByTeacherID().ToVector(), byTeacher.Items()) << "step " << step;
        for (int i = 0; i < byClass.GetSize(); i += 7) {
            ASSERT_EQ(index.GetAtByBanjiID(i), byClass[i]);
            ASSERT_EQ(index.GetAtByTeacherID(i), byTeacher[i]);
        }
        for (int c = 0; c < 4; ++c) {
            const QString banji = QString::asprintf("0010%d", c), teacher = QString::asprintf("00%d", c);
            const auto classProbe = data::KeyProbe<&tagCOURSEALL::BanjiID>(banji);
            const auto teacherProbe = data::KeyProbe<&tagCOURSEALL::TeacherID>(teacher);
            EXPECT_EQ(index.FindFirstByBanjiID(banji), byClass.FindFirst(classProbe));
            EXPECT_EQ(index.FindLastByBanjiID(banji), byClass.FindLast(classProbe));
            // CountByBanjiID must equal the width of the equal range in the reference.
            EXPECT_EQ(index.CountByBanjiID(banji), byClass.UpperBound(classProbe) - byClass.LowerBound(classProbe));
            EXPECT_EQ(index.FindFirstByTeacherID(teacher), byTeacher.FindFirst(teacherProbe));
            EXPECT_EQ(index.FindLastByTeacherID(teacher), byTeacher.FindLast(teacherProbe));
            for (const int code : {111, 112, 121, 211}) {
                const tagTIMESLICE s = slot(code);
                EXPECT_EQ(index.FindFirstByBanjiIDAndTimeslice(banji, s),
                          byClass.FindFirst(data::KeyProbe<&tagCOURSEALL::BanjiID, &tagCOURSEALL::Timeslice>(banji, s)));
                EXPECT_EQ(index.FindLastByTeacherIDAndTimeslice(teacher, s),
                          byTeacher.FindLast(data::KeyProbe<&tagCOURSEALL::TeacherID, &tagCOURSEALL::Timeslice>(teacher, s)));
                EXPECT_EQ(index.HasBanjiLessonAt(banji, s), byClass.FindFirst(data::KeyProbe<&tagCOURSEALL::BanjiID, &tagCOURSEALL::Timeslice>(banji, s)) >= 0);
            }
        }
    };
    const int phases[] = {3, 3, 1, 1, 3};  // in quarters: the share of steps that insert
    int step = 0;
    // The phases insert three quarters of the time, then one quarter, then three quarters again,
    // so the orders grow, shrink and regrow over 7000 steps.
    for (const int insertShare : phases) {
        for (int k = 0; k < 1400; ++k, ++step) {
            // An empty reference forces an insert, so a removal always has a lesson to take.
            if (byClass.IsEmpty() || pick(4) < insertShare) {
                const int codes[] = {111, 112, 121, 211};
                // next++ gives every lesson a unique ID, so RemoveByID removes exactly the chosen
                // lesson.
                tagCOURSEALL c = MakeLesson(QString::asprintf("%05d", next++), QString::asprintf("0010%d", pick(4)),
                                            QString::asprintf("00%d", pick(3)),
                                            pick(5) ? QString::asprintf("00%d", pick(4)) : QString(), codes[pick(4)], 1);
                index.Insert(c);
                byClass.Insert(c);
                byTeacher.Insert(c);
            } else {
                // A random lesson from the class reference is removed from the index by ID.
                // FindTwin locates it in each reference at its own position among equal keys.
                const tagCOURSEALL gone = byClass[pick(byClass.GetSize())];
                ASSERT_TRUE(index.RemoveByID(gone.ID));
                byClass.RemoveAt(byClass.FindTwin(data::KeyProbe<&tagCOURSEALL::BanjiID>(gone.BanjiID), gone));
                byTeacher.RemoveAt(byTeacher.FindTwin(data::KeyProbe<&tagCOURSEALL::TeacherID>(gone.TeacherID), gone));
            }
            // Full checks run every 101 steps and at the end of each phase.
            if (step % 101 == 0)
                expectSame(step);
        }
        expectSame(step);
    }
    // A copy answers alike.
    const CCourseAllIndex copy = index;
    // The copy must give the same three orders and count as the heavily edited original.
    ExpectSameAnswers(copy, index);
}
