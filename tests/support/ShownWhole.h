#pragma once

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace platform::db {
class Connection;
}

class QWidget;

namespace test_support {

// The course a clerk of a large school keeps: classes up to "高一(12)班", grades named "高一年级",
// teachers of three and four characters, subjects such as "信息技术" and "体育与健康", and
// teaching-research groups such as "信息技术组", with assignments, joint classes, alternating
// lessons and constraints, so that every list of the course's names has long entries to show.
class CourseFixture;
void LongNamesSchool(CourseFixture& course);

// The texts of the window's combos (closed field and dropped list) and of its lists, report
// views and trees, with their column headings, that do not show whole where they are drawn:
// each "control ID: text (needs N px, has M px)". A text shows whole when its width in the
// control's own font is within the room the style leaves it inside its cell (a list's entries
// within the list's visible width). Hidden controls are left out.
QStringList CutTexts(QWidget* window);

// The cut texts of the shown window on opening and after the user chooses, one after the
// other, each entry of each of its list boxes and combos (so that lists filled from a choice
// are looked at too), each text once.
QStringList CutTextsWhileChoosing(QWidget* window);

// Opens a template dialog made from the arguments, shows it and returns what
// CutTextsWhileChoosing finds in it.
template <class Dialog, class... Args>
QStringList CutTextsOfDialog(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    dialog.Create();
    dialog.show();
    return CutTextsWhileChoosing(&dialog);
}

// Appends `extra` characters to every class, teacher and subject name (full and short) of the
// course, as a course from outside may hold them.
void LengthenNames(platform::db::Connection& course, int extra);
// Expects that fitting measured something since platform::gdi::ResetFitMeasured(), and never a
// line longer than a place `room` pixels wide can show.
void ExpectFittingBounded(int room, const char* where = "");

// Opens each titled dialog on a fresh copy of the long-names course and expects no cut text.
using CutTextsOnCourse = std::function<QStringList(platform::db::Connection*)>;
void ExpectNamesShowWhole(std::initializer_list<std::pair<const char*, CutTextsOnCourse>> dialogs);

}  // namespace test_support
