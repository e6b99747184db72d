#include "shell/CourseFile.h"

#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include "data/CourseLeftovers.h"
#include "data/CourseShape.h"
#include "data/CourseTableTitles.h"
#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/Schema.h"
#include "data/SchoolRecordCheck.h"
#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"
#include "platform/db/DbError.h"
#include "platform/db/SqliteErrorText.h"
#include "platform/db/Transaction.h"
#include "platform/sys/CourseSettings.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

#include <sqlite3.h>

namespace {

// A file whose pages disagree (an index out of step with its table, a free-page list that
// points at a page in use or past the end) fails its saves, or hands a page in use out again
// and damages more: it is refused before anything is read from its tables. SQLite's own words
// about the fault mean nothing to the clerk; a backup is what helps.
void checkPages(platform::db::Connection& connection, const QString& path) {
    QString fault;
    try {
        QStringList tables;
        for (const schema::Table& table : schema::CourseTables())
            tables << QString::fromLatin1(table.name);
        fault = connection.IntegrityFault(tables);
    } catch (const platform::db::DbError& e) {
        if ((e.Code() & 0xff) != SQLITE_CORRUPT)
            throw;
        fault = e.ErrorMessage();
    }
    if (fault.isEmpty())
        return;
    throw platform::db::DbError(QStringLiteral("数据库"),
                                QStringLiteral("“%1”: 课程文件已损坏(文件中的数据相互不符),不能打开。\r\n").arg(path) +
                                    kOpenBackupAdvice,
                                SQLITE_CORRUPT, platform::db::SqliteCodeDetail(SQLITE_CORRUPT));
}

// What every opening checks: the course's tables are there, declared as the program's saves
// need, the file is whole, and its values are in range. The declarations come before the pages:
// SQLite's check of the program's tables computes the keys of their indexes, which it may do
// only once they are judged harmless.
void checkCourse(platform::db::Connection& connection, const QString& path) {
    for (const schema::Table& table : schema::CourseTables())
        if (!connection.TableExists(QString::fromLatin1(table.name)))
            throw platform::db::DbError(
                QStringLiteral("数据库"),
                QStringLiteral("“%1”不是课程文件,不能打开:其中没有%2的表。"
                               "\r\n请打开课程文件;如果它原是一个课程,请打开这个课程的备份。")
                    .arg(path, ShownCourseTable(QString::fromLatin1(table.name))),
                SQLITE_NOTADB, platform::db::SqliteCodeDetail(SQLITE_NOTADB));
    CheckCourseShape(connection);
    checkPages(connection, path);
    CheckCourseRows(connection);
}

}  // namespace

std::unique_ptr<platform::db::Connection> OpenCourseConnection(const QString& path,
                                                               platform::db::Connection::Sharing sharing) {
    auto connection = std::make_unique<platform::db::Connection>();
    connection->Open(path, platform::db::Connection::OpenMode::ExistingOnly, sharing);
    checkCourse(*connection, path);
    return connection;
}

namespace {

platform::db::HoldRefusal refusalOf(const platform::db::DbError& cause) {
    const auto* refused = dynamic_cast<const platform::db::HoldRefusedError*>(&cause);
    return refused ? refused->Why() : platform::db::HoldRefusal::OtherWriter;
}

// What the clerk is told, after the course's title: who has the course, and what to do.
QString inUseText(platform::db::HoldRefusal why) {
    using platform::db::HoldRefusal;
    switch (why) {
    case HoldRefusal::OtherCopy:
        return QStringLiteral("正由另一个排课程序打开着(本机另一位用户登录后打开的,或另一台电脑通过共享文件夹打开的)。"
                              "两处同时修改会互相覆盖,所以这里不能打开它。"
                              "\r\n请先在那里关闭这个课程(打开别的课程或退出程序),再打开它。");
    case HoldRefusal::OtherReader:
        return QStringLiteral("此刻正被另一个程序读取(例如备份工具或查看数据库的工具),这里无法独占它,所以没有打开。"
                              "\r\n请等那个程序读完或把它关闭,再打开这个课程。");
    case HoldRefusal::OtherWalConnection:
        return QStringLiteral("正被另一个程序以预写日志方式打开着(例如查看数据库的工具),这里无法独占它,所以没有打开。"
                              "\r\n请在那个程序中关闭这个课程文件,再打开它。");
    case HoldRefusal::NoLocking:
        return QStringLiteral("所在的位置不支持文件锁定,无法保证只有这里在修改它,所以没有打开。"
                              "\r\n请把课程复制到本机的文件夹,再打开它。");
    case HoldRefusal::OtherWriter:
    case HoldRefusal::None:
    case HoldRefusal::NotWritable:
        break;
    }
    return QStringLiteral("正被另一个程序写入,等了一会儿仍未写完,所以没有打开。"
                          "\r\n请等那个程序写完或把它关闭,再打开这个课程。");
}

}  // namespace

CourseInUseError::CourseInUseError(const QString& path, const platform::db::DbError& cause)
    : DbError(cause.Source(),
              path + QStringLiteral("\r\n\r\n课程“%1”").arg(QFileInfo(path).completeBaseName()) +
                  inUseText(refusalOf(cause)),
              cause.Code(), cause.ErrorMessage()),
      m_why(refusalOf(cause)) {}

namespace {

// The question before leftovers are removed: how many of each, the first few by name.
QString leftoversQuestion(const QString& path, const CourseLeftovers& found) {
    constexpr size_t kNamed = 3;  // a few make the point; the counts tell the rest
    QString lines;
    const auto list = [&](const QString& what, const std::vector<QString>& texts) {
        if (texts.empty())
            return;
        lines += QStringLiteral("\r\n%1 %2 个:").arg(what).arg(texts.size());
        for (size_t i = 0; i < texts.size() && i < kNamed; ++i)
            lines += QStringLiteral("\r\n    ") + texts[i];
        if (texts.size() > kNamed)
            lines += QStringLiteral("\r\n    ……");
    };
    std::vector<QString> groups, pairs, links;
    for (const CourseLeftovers::Item& group : found.groups)
        groups.push_back(group.text);
    for (const CourseLeftovers::Item& pair : found.pairs)
        pairs.push_back(pair.text);
    for (const CourseLeftovers::Link& link : found.links)
        links.push_back(link.text);
    list(QStringLiteral("合班课"), groups);
    list(QStringLiteral("单双周课"), pairs);
    list(QStringLiteral("主课与早读课的关联"), links);
    QString lessons;
    if (!groups.empty() || !pairs.empty())
        lessons = QStringLiteral("\r\n这些合班课和单双周课在课表中的课也一并删除。");
    return path + QStringLiteral("\r\n\r\n这个课程文件中还留有所用的教师、科目或班级已被删除的设置,因此不能打开:") +
           lines + lessons +
           QStringLiteral("\r\n\r\n是否删除它们,然后打开课程?\r\n选“否”则不打开课程,课程文件不作任何改动。");
}

}  // namespace

std::unique_ptr<platform::db::Connection> OpenCourseAsClerk(const QString& path,
                                                            platform::db::Connection::WriterWait wait) {
    auto connection = std::make_unique<platform::db::Connection>();
    try {
        connection->Open(path, platform::db::Connection::OpenMode::ExistingOnly,
                         platform::db::Connection::Sharing::Held, wait);
    } catch (const platform::db::HoldRefusedError& e) {
        throw CourseInUseError(path, e);
    } catch (const platform::db::DbError& e) {
        if ((e.Code() & 0xff) == SQLITE_BUSY)
            throw CourseInUseError(path, e);
        throw;
    }
    // Everything below works on this one connection, so the course stays held from the
    // opening check to the clerk's work.
    try {
        checkCourse(*connection, path);
        return connection;
    } catch (const CourseValueError&) {
        const std::exception_ptr refusal = std::current_exception();
        CourseLeftovers found;
        try {
            found = FindCourseLeftovers(*connection);
            if (found.Empty())
                std::rethrow_exception(refusal);
            // Would the course open without them? Tried and rolled back, so that a course with
            // another fault is refused for that fault and not left half mended.
            platform::db::Transaction trial(*connection);
            RemoveCourseLeftovers(found, *connection);
            CheckCourseValues(*connection);
        } catch (const CourseValueError&) {
            throw;
        } catch (const platform::db::DbError&) {
            // A file that cannot be read or written so cannot be mended here: refused as it was.
            std::rethrow_exception(refusal);
        }
        if (platform::ui::MessageBox(nullptr, leftoversQuestion(path, found), QStringLiteral("提示"),
                                     platform::ui::MB_YESNO | platform::ui::MB_ICONQUESTION) != platform::ui::IDYES)
            return nullptr;
        platform::db::Transaction repair(*connection);
        RemoveCourseLeftovers(found, *connection);
        CheckCourseValues(*connection);
        repair.Commit();
        return connection;
    }
}

void ShowCourseOpenError(const platform::db::DbError& error) {
    if (dynamic_cast<const CourseInUseError*>(&error)) {
        // The sentence says all there is: who has the course and what to do.
        platform::ui::MessageBox(nullptr, error.Description(), QStringLiteral("提示"),
                                 platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
        return;
    }
    if (dynamic_cast<const CourseValueError*>(&error)) {
        platform::ui::MessageBox(nullptr, error.Description(), QStringLiteral("错误"),
                                 platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
        return;
    }
    const int code = error.Code() & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        // A file of something else, or a damaged course: the sentence says what it is and what
        // to do; the library's words would add nothing the clerk can use.
        platform::ui::MessageBox(nullptr, error.Description(), QStringLiteral("错误"),
                                 platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
        return;
    }
    ShowComError(error);
}

void WarnIfCourseNotWritable(platform::db::Connection& connection, const QString& path) {
    using Access = platform::db::Connection::WriteAccess;
    QString warning;
    switch (connection.ProbeWriteAccess()) {
    case Access::Writable:
        return;
    case Access::ReadOnly:
        warning = QStringLiteral("这个课程文件是只读的(或它所在的文件夹不能写入):可以查看,但所做的修改都不能保存。"
                                 "\r\n如需修改,请把课程复制到可以写入的文件夹,或去掉文件的只读属性,再打开它。");
        break;
    case Access::Locked:
        warning = QStringLiteral("这个课程文件正被其他程序使用(已锁定),现在所做的修改不能保存。"
                                 "\r\n请关闭使用它的程序,再打开这个课程。");
        break;
    }
    platform::ui::MessageBox(nullptr, path + QStringLiteral("\r\n\r\n") + warning, QStringLiteral("警告"),
                             platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

void WarnOfPairsNeverPlaced(platform::db::Connection& connection) {
    CourseUnits course;
    try {
        course.Load(connection);
    } catch (const platform::db::DbError&) {
        return;  // the windows that read these tables report what is wrong with them
    }
    const std::vector<UnitNotPlaced> units = UnitsNoRunPlaces(course, *course.school);
    const std::vector<UnitNotPlaced> onlyAnyPeriod = UnitsOnlyAnyPeriodPlaces(course, *course.school);
    if (units.empty() && onlyAnyPeriod.empty())
        return;
    // The readings the run's first option leaves out, what would place them, and where to give
    // them what that option asks.
    const QString readings =
        onlyAnyPeriod.empty()
            ? QString()
            : UnitsOnlyAnyPeriodPlacesText(QString(), onlyAnyPeriod) +
                  QStringLiteral("\r\n如要按“尽量与第一节衔接”安排,请在“关联早读”、“教师选课”或“学校信息”中补上所缺。");
    if (units.empty()) {
        platform::ui::MessageBox(nullptr, readings, QStringLiteral("警告"),
                                 platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
        return;
    }
    const auto any = [&](UnitGroup group) {
        return std::any_of(units.begin(), units.end(), [&](const UnitNotPlaced& u) { return u.group == group; });
    };
    const bool pairs = any(UnitGroup::Pair);
    const bool groups = any(UnitGroup::Group);
    const bool periods = std::any_of(units.begin(), units.end(), [](const UnitNotPlaced& u) { return u.periods; });
    // "A", "A和B", "A、B和C"; the places to look in so, with "或".
    const auto joined = [](const QStringList& parts, const QString& last) {
        return parts.size() < 2 ? parts.join(QString()) : parts.mid(0, parts.size() - 1).join(u'、') + last + parts.back();
    };
    QStringList what, rules, where;
    if (pairs) {
        what << QStringLiteral("单双课");
        rules << QStringLiteral("早读单双课只排在本班主科单双课之前的早读");
    }
    if (groups) {
        what << QStringLiteral("合班课");
        rules << QStringLiteral("早读合班课只排在同一教师、同样班级的主科合班课之前的早读");
    }
    if (pairs || groups)
        where << QStringLiteral("“关联早读”");
    if (pairs)
        where << QStringLiteral("“单双周课设置”");
    if (groups)
        where << QStringLiteral("“合班课设置”");
    if (any(UnitGroup::Assignment)) {
        what << QStringLiteral("任课");
        where << QStringLiteral("“教师选课”");
    }
    if (any(UnitGroup::SelfStudy)) {
        what << QStringLiteral("自习");
        where << QStringLiteral("“年级选课”");
    }
    if (periods)
        where << QStringLiteral("“学校信息”");
    platform::ui::MessageBox(
        nullptr,
        QStringLiteral("以下%1自动排课不会安排,也不计入总课时(括号中是原因%2):")
                .arg(joined(what, QStringLiteral("和")),
                     rules.isEmpty() ? QString() : QStringLiteral(";") + rules.join(u',')) +
            UnitLines(units, QStringLiteral("\r\n")) +
            QStringLiteral("\r\n请在%1中补上所缺,或删除它们后重新设置。").arg(joined(where, QStringLiteral("或"))) +
            (readings.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + readings),
        QStringLiteral("警告"), platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

void ReadLastCourse(QString& name, QString& path) {
    name = platform::sys::ReadCourseSetting(QStringLiteral("CourseFileName"));
    path = platform::sys::ReadCourseSetting(QStringLiteral("CourseFilePath"));
}

void WriteLastCourse(const QString& name, const QString& path) {
    // A settings file that cannot be written is ignored: the next start simply asks again.
    platform::sys::WriteCourseSetting(QStringLiteral("CourseFileName"), name);
    platform::sys::WriteCourseSetting(QStringLiteral("CourseFilePath"), path);
}

QString RetitledCaption(const QString& caption, const QString& courseName) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    return (dash < 0 ? caption : caption.left(dash)) + QStringLiteral("--") + courseName;
}

bool IsOpenCourseFile(const QString& path) {
    if (!IsCourseConnectionOpen())
        return false;
    const QString open = QFileInfo(g_strCoursePath).canonicalFilePath();
    return !open.isEmpty() && QFileInfo(path).canonicalFilePath() == open;
}

QString CourseFolderOf(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash + 1);
}
