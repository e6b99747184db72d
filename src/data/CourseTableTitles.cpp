/*
 * Maps each of the course's table names to the title the clerk sees, matching a name whatever its
 * case. It also builds the quoted form a refusal uses: the title when one is known, else the raw
 * name marked as a table.
 */
#include "data/CourseTableTitles.h"

namespace {

// One entry: the table's name as SQLite stores it, compared as Latin-1, and its UTF-16 title.
struct Title {
    const char* table;
    const char16_t* title;
};

constexpr Title kTitles[] = {
    {"SchoolInfo", u"学校信息"},
    {"SchoolXingqi", u"学校信息(上课日)"},
    {"GradeInfo", u"年级信息"},
    {"BanjiInfo", u"班级基本信息"},
    {"JiaoyanzuInfo", u"教研组"},
    {"QingjiaXingzhi", u"请假性质"},
    {"SubjectInfo", u"科目信息"},
    {"TeacherInfo", u"教师信息"},
    {"GradeSubject", u"年级选课"},
    {"TeacherSubject", u"教师选课"},
    {"HebankeTS", u"合班课设置(合班课)"},
    {"HebankeB", u"合班课设置(合班的班级)"},
    {"DanshuangkeB", u"单双周课设置(单双周课)"},
    {"DanshuangkeTS", u"单双周课设置(单周和双周的课)"},
    {"CourseAll", u"总课表"},
    {"Zhuke_Zaodu", u"关联早读"},
    {"SubjectResTimeslice", u"科目约束设置(各节的安排)"},
    {"SubjectResMost", u"科目约束设置(每天节数限制)"},
    {"SubjectTimesliceMost", u"科目约束设置(全周课节节数限制)"},
    {"SubjectWubieMost", u"科目约束设置(全周午别节数限制)"},
    {"TeacherResTimeslice", u"教师约束设置(各节的安排)"},
    {"TeacherResMost", u"教师约束设置(每天节数限制)"},
    {"TeacherTimesliceMost", u"教师约束设置(整星期课节节数限制)"},
    {"TeacherWubieMost", u"教师约束设置(整星期午别节数限制)"},
    {"Daike", u"代课"},
    {"ZuoxiShijian", u"作息时间表"},
};

}  // namespace

// Entries are searched in order, so the first case-insensitive match gives the title.
QString CourseTableTitle(const QString& table) {
    // SQLite finds a table whatever the case of its name, and so does a refusal.
    for (const Title& t : kTitles)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(t.title);
    // An empty result is what tells ShownCourseTable that the table is not the program's.
    return QString();
}

QString ShownCourseTable(const QString& table) {
    const QString title = CourseTableTitle(table);
    // For example, "teacherinfo" gives “教师信息”, while an unknown "Notes" gives 表“Notes”.
    return title.isEmpty() ? QStringLiteral("表“%1”").arg(table) : QStringLiteral("“%1”").arg(title);
}
