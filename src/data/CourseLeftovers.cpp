/*
 * Finds and deletes what deleting a teacher, subject or class left behind: combined classes (head
 * in HebankeTS, members in HebankeB), odd/even-week pairs (head in DanshuangkeB, sides in
 * DanshuangkeTS) and Zhuke_Zaodu links. FindCourseLeftovers runs one set query per kind. It builds
 * a readable text for each hit from the helpers in the anonymous namespace. RemoveCourseLeftovers
 * then hands each found ID to the matching Delete function on the same connection.
 */
#include "data/CourseLeftovers.h"

#include "data/FieldReaders.h"
#include "data/TableLoader.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <optional>

void DeleteCombinedClass(const QString& groupID, platform::db::Connection& connection, platform::db::Expect head) {
    if (groupID.isEmpty())
        return;
    // Lessons in CourseAll go first, then the member rows, and the head row last. Only that last
    // statement is given `head`, so the head alone is checked against what the caller expects.
    connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE HebanID=?"), {groupID});
    connection.Execute(QStringLiteral("DELETE FROM HebankeB WHERE ID=?"), {groupID});
    connection.Execute(QStringLiteral("DELETE FROM HebankeTS WHERE ID=?"), {groupID}, head);
}

void DeleteOddEvenPair(const QString& pairID, platform::db::Connection& connection, platform::db::Expect head) {
    if (pairID.isEmpty())
        return;
    // For a pair the head is the DanshuangkeB row, so it is the one deleted last and checked
    // against `head`.
    connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE DanshuangID=?"), {pairID});
    connection.Execute(QStringLiteral("DELETE FROM DanshuangkeTS WHERE ID=?"), {pairID});
    connection.Execute(QStringLiteral("DELETE FROM DanshuangkeB WHERE ID=?"), {pairID}, head);
}

void DeleteMainSubjectLink(const QString& zhukeID, const QString& zaoduID, platform::db::Connection& connection) {
    // Unlike the group and pair deletes, this has no guard for empty IDs. A link found with one
    // side empty is matched by that empty value, together with the other subject.
    connection.Execute(QStringLiteral("DELETE FROM Zhuke_Zaodu WHERE ZhukeID=? AND ZaoduID=?"), {zhukeID, zaoduID});
}

namespace {

using data::ReadFirstColumn;

// The full name of a record, or nothing when it is gone.
std::optional<QString> nameOf(platform::db::Connection& connection, const char* table, const QString& id) {
    // The table name is spliced into the SQL text, so only fixed names from this file are passed.
    // With several matching rows, LIMIT 1 keeps just the first name.
    const QStringList names =
        ReadFirstColumn(connection, QStringLiteral("SELECT Quancheng FROM %1 WHERE ID=? LIMIT 1").arg(QLatin1String(table)), {id});
    // A missing row gives nullopt, but a row with an empty name gives an empty string.
    // classesShown drops that empty string as well.
    if (names.isEmpty())
        return std::nullopt;
    return names.front();
}

QString subjectShown(platform::db::Connection& connection, const QString& id) {
    // For example, if subject S3 is gone, the text reads "已删除的科目 S3".
    return nameOf(connection, "SubjectInfo", id).value_or(QStringLiteral("已删除的科目 %1").arg(id));
}

// "(所用的教师、科目已删除)" for the kinds of record found gone.
QString goneText(bool teacher, bool subject, bool banji) {
    QStringList gone;
    if (teacher)
        gone << QStringLiteral("教师");
    if (subject)
        gone << QStringLiteral("科目");
    if (banji)
        gone << QStringLiteral("班级");
    // For example, goneText(true, false, true) yields "(所用的教师、班级已删除)".
    return QStringLiteral("(所用的%1已删除)").arg(gone.join(u'、'));
}

// The classes that are still there, by name.
QString classesShown(platform::db::Connection& connection, const QString& sql, const QString& id) {
    QStringList names;
    // Member classes whose BanjiInfo record is gone are skipped here, so only surviving classes
    // are listed. The gone ones are reported through goneText instead.
    for (const QString& banji : ReadFirstColumn(connection, sql, {id}))
        if (const std::optional<QString> name = nameOf(connection, "BanjiInfo", banji); name && !name->isEmpty())
            names << *name;
    return names.join(u'、');
}

bool any(platform::db::Connection& connection, const QString& sql, const QString& id) {
    return !ReadFirstColumn(connection, sql, {id}).isEmpty();
}

// Whether a row of `table` with this ID names, in `column`, a record that `target` no longer
// holds. The table and column names are the program's own, never read from the file.
bool referenceGone(platform::db::Connection& connection, const char* table, const char* column, const char* target,
                   const QString& id) {
    // The LEFT JOIN leaves y.ID NULL when x's column names nothing in the target table. Any
    // matching row of x counts, so for a pair whose odd side has a live teacher and whose even
    // side does not, the result is true.
    return any(connection,
               QStringLiteral("SELECT 1 FROM %1 x LEFT JOIN %3 y ON y.ID = x.%2 WHERE x.ID=? AND y.ID IS NULL")
                   .arg(QLatin1String(table), QLatin1String(column), QLatin1String(target)),
               id);
}

CourseLeftovers::Item groupItem(platform::db::Connection& connection, const QString& id) {
    const QStringList head =
        ReadFirstColumn(connection, QStringLiteral("SELECT SubjectID FROM HebankeTS WHERE ID=?"), {id});
    // If the group's head row is missing, the subject ID is empty, and subjectShown then reports
    // it as a deleted subject with no ID.
    const QString subjectID = head.isEmpty() ? QString() : head.front();
    const bool teacherGone = referenceGone(connection, "HebankeTS", "TeacherID", "TeacherInfo", id);
    const bool subjectGone = referenceGone(connection, "HebankeTS", "SubjectID", "SubjectInfo", id);
    const bool classGone = referenceGone(connection, "HebankeB", "BanjiID", "BanjiInfo", id);
    QString classes = classesShown(connection, QStringLiteral("SELECT BanjiID FROM HebankeB WHERE ID=? ORDER BY BanjiID"), id);
    // Produces text like "合班课 G1:一班、二班 语文(所用的教师已删除)". The space is added only when some class
    // survives.
    return {id, QStringLiteral("合班课 %1:%2%3%4")
                    .arg(id, classes, classes.isEmpty() ? QString() : QStringLiteral(" "),
                         subjectShown(connection, subjectID) + goneText(teacherGone, subjectGone, classGone))};
}

CourseLeftovers::Item pairItem(platform::db::Connection& connection, const QString& id) {
    const QString classes = classesShown(connection, QStringLiteral("SELECT BanjiID FROM DanshuangkeB WHERE ID=?"), id);
    QString odd, even;
    // DS equal to 1 fills the odd side, and any other value fills the even side. The pair query
    // admits only pairs with exactly one DS 1 row and one DS 2 row, so each side is set once.
    for (platform::db::Recordset rs(connection, QStringLiteral("SELECT SubjectID, DS FROM DanshuangkeTS WHERE ID=?"), {id});
         !rs.IsEOF(); rs.MoveNext())
        (VariantToInt(rs.GetCollectAt(1)) == 1 ? odd : even) = subjectShown(connection, VariantToString(rs.GetCollectAt(0)));
    const bool teacherGone = referenceGone(connection, "DanshuangkeTS", "TeacherID", "TeacherInfo", id);
    const bool subjectGone = referenceGone(connection, "DanshuangkeTS", "SubjectID", "SubjectInfo", id);
    const bool classGone = referenceGone(connection, "DanshuangkeB", "BanjiID", "BanjiInfo", id);
    return {id, QStringLiteral("单双周课 %1:%2%3单周 %4,双周 %5%6")
                    .arg(id, classes, classes.isEmpty() ? QString() : QStringLiteral(" "), odd, even,
                         goneText(teacherGone, subjectGone, classGone))};
}

}  // namespace

CourseLeftovers FindCourseLeftovers(platform::db::Connection& connection) {
    // SQLite evaluates compound selects left to right. The EXCEPT therefore removes heads stored
    // more than once from the whole union, and UNION makes each ID appear once.
    CourseLeftovers found;
    // A combined class whose head names a teacher or subject that is gone, or whose member names
    // a class that is gone; its head held once, as the whole group goes by its ID.
    const QStringList groups = ReadFirstColumn(
        connection,
        QStringLiteral(
            "SELECT h.ID FROM HebankeTS h LEFT JOIN TeacherInfo t ON t.ID = h.TeacherID "
            "  WHERE h.TeacherID <> '' AND t.ID IS NULL "
            "UNION SELECT h.ID FROM HebankeTS h LEFT JOIN SubjectInfo s ON s.ID = h.SubjectID "
            "  WHERE h.SubjectID <> '' AND s.ID IS NULL "
            "UNION SELECT b.ID FROM HebankeB b JOIN HebankeTS h ON h.ID = b.ID "
            "  LEFT JOIN BanjiInfo c ON c.ID = b.BanjiID WHERE b.BanjiID <> '' AND c.ID IS NULL "
            "EXCEPT SELECT ID FROM HebankeTS GROUP BY ID HAVING count(*) > 1 "
            "ORDER BY 1"));
    // Each group's text costs several lookups (head, three reference checks, class names), done
    // once per ID.
    for (const QString& id : groups)
        found.groups.push_back(groupItem(connection, id));
    // A pair whose head names a class that is gone, or one of whose sides names a teacher or
    // subject that is gone: both sides go. Only a pair held once with one odd and one even side.
    const QStringList pairs = ReadFirstColumn(
        connection,
        QStringLiteral(
            "SELECT d.ID FROM DanshuangkeB d LEFT JOIN BanjiInfo c ON c.ID = d.BanjiID "
            "  WHERE d.BanjiID <> '' AND c.ID IS NULL "
            "UNION SELECT s.ID FROM DanshuangkeTS s LEFT JOIN TeacherInfo t ON t.ID = s.TeacherID "
            "  WHERE s.TeacherID <> '' AND t.ID IS NULL "
            "UNION SELECT s.ID FROM DanshuangkeTS s LEFT JOIN SubjectInfo u ON u.ID = s.SubjectID "
            "  WHERE s.SubjectID <> '' AND u.ID IS NULL "
            "INTERSECT SELECT ID FROM DanshuangkeB GROUP BY ID HAVING count(*) = 1 "
            "INTERSECT SELECT ID FROM DanshuangkeTS GROUP BY ID "
            "  HAVING count(*) = 2 AND min(DS) = 1 AND max(DS) = 2 "
            "ORDER BY 1"));
    // As with groups, the INTERSECTs above restrict the whole union: a pair is listed only if it
    // has one head and exactly two sides, DS 1 and DS 2.
    for (const QString& id : pairs)
        found.pairs.push_back(pairItem(connection, id));
    // A main-subject link naming a subject that is gone.
    for (platform::db::Recordset rs(connection,
                                    QStringLiteral("SELECT DISTINCT z.ZhukeID, z.ZaoduID, a.ID IS NULL, b.ID IS NULL "
                                                   "FROM Zhuke_Zaodu z LEFT JOIN SubjectInfo a ON a.ID = z.ZhukeID "
                                                   "LEFT JOIN SubjectInfo b ON b.ID = z.ZaoduID "
                                                   "WHERE (z.ZhukeID <> '' AND a.ID IS NULL) OR (z.ZaoduID <> '' AND b.ID IS NULL) "
                                                   "ORDER BY 1, 2"));
         !rs.IsEOF(); rs.MoveNext()) {
        // DISTINCT collapses duplicate link rows into one entry. The text always blames a subject,
        // since only SubjectInfo is checked.
        const QString zhuke = VariantToString(rs.GetCollectAt(0));
        const QString zaodu = VariantToString(rs.GetCollectAt(1));
        found.links.push_back({zhuke, zaodu,
                               QStringLiteral("主课 %1 与早读课 %2 的关联%3")
                                   .arg(subjectShown(connection, zhuke), subjectShown(connection, zaodu),
                                        goneText(false, true, false))});
    }
    return found;
}

// No `head` is passed, so every deletion uses the default Expect::AnyRows. Groups, pairs and links
// are removed in that order, each by the keys recorded when they were found.
void RemoveCourseLeftovers(const CourseLeftovers& leftovers, platform::db::Connection& connection) {
    for (const CourseLeftovers::Item& group : leftovers.groups)
        DeleteCombinedClass(group.id, connection);
    for (const CourseLeftovers::Item& pair : leftovers.pairs)
        DeleteOddEvenPair(pair.id, connection);
    for (const CourseLeftovers::Link& link : leftovers.links)
        DeleteMainSubjectLink(link.zhukeID, link.zaoduID, connection);
}
