/*
 * Turns rows of the course database into the records of Records.h, one reader per table. Each
 * single-row reader takes a Recordset row and fetches every field by its column name, converting
 * it through VariantToString, VariantToInt or SplitTimeslice. The lesson table also has a bulk
 * path: ForEachCourseAllRow runs its own query through a RowCursor, looks each column up once, and
 * hands every finished record to a callback, while ReadCourseAllRows only gathers those records
 * into a vector. The single-row readers keep no state between calls.
 */
#include "data/RecordReaders.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCursor.h"
#include "platform/db/TextPool.h"

namespace data {
namespace {

using platform::db::Recordset;

// Reads a column of the row as text. The name goes in as Latin-1, and every name passed in this
// file is plain ASCII.
QString text(const Recordset& row, const char* column) {
    return VariantToString(row.GetCollect(QLatin1StringView(column)));
}
// The same lookup as text, with the value converted to an int by VariantToInt.
int number(const Recordset& row, const char* column) { return VariantToInt(row.GetCollect(QLatin1StringView(column))); }
// Each record with a time slot stores it as one integer in the Timeslice column, and
// SplitTimeslice turns that integer into a tagTIMESLICE.
tagTIMESLICE slice(const Recordset& row) { return SplitTimeslice(number(row, "Timeslice")); }

// Used by the subject and teacher daily-limit readers, whose records carry these same nine fields.
// The column names match the ones restMostColumns adds in Schema.cpp, so a column renamed there
// must be renamed here too.
template <class Rec>
void readDailyLimits(const Recordset& row, Rec& r) {
    r.Xingqi = number(row, "Xingqi");
    r.MorMostNum = number(row, "MorMostNum");
    r.AftMostNum = number(row, "AftMostNum");
    r.EveMostNum = number(row, "EveMostNum");
    r.MorLeastNum = number(row, "MorLeastNum");
    r.AftLeastNum = number(row, "AftLeastNum");
    r.EveLeastNum = number(row, "EveLeastNum");
    r.Tongshi = number(row, "Tongshi");
    r.QuantianMost = number(row, "QuantianMost");
}

}  // namespace

// Reads the same nine columns as ForEachCourseAllRow, but looks each one up by name on every call.
// Use it for a single row and the bulk path for the whole table.
tagCOURSEALL ReadCourseAll(const Recordset& row) {
    tagCOURSEALL c;
    c.ID = text(row, "ID");
    c.BanjiID = text(row, "BanjiID");
    c.SubjectID = text(row, "SubjectID");
    c.TeacherID = text(row, "TeacherID");
    c.Timeslice = slice(row);
    c.HebanID = text(row, "HebanID");
    c.DanshuangID = text(row, "DanshuangID");
    c.DS = number(row, "ds");
    c.Type = number(row, "Type");
    return c;
}

void ForEachCourseAllRow(platform::db::Connection& connection, const std::function<void(tagCOURSEALL&&)>& take) {
    // Stepped through row by row with each column found once for the whole query; a stored
    // text or a plain number is read straight into the record, other values as converted.
    // Classes, subjects, teachers and groups repeat from lesson to lesson: each distinct one is
    // converted once and shared.
    platform::db::RowCursor rows(connection, QStringLiteral("SELECT * FROM CourseAll"));
    // Resolves each name to an index once, before any row is read. The nine indices are then
    // reused for every row.
    const auto column = [&](const char* name) { return rows.RequireColumn(QString::fromLatin1(name)); };
    const int id = column("ID"), banji = column("BanjiID"), subject = column("SubjectID"),
              teacher = column("TeacherID"), timeslice = column("Timeslice"), heban = column("HebanID"),
              danshuang = column("DanshuangID"), ds = column("ds"), type = column("Type");
    // There is one pool per kind of ID, so equal texts are shared only within a kind. HebanID and
    // DanshuangID both draw on groups.
    platform::db::TextPool banjis, subjects, teachers, groups;
    // The lesson ID is the key of CourseAll in CourseKeys, so each value is distinct and is read
    // without a pool.
    const auto text = [&](int i) { return rows.IsText(i) ? rows.Text(i) : VariantToString(rows.Value(i)); };
    const auto shared = [&](int i, platform::db::TextPool& pool) {
        return rows.IsText(i) ? rows.Text(i, pool) : VariantToString(rows.Value(i));
    };
    // Reads a stored 32-bit integer directly. Any other stored value goes through VariantToInt, as
    // in the single-row reader.
    const auto number = [&](int i) { return rows.IsInt32(i) ? rows.Int32(i) : VariantToInt(rows.Value(i)); };
    // Each pass builds a fresh record and moves it into take, so the callback owns it. Records
    // arrive in the order the query returns them.
    while (rows.Next()) {
        tagCOURSEALL c;
        c.ID = text(id);
        c.BanjiID = shared(banji, banjis);
        c.SubjectID = shared(subject, subjects);
        c.TeacherID = shared(teacher, teachers);
        // The stored integer becomes a tagTIMESLICE exactly as slice() does for a single row.
        c.Timeslice = SplitTimeslice(number(timeslice));
        c.HebanID = shared(heban, groups);
        c.DanshuangID = shared(danshuang, groups);
        c.DS = number(ds);
        c.Type = number(type);
        take(std::move(c));
    }
}

std::vector<tagCOURSEALL> ReadCourseAllRows(platform::db::Connection& connection) {
    std::vector<tagCOURSEALL> out;
    // Every record is moved into the vector. An empty table gives an empty vector.
    ForEachCourseAllRow(connection, [&](tagCOURSEALL&& c) { out.push_back(std::move(c)); });
    return out;
}

tagINFO ReadInfo(const Recordset& row) {
    return tagINFO{text(row, "ID"), text(row, "Quancheng"), text(row, "Jiancheng")};
}

tagGRADEINFO ReadGradeInfo(const Recordset& row) {
    return tagGRADEINFO{text(row, "ID"), text(row, "Quancheng"), text(row, "Jiancheng"), number(row, "Banjishu"),
                        number(row, "Tianshu")};
}

tagSUBJECTINFO ReadSubjectInfo(const Recordset& row) {
    return tagSUBJECTINFO{text(row, "ID"), text(row, "Quancheng"), text(row, "Jiancheng"), number(row, "Type")};
}

tagTEACHERINFO ReadTeacherInfo(const Recordset& row) {
    return tagTEACHERINFO{text(row, "ID"),        text(row, "Quancheng"), text(row, "Jiancheng"),
                          text(row, "JiaoyanID"), text(row, "GradeID"),   number(row, "Num")};
}

tagGRADESUBJECT ReadGradeSubject(const Recordset& row) {
    return tagGRADESUBJECT{text(row, "GradeID"), text(row, "SubjectID"), number(row, "Num")};
}

tagTEACHERSUBJECT ReadTeacherSubject(const Recordset& row) {
    return tagTEACHERSUBJECT{text(row, "TeacherID"), text(row, "BanjiID"), text(row, "SubjectID"), number(row, "Num")};
}

tagHEBANKETS ReadHebankeTS(const Recordset& row) {
    return tagHEBANKETS{text(row, "ID"), text(row, "TeacherID"), text(row, "SubjectID"), number(row, "Jieshu")};
}

tagHEBANKEBANJIE ReadHebankeB(const Recordset& row) { return tagHEBANKEBANJIE{text(row, "ID"), text(row, "BanjiID")}; }

tagDANSHUANGKEB ReadDanshuangkeB(const Recordset& row) {
    return tagDANSHUANGKEB{text(row, "ID"), text(row, "BanjiID"), number(row, "Jieshu")};
}

tagDANSHUANGKETS ReadDanshuangkeTS(const Recordset& row) {
    return tagDANSHUANGKETS{text(row, "ID"), text(row, "TeacherID"), text(row, "SubjectID"), number(row, "DS")};
}

typeZHUKE_ZAODU ReadZhukeZaodu(const Recordset& row) {
    return typeZHUKE_ZAODU{text(row, "ZhukeID"), text(row, "ZaoduID")};
}

tagSUBJECTRESTIMESLICE ReadSubjectResTimeslice(const Recordset& row) {
    tagSUBJECTRESTIMESLICE r;
    r.SubjectID = text(row, "SubjectID");
    r.GradeID = text(row, "GradeID");
    r.Timeslice = slice(row);
    r.Tag = number(row, "Tag");
    return r;
}

tagSUBJECTRESMOST ReadSubjectResMost(const Recordset& row) {
    tagSUBJECTRESMOST r;
    r.SubjectID = text(row, "SubjectID");
    r.GradeID = text(row, "GradeID");
    readDailyLimits(row, r);
    return r;
}

tagSUBJECTTIMESLICEMOST ReadSubjectTimesliceMost(const Recordset& row) {
    tagSUBJECTTIMESLICEMOST r;
    r.SubjectID = text(row, "SubjectID");
    r.GradeID = text(row, "GradeID");
    r.Wubie = number(row, "Wubie");
    r.Kejie = number(row, "Kejie");
    r.MostNum = number(row, "MostNum");
    r.LeastNum = number(row, "LeastNum");
    return r;
}

tagSUBJECTWUBIEMOST ReadSubjectWubieMost(const Recordset& row) {
    tagSUBJECTWUBIEMOST r;
    r.SubjectID = text(row, "SubjectID");
    r.GradeID = text(row, "GradeID");
    r.Wubie = number(row, "Wubie");
    r.MostNum = number(row, "MostNum");
    r.LeastNum = number(row, "LeastNum");
    return r;
}

tagTEACHERRESTIMESLICE ReadTeacherResTimeslice(const Recordset& row) {
    tagTEACHERRESTIMESLICE r;
    r.TeacherID = text(row, "TeacherID");
    r.Timeslice = slice(row);
    r.Tag = number(row, "Tag");
    return r;
}

tagTEACHERRESMOST ReadTeacherResMost(const Recordset& row) {
    tagTEACHERRESMOST r;
    r.TeacherID = text(row, "TeacherID");
    readDailyLimits(row, r);
    return r;
}

tagTEACHERTIMESLICEMOST ReadTeacherTimesliceMost(const Recordset& row) {
    tagTEACHERTIMESLICEMOST r;
    r.TeacherID = text(row, "TeacherID");
    r.Wubie = number(row, "Wubie");
    r.Kejie = number(row, "Kejie");
    r.MostNum = number(row, "MostNum");
    r.LeastNum = number(row, "LeastNum");
    return r;
}

tagTEACHERWUBIEMOST ReadTeacherWubieMost(const Recordset& row) {
    tagTEACHERWUBIEMOST r;
    r.TeacherID = text(row, "TeacherID");
    r.Wubie = number(row, "Wubie");
    r.MostNum = number(row, "MostNum");
    r.LeastNum = number(row, "LeastNum");
    return r;
}

}  // namespace data
