#include "WeekGradeRows.h"

#include "entry/AssignmentGroups.h"
#include "entry/ClassDeletion.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/Transaction.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

using namespace week_grade_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// Classes X 00101, Y 00102, Z 00103, W 00104 (W has no assignments); teachers T 000, T2 001,
// T3 002; subjects S 000, S2 001, S3 002.
//   assignments (T,S,X) (T2,S2,X) (T,S,Y) (T2,S2,Y) (T,S,Z)
//   pairs of X: P1 odd (T,S) even (T2,S2); P2 odd (T2,S2) even (T3,S3); pair of Y: P3 like P1
//   combined classes: H1 (T,S) of X, Y, Z; H2 (T,S) of Y, Z; H3 (T3,S3) of X, Y, which no
//   assignment (T3,S3,X) backs
//   lessons of every kind for all of them.
class AssignmentGroups : public ::testing::Test {
protected:
    CourseFixture course;

    void SetUp() override {
        course.Grade("001", "高一", 4)
            .Banji("00101", "X")
            .Banji("00102", "Y")
            .Banji("00103", "Z")
            .Banji("00104", "W")
            .Assign("000", "000", "00101", 5)
            .Assign("001", "001", "00101", 4)
            .Assign("000", "000", "00102", 5)
            .Assign("001", "001", "00102", 4)
            .Assign("000", "000", "00103", 5)
            .Danshuang("P1", "00101", 1, "000", "000", "001", "001")
            .Danshuang("P2", "00101", 1, "001", "001", "002", "002")
            .Danshuang("P3", "00102", 1, "000", "000", "001", "001")
            .Heban("H1", "000", "000", 1, {"00101", "00102", "00103"})
            .Heban("H2", "000", "000", 1, {"00102", "00103"})
            .Heban("H3", "002", "002", 1, {"00101", "00102"})
            .Lesson(MakeLesson("L01", "00101", "000", "000", 111))
            .Lesson(MakeLesson("L02", "00101", "000", "000", 101, 3, {}, "P1", 1))
            .Lesson(MakeLesson("L03", "00101", "001", "001", 101, 3, {}, "P1", 2))
            .Lesson(MakeLesson("L04", "00101", "001", "001", 102, 3, {}, "P2", 1))
            .Lesson(MakeLesson("L05", "00101", "002", "002", 102, 3, {}, "P2", 2))
            .Lesson(MakeLesson("L06", "00102", "000", "000", 103, 3, {}, "P3", 1))
            .Lesson(MakeLesson("L07", "00102", "001", "001", 103, 3, {}, "P3", 2))
            .Lesson(MakeLesson("L08", "00101", "000", "000", 104, 2, "H1"))
            .Lesson(MakeLesson("L09", "00102", "000", "000", 104, 2, "H1"))
            .Lesson(MakeLesson("L10", "00103", "000", "000", 104, 2, "H1"))
            .Lesson(MakeLesson("L11", "00102", "000", "000", 105, 2, "H2"))
            .Lesson(MakeLesson("L12", "00103", "000", "000", 105, 2, "H2"))
            .Lesson(MakeLesson("L13", "00101", "002", "002", 106, 2, "H3"))
            .Lesson(MakeLesson("L14", "00102", "002", "002", 106, 2, "H3"))
            .Lesson(MakeLesson("L15", "00102", "001", "001", 112))
            .Lesson(MakeLesson("L16", "00103", "000", "000", 113))
            .Lesson(MakeLesson("L17", "00104", "003", {}, 114, 4));
        Load();
    }

    void Load() {
        teacherSubject.RemoveAll();
        danshuangke.RemoveAll();
        hebanke.RemoveAll();
        teacherSubject.Load(course.Db());
        danshuangke.Load(course.Db());
        hebanke.Load(course.Db());
    }

    static tagTEACHERSUBJECT Assignment(const QString& teacher, const QString& subject, const QString& banji) {
        return tagTEACHERSUBJECT{teacher, banji, subject, 0};
    }

    static QStringList Lessons(std::initializer_list<const char*> ids) {
        QStringList rows;
        for (const char* id : ids) {
            const QString lesson = QString::fromLatin1(id);
            // Rows() shows a lesson with all its columns; the test names it by its ID.
            rows << "CourseAll:" + lesson;
        }
        return rows;
    }

    // The rows that went, lessons shown by their ID only.
    QStringList Gone(const std::multiset<QString>& before) {
        QStringList gone;
        for (const QString& row : Missing(before, Rows(course.Db())))
            gone << (row.startsWith("CourseAll:") ? row.section(',', 0, 0) : row);
        gone.sort();
        return gone;
    }

    static QStringList Sorted(QStringList rows) {
        rows.sort();
        return rows;
    }

    CTeacherSubjectIndex teacherSubject;
    CDanshuangkeIndex danshuangke;
    CHebankeIndex hebanke;
};

const QStringList kPairP1 = {"DanshuangkeB:P1,00101,1", "DanshuangkeTS:P1,000,000,1", "DanshuangkeTS:P1,001,001,2"};
const QStringList kPairP2 = {"DanshuangkeB:P2,00101,1", "DanshuangkeTS:P2,001,001,1", "DanshuangkeTS:P2,002,002,2"};
const QStringList kGroupH1 = {"HebankeB:H1,00101", "HebankeB:H1,00102", "HebankeB:H1,00103", "HebankeTS:H1,000,000,1"};
const QStringList kGroupH3 = {"HebankeB:H3,00101", "HebankeB:H3,00102", "HebankeTS:H3,002,002,1"};

}  // namespace

TEST_F(AssignmentGroups, AnAssignmentTakesItsPairsAndCombinedClassesWholeWithTheirLessons) {
    const auto before = Rows(course.Db());
    entry::DeleteAssignmentGroups(Assignment("000", "000", "00101"), danshuangke, hebanke, course.Db());
    // P1 goes with T2's even-week lesson; H1 goes with the lessons of Y and Z. T2's assignment
    // and ordinary lessons, H2 (without X), P2 (no side of T and S) and every assignment stay.
    EXPECT_EQ(Gone(before), Sorted(Lessons({"L02", "L03", "L08", "L09", "L10"}) + kPairP1 + kGroupH1));
}

TEST_F(AssignmentGroups, AnAssignmentWithoutGroupsDeletesNothing) {
    const auto before = Rows(course.Db());
    entry::DeleteAssignmentGroups(Assignment("001", "001", "00103"), danshuangke, hebanke, course.Db());
    entry::DeleteAssignmentGroups(Assignment("002", "002", "00103"), danshuangke, hebanke, course.Db());
    EXPECT_EQ(Rows(course.Db()), before);
}

TEST_F(AssignmentGroups, DeletingAClassTakesItsLessonsAssignmentsAndTheGroupsOfEachAssignment) {
    const auto before = Rows(course.Db());
    entry::DeleteBanjiCascade("00101", teacherSubject, danshuangke, hebanke, course.Db());
    // Through (T,S,X): P1 and H1; through (T2,S2,X): P1 again and P2. H3 holds X although no
    // assignment of X backs it: it cannot stand with a member that is gone, so it goes whole too,
    // Y's lesson L14 in it included.
    EXPECT_EQ(Gone(before),
              Sorted(QStringList{"BanjiInfo:00101,X,X", "TeacherSubject:000,000,00101,5", "TeacherSubject:001,001,00101,4"} +
                     Lessons({"L01", "L02", "L03", "L04", "L05", "L08", "L09", "L10", "L13", "L14"}) + kPairP1 +
                     kPairP2 + kGroupH1 + kGroupH3));
}

TEST_F(AssignmentGroups, AClassWithoutAssignmentsLosesOnlyItsRowAndLessons) {
    const auto before = Rows(course.Db());
    entry::DeleteBanjiCascade("00104", teacherSubject, danshuangke, hebanke, course.Db());
    EXPECT_EQ(Gone(before), Sorted(QStringList{"BanjiInfo:00104,W,W"} + Lessons({"L17"})));
}

TEST_F(AssignmentGroups, ClassesSharingAGroupDeleteItOnceWithoutError) {
    const auto before = Rows(course.Db());
    {
        platform::db::Transaction transaction(course.Db());
        // Y meets H1 again in the loaded tables after X has deleted it from the course.
        entry::DeleteBanjiCascade("00101", teacherSubject, danshuangke, hebanke, course.Db());
        EXPECT_NO_THROW(entry::DeleteBanjiCascade("00102", teacherSubject, danshuangke, hebanke, course.Db()));
        transaction.Commit();
    }
    const QStringList gone = Gone(before);
    for (const QString& row : kGroupH1 + kGroupH3 + kPairP1 + kPairP2)
        EXPECT_TRUE(gone.contains(row)) << row.toStdString();
    EXPECT_TRUE(gone.contains("HebankeB:H2,00102")) << "Y's assignment (T,S) reaches H2";
    EXPECT_FALSE(gone.contains("CourseAll:L16")) << "Z's ordinary lesson stays";
}

TEST_F(AssignmentGroups, AnEmptyIDNeverSelectsTheRowsOfNoGroup) {
    // Rows with an empty pair or group ID match every ordinary lesson's empty DanshuangID and
    // HebanID: following them would wipe the timetable.
    course.Danshuang("", "00101", 1, "000", "000", "001", "001").Heban("", "000", "000", 1, {"00101"});
    Load();
    const auto before = Rows(course.Db());
    entry::DeleteAssignmentGroups(Assignment("000", "000", "00101"), danshuangke, hebanke, course.Db());
    const QStringList gone = Gone(before);
    EXPECT_FALSE(gone.contains("CourseAll:L15"));
    EXPECT_FALSE(gone.contains("CourseAll:L16"));
    EXPECT_TRUE(gone.contains("CourseAll:L02")) << "the real pair still goes";

    const auto kept = Rows(course.Db());
    entry::DeleteBanjiCascade({}, teacherSubject, danshuangke, hebanke, course.Db());
    entry::DeleteAssignmentGroups(Assignment("000", "000", {}), danshuangke, hebanke, course.Db());
    EXPECT_EQ(Rows(course.Db()), kept);
}
