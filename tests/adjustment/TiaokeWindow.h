#pragma once

#include "adjustment/window/CTiaokeFrame.h"
#include "adjustment/window/CTiaokeView.h"
#include "controls/CCourseCtrl.h"
#include "controls/CourseNoCtrl.h"
#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/UserInput.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <functional>
#include <map>

// An adjustment window over a small course, opened as the main frame opens it.
namespace tiaoke_test {

using test_support::CourseFixture;
using test_support::MakeLesson;

inline QString S(const char* utf8) { return QString::fromUtf8(utf8); }

inline QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline int rowOf(const QListWidget* list, const char* text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == S(text))
            return i;
    return -1;
}

// A small school with a lesson of every kind for class 00101: an ordinary lesson at 111, a
// combined class of three classes at 121, an odd/even pair at 211 and a self-study lesson at 311.
inline void BuildSchool(CourseFixture& c) {
    c.Week({1, 2, 3, 4, 5}, 1, 4, 4, 1);
    c.Grade(S("001"), S("高一"), 3).Grade(S("002"), S("高二"), 1);
    c.Banji(S("00101"), S("高一(1)班"), S("一1"))
        .Banji(S("00102"), S("高一(2)班"), S("一2"))
        .Banji(S("00103"), S("高一(3)班"), S("一3"))
        .Banji(S("00201"), S("高二(1)班"), S("二1"));
    c.Jiaoyanzu(S("01"), S("语文组")).Jiaoyanzu(S("02"), S("数学组"));
    c.Subject(S("001"), S("语文"), 1).Subject(S("002"), S("数学"), 1).Subject(S("003"), S("音乐"), 2);
    c.Subject(S("004"), S("英语"), 1).Subject(S("005"), S("自习"), 5);
    c.Teacher(S("001"), S("张三"), S("01")).Teacher(S("002"), S("李四"), S("02"));
    c.Teacher(S("003"), S("王五"), S("01")).Teacher(S("004"), S("赵六"));
    c.Assign(S("001"), S("001"), S("00101"), 5).Assign(S("002"), S("002"), S("00101"), 4);
    c.Assign(S("003"), S("003"), S("00101"), 2).Assign(S("004"), S("004"), S("00101"), 1);
    c.Heban(S("01"), S("003"), S("003"), 2, {S("00101"), S("00102"), S("00103")});
    c.Danshuang(S("01"), S("00101"), 1, S("001"), S("001"), S("004"), S("004"));
    c.GradeSubject(S("001"), S("005"), 2);
    c.Lesson(MakeLesson(S("10001"), S("00101"), S("001"), S("001"), 111));
    c.Lesson(MakeLesson(S("10002"), S("00101"), S("002"), S("002"), 112));
    c.Lesson(MakeLesson(S("10003"), S("00101"), S("003"), S("003"), 121, 2, S("01")));
    c.Lesson(MakeLesson(S("10004"), S("00102"), S("003"), S("003"), 121, 2, S("01")));
    c.Lesson(MakeLesson(S("10005"), S("00103"), S("003"), S("003"), 121, 2, S("01")));
    c.Lesson(MakeLesson(S("10006"), S("00101"), S("001"), S("001"), 211, 3, {}, S("01"), 1));
    c.Lesson(MakeLesson(S("10007"), S("00101"), S("004"), S("004"), 211, 3, {}, S("01"), 2));
    c.Lesson(MakeLesson(S("10008"), S("00101"), S("005"), {}, 311, 4));
}

struct Window {
    CourseFixture course;
    QPointer<CTiaokeFrame> frame;
    CTiaokeView* view = nullptr;

    // Opened shared, so that the test reads what a save wrote through the course's own
    // connection; held as the program opens a course when the test needs that.
    explicit Window(const std::function<void(CourseFixture&)>& build = BuildSchool,
                    platform::db::Connection::Sharing sharing = platform::db::Connection::Sharing::Shared) {
        build(course);
        g_pConnection->Open(course.Path(), platform::db::Connection::OpenMode::ExistingOnly, sharing);
        frame = new CTiaokeFrame;
        view = new CTiaokeView;
        frame->SetView(view);
        frame->resize(1200, 800);
        frame->show();
        frame->OnInitialUpdate();
    }
    ~Window() {
        if (frame)
            frame->DestroyWindow();
        delete frame.data();
        g_pConnection->Close();
    }
    void ShowClass(const char* name) { test_support::ClickListText(view->m_ClassList, name); }
    void ShowTeacher(const char* name) { test_support::ClickListText(view->m_TeacherList, name); }
    CCourseButton* Cell(int code) const { return view->m_Grid->GetCellButton(SplitTimeslice(code)); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    std::map<QString, int> Slots() {
        std::map<QString, int> rows;
        platform::db::Recordset r(course.Db(), S("SELECT * FROM CourseAll"));
        for (; !r.IsEOF(); r.MoveNext())
            rows[VariantToString(r.GetCollect("ID"))] = VariantToInt(r.GetCollect("Timeslice"));
        return rows;
    }
};

}  // namespace tiaoke_test
