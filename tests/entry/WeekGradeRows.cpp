/*
 * Turns course tables into a sorted multiset of row texts and compares two such snapshots. Rows
 * reads each listed table with SELECT * and writes every row as its table name, a colon and its
 * column values joined by commas. Missing then returns the rows of one snapshot that the other
 * lacks, so a test calls it both ways on snapshots taken before and after a save to name exactly
 * the rows removed and the rows added.
 */
#include "WeekGradeRows.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <iterator>

namespace week_grade_test {

const QStringList& CourseTables() {
    static const QStringList tables = {
        "SchoolInfo",          "SchoolXingqi",        "GradeInfo",           "BanjiInfo",
        "SubjectInfo",         "TeacherInfo",         "GradeSubject",        "TeacherSubject",
        "HebankeTS",           "HebankeB",            "DanshuangkeB",        "DanshuangkeTS",
        "CourseAll",           "Zhuke_Zaodu",         "SubjectResTimeslice", "SubjectResMost",
        "SubjectTimesliceMost", "SubjectWubieMost",   "TeacherResTimeslice", "TeacherResMost",
        "TeacherTimesliceMost", "TeacherWubieMost",   "Daike",
    };
    return tables;
}

// A multiset rather than a set, so two identical rows of one table both count; the tables are read
// in list order, but the texts come out sorted either way.
std::multiset<QString> Rows(platform::db::Connection& db, const QStringList& tables) {
    std::multiset<QString> rows;
    for (const QString& table : tables) {
        platform::db::Recordset rs(db, QStringLiteral("SELECT * FROM ") + table);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (const QString& column : rs.Columns())
                values << VariantToString(rs.GetCollect(column));
            // The table prefix keeps equal values in different tables apart, for example
            // SchoolInfo:1 and GradeInfo:1.
            rows.insert(table + QLatin1Char(':') + values.join(QLatin1Char(',')));
        }
    }
    return rows;
}

QStringList Missing(const std::multiset<QString>& from, const std::multiset<QString>& to) {
    QStringList missing;
    // set_difference needs both ranges sorted, which multisets always are; a text held twice in
    // from and once in to appears once in the result.
    std::set_difference(from.begin(), from.end(), to.begin(), to.end(), std::back_inserter(missing));
    return missing;
}

}  // namespace week_grade_test
