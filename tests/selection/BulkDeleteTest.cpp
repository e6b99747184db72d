#include "SelectionFixture.h"

#include "selection/CTeacherSubjectData.h"

#include <gtest/gtest.h>

using namespace selection_test;

namespace {

QStringList Keys(const CTeacherSubjectIndex& table) {
    QStringList out;
    for (const auto& r : table.byTeacherID().Items())
        out << r.TeacherID + "/" + r.SubjectID + "/" + r.BanjiID;
    return out;
}

// Two stored assignments of 00101 and the tables that decide what is open.
CTeacherSubjectData Stored() {
    CTeacherSubjectData data;
    data.m_Subject.Insert({S("001"), S("语文"), S("语"), 1});
    data.m_Subject.Insert({S("002"), S("数学"), S("数"), 1});
    data.m_GradeSubject.Insert({S("001"), S("001"), 5});
    data.m_GradeSubject.Insert({S("001"), S("002"), 5});
    data.m_TeacherSubjectSaved.Insert({S("001"), S("00101"), S("001"), 2});
    data.m_TeacherSubjectSaved.Insert({S("002"), S("00101"), S("002"), 3});
    data.m_TeacherSubjectAll = data.m_TeacherSubjectSaved;
    return data;
}

}  // namespace

// Deleting everything: an addition leaves no trace, a changed stored assignment is deleted
// instead of updated, and with nothing left to delete the pending tables stay as they are.
TEST(TeacherSubjectBulkDelete, DeletingAllTurnsEveryAssignmentIntoItsDeletion) {
    CTeacherSubjectData data = Stored();
    ASSERT_GE(data.AddAssignment({S("003"), S("00101"), S("001"), 1}), 0);
    // A stored assignment deleted and added back with other periods is a pending update.
    data.DeleteAssignments({{S("002"), S("00101"), S("002"), 3}});
    ASSERT_GE(data.AddAssignment({S("002"), S("00101"), S("002"), 4}), 0);
    ASSERT_EQ(Keys(data.m_TeacherSubjectUpdate), QStringList{"002/002/00101"});

    data.DeleteAllAssignments();
    EXPECT_EQ(data.m_TeacherSubjectAll.GetSize(), 0);
    EXPECT_EQ(data.m_TeacherSubjectInsert.GetSize(), 0);
    EXPECT_EQ(data.m_TeacherSubjectUpdate.GetSize(), 0);
    EXPECT_EQ(Keys(data.m_TeacherSubjectDelete), (QStringList{"002/002/00101", "001/001/00101"}));

    data.DeleteAllAssignments();
    EXPECT_EQ(Keys(data.m_TeacherSubjectDelete), (QStringList{"002/002/00101", "001/001/00101"}));
}
