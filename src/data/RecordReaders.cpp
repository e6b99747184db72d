#include "data/RecordReaders.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"

namespace data {
namespace {

QString text(const platform::db::Recordset& row, const char* column) {
    return VariantToString(row.GetCollect(QString::fromLatin1(column)));
}
int number(const platform::db::Recordset& row, const char* column) {
    return VariantToInt(row.GetCollect(QString::fromLatin1(column)));
}

}  // namespace

tagCOURSEALL ReadCourseAll(const platform::db::Recordset& row) {
    tagCOURSEALL c;
    c.ID = text(row, "ID");
    c.BanjiID = text(row, "BanjiID");
    c.SubjectID = text(row, "SubjectID");
    c.TeacherID = text(row, "TeacherID");
    c.Timeslice = SplitTimeslice(number(row, "Timeslice"));
    c.HebanID = text(row, "HebanID");
    c.DanshuangID = text(row, "DanshuangID");
    c.DS = number(row, "ds");
    c.Type = number(row, "Type");
    return c;
}

}  // namespace data
