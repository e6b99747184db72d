/*
 * Builds the course that the print-window tests read, through the fixture's chained builders. The
 * week shape, grades, classes, groups, subjects and teachers come first, and the lessons after
 * them refer to those by code. Sixteen lessons are added in all: ten listed one by one and six
 * from a loop.
 */
#include "PrintCourse.h"

namespace printing_test {

void FillPrintCourse(test_support::CourseFixture& c) {
    using test_support::MakeLesson;
    // Five days of 1 + 4 + 4 + 2 = 11 periods give the 55 timeslices and 55 cells that
    // PrintWindowTest expects. Teacher 赵 is given group 09, which is not added as a group, so the
    // group combo offers only 数学组 and 体育组 besides 全校. Lessons 00007 and 00008 share code 211 as
    // the odd/even pair.
    c.Week({1, 2, 3, 4, 5}, 1, 4, 4, 2)
        .Grade(QStringLiteral("001"), QStringLiteral("高一"))
        .Grade(QStringLiteral("002"), QStringLiteral("高二"))
        .Banji(QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("1班"))
        .Banji(QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("2班"))
        .Banji(QStringLiteral("00103"), QStringLiteral("高一(3)班"), QStringLiteral("3班"))
        .Banji(QStringLiteral("00201"), QStringLiteral("高二(1)班"), QStringLiteral("4班"))
        .Banji(QStringLiteral("00202"), QStringLiteral("高二(2)班"), QStringLiteral("5班"))
        .Banji(QStringLiteral("00203"), QStringLiteral("高二(3)班"), QStringLiteral("6班"))
        .Jiaoyanzu(QStringLiteral("01"), QStringLiteral("数学组"))
        .Jiaoyanzu(QStringLiteral("02"), QStringLiteral("体育组"))
        .Subject(QStringLiteral("001"), QStringLiteral("语文"), 1)
        .Subject(QStringLiteral("002"), QStringLiteral("数学"), 1)
        .Subject(QStringLiteral("003"), QStringLiteral("体育"), 2)
        .Subject(QStringLiteral("004"), QStringLiteral("早读"), 3)
        .Subject(QStringLiteral("005"), QStringLiteral("晚自习"), 4)
        .Subject(QStringLiteral("006"), QStringLiteral("自习"), 5)
        .Teacher(QStringLiteral("001"), QStringLiteral("王老师"), QStringLiteral("01"))
        .Teacher(QStringLiteral("002"), QStringLiteral("李老师"), QStringLiteral("02"))
        .Teacher(QStringLiteral("003"), QStringLiteral("张老师"), QStringLiteral("01"))
        .Teacher(QStringLiteral("004"), QStringLiteral("赵老师"), QStringLiteral("09"))
        .Lesson(MakeLesson("00001", "00101", "004", "001", 101))
        .Lesson(MakeLesson("00002", "00101", "001", "001", 111))
        .Lesson(MakeLesson("00003", "00101", "003", "002", 121, 2, "01"))
        .Lesson(MakeLesson("00004", "00102", "003", "002", 121, 2, "01"))
        .Lesson(MakeLesson("00005", "00201", "003", "002", 121, 2, "01"))
        .Lesson(MakeLesson("00006", "00101", "005", "002", 131))
        .Lesson(MakeLesson("00007", "00101", "002", "003", 211, 3, {}, "01", 1))
        .Lesson(MakeLesson("00008", "00101", "001", "001", 211, 3, {}, "01", 2))
        .Lesson(MakeLesson("00009", "00101", "006", "", 231, 4))
        .Lesson(MakeLesson("00010", "00102", "002", "001", 311));
    // Each of the six classes gets a 体育 lesson at 421 with "02". This Thursday lesson is what
    // gives every class a page when all are printed.
    const char* six[] = {"00101", "00102", "00103", "00201", "00202", "00203"};
    // Starting at 11 and formatting with %05d gives "00011" to "00016", continuing after "00010"
    // so no lesson ID repeats.
    int id = 11;
    for (const char* banji : six)
        c.Lesson(MakeLesson(QString::asprintf("%05d", id++), banji, "003", "002", 421, 2, "02"));
}

}  // namespace printing_test
