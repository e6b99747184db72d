/*
 * Exercises CGuanliXiaokebiao, which opens small timetable windows (CDisplayMinBiao) for classes
 * and teachers and fills their cells with BuildLessonCell. The fixture wires the subject, teacher,
 * class, school and lesson tables into the manager through its public pointers, and sets an owner
 * widget that the windows belong to. Tests open windows with ShowTable, ShowClassTable,
 * ShowTeacherTable or ShowSingleTeacherTable, then inspect the manager's class and teacher window
 * lists and each window's cells. Refills are addressed by index into those lists. A window the
 * user closed stays listed until a show or fill call touches it.
 */
#include "ControlsTestSupport.h"
#include "controls/CGuanliXiaokebiao.h"
#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// Code() reads the slot's first, third and second numbers as digits, so {3, 1, 2} gives 321 and
// {5, 4, 2} gives 524.
tagCOURSEALL L(const char* id, const char* banji, const char* subject, const char* teacher, tagTIMESLICE slot,
               int type, int ds = 0) {
    tagCOURSEALL c;
    c.ID = QString::fromLatin1(id);
    c.BanjiID = QString::fromLatin1(banji);
    c.SubjectID = QString::fromLatin1(subject);
    c.TeacherID = QString::fromLatin1(teacher);
    c.Timeslice = slot;
    c.Type = type;
    c.DS = ds;
    return c;
}

// An owner window 700 pixels high with its loaded tables wired into a manager.
class ManagerFixture : public testing::Test {
protected:
    // The week is five days of 1 + 4 + 4 periods with no evening, so each window has 45 cells.
    // 00002 and 00003 form an odd/even pair in one slot. 00005 and 00006 put teacher 101 in two
    // classes as a combined lesson. 00007 is self-study with no teacher.
    void SetUp() override {
        owner.resize(1000, 700);
        school = Week({1, 2, 3, 4, 5}, 1, 4, 4, 0);
        subjects.Insert({QStringLiteral("001"), QStringLiteral("语文"), QStringLiteral("语"), 1});
        subjects.Insert({QStringLiteral("002"), QStringLiteral("英语"), QStringLiteral("英"), 1});
        subjects.Insert({QStringLiteral("009"), QStringLiteral("自习"), QStringLiteral("自"), 5});
        teachers.Insert({QStringLiteral("101"), QStringLiteral("张三"), {}, {}, {}, 0});
        teachers.Insert({QStringLiteral("102"), QStringLiteral("李四"), {}, {}, {}, 0});
        classes.Insert({QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("一1")});
        classes.Insert({QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("一2")});
        lessons.Insert(L("00001", "00101", "001", "101", {1, 1, 1}, 1));
        lessons.Insert(L("00002", "00101", "001", "101", {1, 2, 1}, 3, 1));
        lessons.Insert(L("00003", "00101", "002", "102", {1, 2, 1}, 3, 2));
        lessons.Insert(L("00004", "00102", "002", "102", {2, 1, 1}, 3, 2));
        lessons.Insert(L("00005", "00101", "002", "101", {3, 1, 2}, 2));
        lessons.Insert(L("00006", "00102", "002", "101", {3, 1, 2}, 2));
        lessons.Insert(L("00007", "00101", "009", "", {4, 1, 0}, 4));
        // The manager reads the fixture's tables through raw pointers, so TearDown resets it
        // before those members are destroyed.
        manager = std::make_unique<CGuanliXiaokebiao>();
        manager->m_pBanjiIndex = &classes;
        manager->m_pTeacherIndex = &teachers;
        manager->m_pSubjectIndex = &subjects;
        manager->m_pSchool = &school;
        manager->m_pCourseIndex = &lessons;
        manager->m_pOwner = &owner;
    }
    void TearDown() override {
        manager.reset();
        // Pending deletions are flushed while the owner widget still exists.
        FlushDeletions();
    }
    // Tests dereference the result directly, assuming every looked-up slot is in the week.
    static const CXiaoKebiaoButton* Cell(const CDisplayMinBiao* w, tagTIMESLICE slot) {
        return w->FindCellPtr(slot);
    }

    QWidget owner;
    CSchoolRecord school;
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CInfoIndex classes;
    CCourseAllIndex lessons;
    std::unique_ptr<CGuanliXiaokebiao> manager;
};

}  // namespace

// Even calls ask for a class window and odd calls for a teacher window. The position moves 30
// right and 50 down on every call, whatever the kind, and a coordinate that runs past its limit
// restarts at 10.
TEST_F(ManagerFixture, NewWindowsCascade) {
    std::vector<QPoint> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(manager->NextCascadeRect(i % 2 == 0).topLeft());
    // Left edges 40 … 190 then 10; top edges 60 … 210 then 10 (210 + 50 + 450 is above 700).
    const std::vector<QPoint> expected = {{40, 60},  {70, 110}, {100, 160}, {130, 210},
                                          {160, 10}, {190, 60}, {10, 110},  {40, 160}};
    EXPECT_EQ(corners, expected);
    // Class windows are 50 pixels taller than teacher windows; both are 650 wide.
    EXPECT_EQ(manager->NextCascadeRect(true).size(), QSize(650, 500));
    EXPECT_EQ(manager->NextCascadeRect(false).size(), QSize(650, 450));
}

TEST_F(ManagerFixture, OpensOnceAndBringsTheSameTimetableBack) {
    // Type 1 opens a class window and type 2 a teacher window, and type 3 is ignored. Repeating an
    // open ID brings the existing window back rather than adding another.
    manager->ShowTable(QStringLiteral("00101"), 1);
    manager->ShowTable(QStringLiteral("101"), 2);
    manager->ShowTable(QStringLiteral("00101"), 1);
    manager->ShowTable(QStringLiteral("x"), 3);
    ASSERT_EQ(manager->m_ClassTables.size(), 1u);
    ASSERT_EQ(manager->m_TeacherTables.size(), 1u);
    CDisplayMinBiao* klass = manager->m_ClassTables[0];
    CDisplayMinBiao* teacher = manager->m_TeacherTables[0];
    // Titles are the full name followed by --课程表.
    EXPECT_EQ(klass->windowTitle(), "高一(1)班--课程表");
    EXPECT_EQ(teacher->windowTitle(), "张三--课程表");
    // The class window took the first cascade place and the teacher window the second.
    EXPECT_EQ(klass->pos(), QPoint(40, 60));
    EXPECT_EQ(klass->size(), QSize(650, 500));
    EXPECT_EQ(teacher->pos(), QPoint(70, 110));
    EXPECT_EQ(teacher->size(), QSize(650, 450));
    EXPECT_EQ(manager->FindClassTable(QStringLiteral("00101")), 0);
    EXPECT_EQ(manager->FindClassTable(QStringLiteral("00102")), -1);
    EXPECT_EQ(manager->FindTeacherTable(QStringLiteral("101")), 0);
    // A floating tool window that does not take the focus, owned by the owner.
    EXPECT_TRUE(klass->isVisible());
    EXPECT_TRUE(klass->isWindow());
    EXPECT_EQ(klass->parentWidget(), &owner);
    EXPECT_EQ(klass->windowType(), Qt::Tool);
    EXPECT_TRUE(klass->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(klass->testAttribute(Qt::WA_ShowWithoutActivating));
    // That is 5 days × 9 periods, each cell named "0".
    EXPECT_EQ(klass->m_Cells.size(), 45u);
    EXPECT_EQ(klass->m_bBuilt, 1);
    EXPECT_EQ(klass->m_Cells[0]->objectName(), "0");
}

TEST_F(ManagerFixture, FillsCellsByTheLessonToCellRule) {
    manager->ShowClassTable(QStringLiteral("00101"));
    manager->ShowTeacherTable(QStringLiteral("101"));
    const CDisplayMinBiao* klass = manager->m_ClassTables[0];
    const CDisplayMinBiao* teacher = manager->m_TeacherTables[0];

    // These cells follow the same rule as BuildLessonCell: subject over teacher for an ordinary
    // lesson, and both halves filled for the odd/even pair.
    const CXiaoKebiaoButton* ordinary = Cell(klass, {1, 1, 1});
    EXPECT_EQ(ordinary->m_nKind, 1);
    EXPECT_EQ(ordinary->m_CellText.half1.line1, "语文");
    EXPECT_EQ(ordinary->m_CellText.half1.line2, "张三");
    EXPECT_EQ(ordinary->m_Course.ID, "00001");

    const CXiaoKebiaoButton* oddEven = Cell(klass, {1, 2, 1});
    EXPECT_EQ(oddEven->m_nKind, 3);
    EXPECT_EQ(oddEven->m_CellText.half1.line2, "张三(单)");
    EXPECT_EQ(oddEven->m_CellText.half2.line2, "李四(双)");

    const CXiaoKebiaoButton* combined = Cell(teacher, {3, 1, 2});
    EXPECT_EQ(combined->m_nKind, 2);
    // Every class of the range in the teacher order (a later insertion stands before an equal key).
    EXPECT_EQ(combined->m_CellText.half1.line2, "一2 一1 ");
    EXPECT_EQ(combined->m_Course.ID, "00005");  // the last of the range
    EXPECT_EQ(combined->m_Course.Timeslice.Code(), 321);

    const CXiaoKebiaoButton* selfStudy = Cell(klass, {4, 1, 0});
    EXPECT_EQ(selfStudy->m_nKind, 4);
    EXPECT_EQ(selfStudy->m_CellText.half1.line1, "自习");

    // A slot with no lesson still gets a lesson record carrying its own slot, 524, with an empty
    // ID.
    const CXiaoKebiaoButton* empty = Cell(klass, {5, 4, 2});
    EXPECT_EQ(empty->m_nKind, 0);
    EXPECT_EQ(empty->m_Course.ID, "");
    EXPECT_EQ(empty->m_Course.Timeslice.Code(), 524);
}

TEST_F(ManagerFixture, RefillsFollowTheLessonsAndKeepCellsWithoutARule) {
    manager->ShowClassTable(QStringLiteral("00101"));
    manager->ShowTeacherTable(QStringLiteral("101"));
    const CDisplayMinBiao* klass = manager->m_ClassTables[0];
    CDisplayMinBiao* teacher = manager->m_TeacherTables[0];

    // The lesson leaves its slot: the refilled cell is empty.
    lessons.RemoveByID(QStringLiteral("00001"));
    // Refilling rereads the lesson index for window 0, so the removed lesson's cell falls back to
    // kind 0.
    manager->FillClassTable(0);
    EXPECT_EQ(Cell(klass, {1, 1, 1})->m_nKind, 0);
    EXPECT_EQ(Cell(klass, {1, 1, 1})->m_CellText.half1.line1, "");

    // A teacher's slot whose first lesson is self-study keeps what the cell showed.
    COURSECELLTEXT before;
    before.half1.line1 = QStringLiteral("旧");
    // A marker with kind 1 is planted to see whether the refill overwrites it. BuildLessonCell
    // gives nothing for self-study in a teacher timetable, so the marker stays.
    teacher->SetCellText({4, 2, 1}, before, 1);
    lessons.Insert(L("00008", "00101", "009", "101", {4, 2, 1}, 4));
    manager->FillTeacherTable(0);
    EXPECT_EQ(Cell(teacher, {4, 2, 1})->m_CellText.half1.line1, "旧");
    EXPECT_EQ(Cell(teacher, {4, 2, 1})->m_nKind, 1);

    manager->FillClassTable(5);  // no such index
    manager->FillTeacherTable(-1);
    // Indexes past either end are ignored and leave the lists as they were.
    EXPECT_EQ(manager->m_ClassTables.size(), 1u);
}

TEST_F(ManagerFixture, SurvivesTheUserClosingATimetable) {
    manager->ShowClassTable(QStringLiteral("00101"));
    manager->ShowClassTable(QStringLiteral("00102"));
    manager->ShowTeacherTable(QStringLiteral("101"));
    // After close() the window is no longer a live window, yet it is still in the list.
    manager->m_ClassTables[0]->close();
    EXPECT_FALSE(manager->m_ClassTables[0]->IsWindow());
    EXPECT_EQ(manager->FindClassTable(QStringLiteral("00101")), 0);  // still listed until touched

    // Asking again makes a new window at the next cascade place, at the end of the list.
    manager->ShowClassTable(QStringLiteral("00101"));
    ASSERT_EQ(manager->m_ClassTables.size(), 2u);
    EXPECT_EQ(manager->m_ClassTables[0]->m_strID, "00102");
    EXPECT_EQ(manager->m_ClassTables[1]->m_strID, "00101");
    // (130, 210) is the fourth cascade place, because two class windows and one teacher window
    // already took the first three.
    EXPECT_EQ(manager->m_ClassTables[1]->pos(), QPoint(130, 210));

    // Refilling everything from the last index down drops the closed ones and keeps the order.
    manager->ShowClassTable(QStringLiteral("00103"));
    manager->m_ClassTables[1]->close();
    // Going downward matters: a fill that drops a closed window shifts only the entries after it,
    // so the indexes still to visit stay valid.
    for (int i = int(manager->m_ClassTables.size()) - 1; i >= 0; --i)
        manager->FillClassTable(i);
    for (int i = int(manager->m_TeacherTables.size()) - 1; i >= 0; --i)
        manager->FillTeacherTable(i);
    ASSERT_EQ(manager->m_ClassTables.size(), 2u);
    EXPECT_EQ(manager->m_ClassTables[0]->m_strID, "00102");
    EXPECT_EQ(manager->m_ClassTables[1]->m_strID, "00103");
    EXPECT_EQ(manager->m_ClassTables[1]->windowTitle(), "--课程表");  // an unknown class has no name
    EXPECT_EQ(manager->m_TeacherTables.size(), 1u);

    // A QPointer turns null when its object is destroyed. This checks that CloseAll destroys the
    // windows before it returns, not just hides them.
    QPointer<CDisplayMinBiao> survivor = manager->m_ClassTables[0].data();
    manager->CloseAll();
    EXPECT_TRUE(manager->m_ClassTables.empty());
    EXPECT_TRUE(manager->m_TeacherTables.empty());
    EXPECT_TRUE(survivor.isNull());
    manager->CloseAll();  // safe on empty lists
}

// ShowSingleTeacherTable reuses the first teacher window in place: the same object gets the new
// ID, refilled cells and a title without the -- separator.
TEST_F(ManagerFixture, OneTeacherWindowFollowsTheChosenTeacher) {
    manager->ShowTable(QStringLiteral("101"), 2);
    CDisplayMinBiao* window = manager->m_TeacherTables[0];
    manager->ShowSingleTeacherTable(QStringLiteral("102"));
    ASSERT_EQ(manager->m_TeacherTables.size(), 1u);
    EXPECT_EQ(manager->m_TeacherTables[0].data(), window);
    EXPECT_EQ(window->m_strID, "102");
    EXPECT_EQ(window->windowTitle(), "李四课程表");
    // Teacher 102 has nothing at {1, 1, 1}, and at {1, 2, 1} shows the even-side lesson of class
    // 00101 in the second half.
    EXPECT_EQ(Cell(window, {1, 1, 1})->m_nKind, 0);
    EXPECT_EQ(Cell(window, {1, 2, 1})->m_CellText.half2.line2, "一1(双)");

    window->close();
    // Once that window is closed, the call opens a new one with the -- title form used by
    // ShowTable.
    manager->ShowSingleTeacherTable(QStringLiteral("101"));
    ASSERT_EQ(manager->m_TeacherTables.size(), 1u);
    EXPECT_NE(manager->m_TeacherTables[0]->windowTitle(), "");
    EXPECT_EQ(manager->m_TeacherTables[0]->windowTitle(), "张三--课程表");
    // Without a first window the call opens one.
    manager->CloseAll();
    manager->ShowSingleTeacherTable(QStringLiteral("102"));
    EXPECT_EQ(manager->m_TeacherTables.size(), 1u);
}

TEST_F(ManagerFixture, ResizingTheWindowRelaysItOut) {
    manager->ShowClassTable(QStringLiteral("00101"));
    CDisplayMinBiao* w = manager->m_ClassTables[0];
    const QRect before = w->m_Cells[0]->geometry();
    w->resize(1300, 1000);
    const QRect after = w->m_Cells[0]->geometry();
    // Cell geometry scales with the window: going from 650 × 500 to 1300 × 1000 doubles the first
    // cell's width and left edge.
    EXPECT_EQ(after.width(), 2 * before.width());
    EXPECT_EQ(after.left(), 2 * before.left());
    const QImage image = Render(w);
    EXPECT_TRUE(Near(image.pixelColor(0, 0), QColor(0, 112, 112)));  // the corner
    const QPoint middle = w->m_Cells[1]->geometry().center();
    EXPECT_TRUE(Near(image.pixelColor(middle.x() + 1, middle.y() + 1), QColor(0, 187, 204), 10));  // an empty cell
}

TEST_F(ManagerFixture, CellsShowTheirHoverButNotifyNobody) {
    manager->ShowClassTable(QStringLiteral("00101"));
    CDisplayMinBiao* w = manager->m_ClassTables[0];
    CXiaoKebiaoButton* cell = w->m_Cells[0];
    int reports = 0;
    QObject::connect(cell, &CCourseButton::Notify, cell, [&](int, const NMCOURSEBUTTON&) { ++reports; });
    Click(cell, Qt::LeftButton, QPoint(3, 3), 1000);
    Move(cell, QPoint(4, 4));
    // Hovering sets the cell's own flag; clicks and moves leave the manager's lists unchanged.
    EXPECT_EQ(cell->m_bHover, 1);
    EXPECT_EQ(reports, 3);  // the cell reports as every lesson button does; the window passes nothing on
    EXPECT_EQ(manager->m_ClassTables.size(), 1u);
}

// Sizing before building, an empty week and a manager with no tables wired must all work. OnSize
// before CreateTable does nothing, an empty week yields a window with no cells, and an unwired
// manager still opens and lists a window without cells.
TEST(MiniTimetable, EmptyWeeksAndUnwiredManagersDoNothingHarmful) {
    CDisplayMinBiao w;
    w.OnSize(0, 10, 10);  // before building: nothing
    EXPECT_FALSE(w.IsWindow());
    w.CreateTable(Week({}, 0, 0, 0, 0), QStringLiteral("1"), QString(), RECT{0, 0, 10, 10}, nullptr);
    EXPECT_TRUE(w.IsWindow());
    EXPECT_TRUE(w.m_Cells.empty());
    w.DestroyWindow();
    EXPECT_FALSE(w.IsWindow());

    CGuanliXiaokebiao bare;
    bare.ShowTable(QStringLiteral("00101"), 1);
    ASSERT_EQ(bare.m_ClassTables.size(), 1u);
    EXPECT_TRUE(bare.m_ClassTables[0]->m_Cells.empty());
}
