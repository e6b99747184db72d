#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

// What the scheduling dialog reads when it opens: the school week, the reference tables and the
// constraint tables. The course-selection tables and the lessons are read for each run.

namespace {

using platform::db::Recordset;

QString text(const Recordset& row, const char* column) {
    return VariantToString(row.GetCollect(QString::fromLatin1(column)));
}
int number(const Recordset& row, const char* column) {
    return VariantToInt(row.GetCollect(QString::fromLatin1(column)));
}

template <class Fn>
void forEachRow(platform::db::Connection& connection, const char* statement, Fn fn) {
    Recordset rows(connection, QString::fromLatin1(statement));
    for (; !rows.IsEOF(); rows.MoveNext())
        fn(rows);
}

// The ten integer columns of a per-day limit row; the per-part maxima also go to MostByWubie,
// whose morning-reading entry stays 0.
template <class Rec>
void readDayLimits(const Recordset& row, Rec& rec) {
    rec.Xingqi = number(row, "xingqi");
    rec.Tongshi = number(row, "Tongshi");
    rec.QuantianMost = number(row, "QuantianMost");
    rec.MorMostNum = number(row, "MorMostNum");
    rec.MorLeastNum = number(row, "MorLeastNum");
    rec.AftMostNum = number(row, "AftMostNum");
    rec.AftLeastNum = number(row, "AftLeastNum");
    rec.EveMostNum = number(row, "EveMostNum");
    rec.EveLeastNum = number(row, "EveLeastNum");
    rec.MostByWubie[0] = 0;
    rec.MostByWubie[1] = rec.MorMostNum;
    rec.MostByWubie[2] = rec.AftMostNum;
    rec.MostByWubie[3] = rec.EveMostNum;
}

}  // namespace

bool CPaikeEngine::LoadCourseTables() {
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    try {
        {
            Recordset rows(db, QStringLiteral("SELECT * FROM SchoolInfo"));
            if (!rows.IsEOF()) {
                m_School.Quancheng = text(rows, "Quancheng");
                m_School.Jiancheng = text(rows, "Jiancheng");
                m_School.Gradenum = number(rows, "Gradenum");
                m_School.Mornum = number(rows, "Mornum");
                m_School.Aftnum = number(rows, "Aftnum");
                m_School.Evenum = number(rows, "Evenum");
                m_School.zaonum = number(rows, "zaonum");
                m_School.WubieJieshu[0] = m_School.zaonum;
                m_School.WubieJieshu[1] = m_School.Mornum;
                m_School.WubieJieshu[2] = m_School.Aftnum;
                m_School.WubieJieshu[3] = m_School.Evenum;
            }
        }
        forEachRow(db, "SELECT * FROM SchoolXingqi", [&](const Recordset& row) {
            // Each day before the first stored day that is not smaller: the days ascend.
            const int day = number(row, "Xingqi");
            auto& days = m_School.XingqiList;
            auto at = days.begin();
            while (at != days.end() && *at < day)
                ++at;
            days.insert(at, day);
        });
        m_School.BuildTimeslices();

        forEachRow(db, "SELECT * FROM TeacherInfo", [&](const Recordset& row) {
            tagTEACHERINFO rec;
            rec.ID = text(row, "ID");
            rec.Quancheng = text(row, "Quancheng");
            rec.JiaoyanID = text(row, "JiaoyanID");
            rec.GradeID = text(row, "GradeID");
            m_Teachers.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM SubjectInfo ", [&](const Recordset& row) {
            tagSUBJECTINFO rec;
            rec.ID = text(row, "ID");
            rec.Quancheng = text(row, "Quancheng");
            rec.Jiancheng = text(row, "Jiancheng");
            rec.Type = number(row, "Type");
            m_Subjects.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM Zhuke_Zaodu", [&](const Recordset& row) {
            typeZHUKE_ZAODU rec;
            rec.ZhukeID = text(row, "ZhukeID");
            rec.ZaoduID = text(row, "ZaoduID");
            m_ZhukeZaodu.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM GradeInfo ", [&](const Recordset& row) {
            tagGRADEINFO rec;
            rec.ID = text(row, "ID");
            rec.Quancheng = text(row, "Quancheng");
            rec.Jiancheng = text(row, "Jiancheng");
            rec.Banjishu = number(row, "Banjishu");
            m_Grades.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM BanjiInfo", [&](const Recordset& row) {
            tagBANJIINFO rec;
            rec.ID = text(row, "ID");
            rec.Quancheng = text(row, "Quancheng");
            rec.Jiancheng = text(row, "Jiancheng");
            m_Classes.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM TeacherResTimeslice", [&](const Recordset& row) {
            tagTEACHERRESTIMESLICE rec;
            rec.TeacherID = text(row, "TeacherID");
            rec.Tag = number(row, "Tag");
            rec.Timeslice = SplitTimeslice(number(row, "Timeslice"));
            m_TeacherResTimeslice.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM TeacherResMost", [&](const Recordset& row) {
            tagTEACHERRESMOST rec;
            rec.TeacherID = text(row, "TeacherID");
            readDayLimits(row, rec);
            m_TeacherResMost.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM SubjectResTimeslice", [&](const Recordset& row) {
            tagSUBJECTRESTIMESLICE rec;
            rec.GradeID = text(row, "GradeID");
            rec.SubjectID = text(row, "SubjectID");
            rec.Tag = number(row, "Tag");
            rec.Timeslice = SplitTimeslice(number(row, "Timeslice"));
            m_SubjectResTimeslice.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM SubjectResMost", [&](const Recordset& row) {
            tagSUBJECTRESMOST rec;
            rec.GradeID = text(row, "GradeID");
            rec.SubjectID = text(row, "SubjectID");
            readDayLimits(row, rec);
            m_SubjectResMost.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM SubjectTimesliceMost", [&](const Recordset& row) {
            tagSUBJECTTIMESLICEMOST rec;
            rec.GradeID = text(row, "GradeID");
            rec.SubjectID = text(row, "SubjectID");
            rec.Wubie = number(row, "Wubie");
            rec.Kejie = number(row, "Kejie");
            rec.MostNum = number(row, "Mostnum");
            rec.LeastNum = number(row, "Leastnum");
            m_SubjectTimesliceMost.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM SubjectWubieMost", [&](const Recordset& row) {
            tagSUBJECTWUBIEMOST rec;
            rec.GradeID = text(row, "GradeID");
            rec.SubjectID = text(row, "SubjectID");
            rec.Wubie = number(row, "Wubie");
            rec.MostNum = number(row, "Mostnum");
            rec.LeastNum = number(row, "Leastnum");
            m_SubjectWubieMost.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM TeacherTimesliceMost", [&](const Recordset& row) {
            tagTEACHERTIMESLICEMOST rec;
            rec.TeacherID = text(row, "TeacherID");
            rec.Wubie = number(row, "Wubie");
            rec.Kejie = number(row, "Kejie");
            rec.MostNum = number(row, "Mostnum");
            rec.LeastNum = number(row, "Leastnum");
            m_TeacherTimesliceMost.Insert(rec);
        });
        forEachRow(db, "SELECT * FROM TeacherWubieMost", [&](const Recordset& row) {
            tagTEACHERWUBIEMOST rec;
            rec.TeacherID = text(row, "TeacherID");
            rec.Wubie = number(row, "Wubie");
            rec.MostNum = number(row, "Mostnum");
            rec.LeastNum = number(row, "Leastnum");
            m_TeacherWubieMost.Insert(rec);
        });
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }
    m_Timeslices = m_School.TimesliceList;
    m_CourseTablesLoaded = true;
    return true;
}
