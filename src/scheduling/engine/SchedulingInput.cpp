#include "scheduling/engine/PaikeEngine.h"
#include "scheduling/engine/CombinedClassReader.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <set>
#include <utility>

// What a run still has to place for the ticked classes: the assignments with the ordinary
// lessons still due, the combined classes and odd/even-week pairs taken into the run, the
// self-study periods, the stored timetable of the whole school, and the total.

namespace {

using platform::db::Recordset;

QString text(const Recordset& row, const char* column) {
    return VariantToString(row.GetCollect(QString::fromLatin1(column)));
}
int number(const Recordset& row, const char* column) {
    return VariantToInt(row.GetCollect(QString::fromLatin1(column)));
}

tagCOURSEALL readLesson(const Recordset& row) {
    tagCOURSEALL lesson;
    lesson.TeacherID = text(row, "TeacherID");
    lesson.SubjectID = text(row, "SubjectID");
    lesson.ID = text(row, "ID");
    lesson.BanjiID = text(row, "BanjiID");
    lesson.Timeslice = SplitTimeslice(number(row, "Timeslice"));
    lesson.HebanID = text(row, "HebanID");
    lesson.DanshuangID = text(row, "DanshuangID");
    lesson.DS = number(row, "ds");
    lesson.Type = number(row, "Type");
    return lesson;
}

// The ID of a grade's n-th class: the grade ID and the number in two digits from 01.
QString classIDOf(const QString& gradeID, int n) {
    return gradeID + (n < 10 ? QString::asprintf("0%d", n) : QString::asprintf("%d", n));
}

}  // namespace

void LoadCombinedClasses(platform::db::Connection& db, CHebankeIndex& table) {
    {
        Recordset rows(db, QStringLiteral("SELECT * FROM HebankeTS"));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            tagHEBANKETS head;
            head.TeacherID = text(rows, "TeacherID");
            head.ID = text(rows, "ID");
            head.SubjectID = text(rows, "SubjectID");
            head.Jieshu = number(rows, "Jieshu");
            table.InsertTS(head);
        }
    }
    Recordset rows(db, QStringLiteral("SELECT * FROM HebankeB"));
    for (; !rows.IsEOF(); rows.MoveNext()) {
        tagHEBANKEBANJIE member;
        member.BanjiID = text(rows, "BanjiID");
        member.ID = text(rows, "ID");
        table.InsertB(member);
    }
}

bool CPaikeEngine::LoadSchedulingInput() {
    m_GradeSubjects = CGradeSubjectIndex();
    m_TeacherSubjects = CTeacherSubjectIndex();
    m_Hebanke = CHebankeIndex();
    m_Danshuangke = CDanshuangkeIndex();
    m_Zixike = CPairCountList();
    m_HebankeLoaded = CHebankeIndex();
    m_DanshuangkeLoaded = CDanshuangkeIndex();
    m_CourseAll.RemoveAll();
    m_CourseInsert.RemoveAll();
    m_CourseSaved.RemoveAll();
    m_CourseDelete.RemoveAll();
    m_CourseUpdate.RemoveAll();
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    const auto ticked = [this](const QString& banjiID) { return m_CheckedClasses.FindByID(banjiID) >= 0; };

    try {
        {
            Recordset rows(db, QStringLiteral("SELECT * FROM GradeSubject"));
            for (; !rows.IsEOF(); rows.MoveNext()) {
                tagGRADESUBJECT rec;
                rec.GradeID = text(rows, "GradeID");
                rec.SubjectID = text(rows, "SubjectID");
                rec.Num = number(rows, "Num");
                m_GradeSubjects.Insert(rec);
            }
        }
        {
            Recordset rows(db, QStringLiteral("SELECT * FROM TeacherSubject"));
            for (; !rows.IsEOF(); rows.MoveNext()) {
                tagTEACHERSUBJECT rec;
                rec.BanjiID = text(rows, "BanjiID");
                if (!ticked(rec.BanjiID))
                    continue;
                rec.TeacherID = text(rows, "TeacherID");
                rec.SubjectID = text(rows, "SubjectID");
                rec.Num = number(rows, "Num");
                m_TeacherSubjects.Insert(rec);
            }
        }

        // A combined class comes into the run only when every member class is ticked, once.
        CHebankeIndex school;
        LoadCombinedClasses(db, school);
        for (const tagBANJIINFO& banji : m_CheckedClasses.IDArray()) {
            const int firstOfClass = school.FindFirstBByBanjiID(banji.ID);
            const int lastOfClass = school.FindLastBByBanjiID(banji.ID);
            if (firstOfClass < 0)
                continue;
            for (int i = firstOfClass; i <= lastOfClass; ++i) {
                const QString group = school.GetBAtByBanjiID(i).ID;
                const int first = school.FindFirstBByID(group);
                const int last = school.FindLastBByID(group);
                bool allTicked = first >= 0;
                for (int j = first; allTicked && j <= last; ++j)
                    allTicked = ticked(school.GetBAtByID(j).BanjiID);
                if (!allTicked || m_Hebanke.FindTSByID(group) >= 0)
                    continue;
                const tagHEBANKETS head = school.GetTSByID(group);
                m_Hebanke.InsertTS(head);
                m_HebankeLoaded.InsertTS(head);
                for (int j = first; j <= last; ++j) {
                    const tagHEBANKEBANJIE member = school.GetBAtByID(j);
                    m_Hebanke.InsertB(member);
                    m_HebankeLoaded.InsertB(member);
                }
            }
        }

        CDanshuangkeIndex pairs;
        {
            Recordset rows(db, QStringLiteral("SELECT * FROM DanshuangkeB"));
            for (; !rows.IsEOF(); rows.MoveNext()) {
                tagDANSHUANGKEB rec;
                rec.BanjiID = text(rows, "BanjiID");
                if (!ticked(rec.BanjiID))
                    continue;
                rec.ID = text(rows, "ID");
                rec.Jieshu = number(rows, "Jieshu");
                m_Danshuangke.InsertB(rec);
                m_DanshuangkeLoaded.InsertB(rec);
                pairs.InsertB(rec);
            }
        }
        {
            Recordset rows(db, QStringLiteral("SELECT * FROM DanshuangkeTS"));
            for (; !rows.IsEOF(); rows.MoveNext()) {
                tagDANSHUANGKETS side;
                side.ID = text(rows, "ID");
                if (m_Danshuangke.FindBByID(side.ID) < 0)
                    continue;
                side.TeacherID = text(rows, "TeacherID");
                side.SubjectID = text(rows, "SubjectID");
                side.DS = number(rows, "ds");
                m_Danshuangke.InsertTS(side);
                m_DanshuangkeLoaded.InsertTS(side);
                pairs.InsertTS(side);
            }
        }

        {
            std::vector<tagCOURSEALL> lessons;
            Recordset rows(db, QStringLiteral("SELECT * FROM CourseAll"));
            lessons.reserve(size_t(rows.RecordCount()));
            for (; !rows.IsEOF(); rows.MoveNext())
                lessons.push_back(readLesson(rows));
            m_CourseAll.Load(lessons);
            m_CourseSaved.Load(lessons);
        }

        // Ordinary lessons still due: what the combined classes (of the whole school) and the
        // pairs of the class already give this teacher, subject and class is not placed again.
        for (int i = m_TeacherSubjects.GetSize() - 1; i >= 0; --i) {
            const tagTEACHERSUBJECT a = m_TeacherSubjects.GetAt(i);
            int covered = 0;
            const int firstHead = school.FindFirstTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
            const int lastHead = school.FindLastTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
            for (int h = firstHead; firstHead >= 0 && h <= lastHead; ++h) {
                const tagHEBANKETS head = school.GetTSAtByTeacherID(h);
                const int first = school.FindFirstBByID(head.ID);
                const int last = school.FindLastBByID(head.ID);
                for (int j = first; first >= 0 && j <= last; ++j) {
                    if (school.GetBAtByID(j).BanjiID == a.BanjiID) {
                        covered += head.Jieshu;
                        break;
                    }
                }
            }
            const int firstPair = pairs.FindFirstBByBanjiID(a.BanjiID);
            const int lastPair = pairs.FindLastBByBanjiID(a.BanjiID);
            for (int p = firstPair; firstPair >= 0 && p <= lastPair; ++p) {
                const tagDANSHUANGKEB pair = pairs.GetBAtByBanjiID(p);
                const int first = pairs.FindFirstTSByID(pair.ID);
                const int last = pairs.FindLastTSByID(pair.ID);
                for (int j = first; first >= 0 && j <= last; ++j) {
                    const tagDANSHUANGKETS side = pairs.GetTSAtByID(j);
                    if (side.SubjectID == a.SubjectID && side.TeacherID == a.TeacherID)
                        covered += pair.Jieshu;
                }
            }
            m_TeacherSubjects.SubtractNum(a.TeacherID, a.SubjectID, a.BanjiID, covered);
        }

        // Self-study periods of the ticked classes, by the grade's class numbers.
        for (int i = 0; i < m_GradeSubjects.GetSize(); ++i) {
            const tagGRADESUBJECT selection = m_GradeSubjects.GetAt(i);
            if (m_Subjects.GetByID(selection.SubjectID).Type != 5)
                continue;
            const tagGRADEINFO grade = m_Grades.GetByID(selection.GradeID);
            if (grade.ID.isEmpty())
                continue;
            for (int n = 1; n <= grade.Banjishu; ++n) {
                const QString banjiID = classIDOf(grade.ID, n);
                if (!ticked(banjiID))
                    continue;
                tagZixike entry;
                entry.BanjiID = banjiID;
                entry.SubjectID = selection.SubjectID;
                entry.Num = selection.Num;
                m_Zixike.Insert(entry);
            }
        }

        // Lessons kept from before count as placed. A combined-class lesson has one row per
        // member class; it fulfils one period of its group however many members are ticked.
        std::set<std::pair<QString, int>> keptGroupSlots;
        for (const tagBANJIINFO& banji : m_CheckedClasses.IDArray()) {
            for (const tagTIMESLICE& slot : m_Timeslices) {
                const int at = m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji.ID, slot);
                if (at < 0)
                    continue;
                const tagCOURSEALL kept = m_CourseAll.GetAtByBanjiID(at);
                switch (kept.Type) {
                case 1: m_TeacherSubjects.SubtractNum(kept.TeacherID, kept.SubjectID, kept.BanjiID, 1); break;
                case 2:
                    if (keptGroupSlots.insert({kept.HebanID, slot.Code()}).second)
                        m_Hebanke.SubtractJieshu(kept.HebanID, 1);
                    break;
                case 3: m_Danshuangke.SubtractJieshu(kept.DanshuangID, 1); break;
                case 4: m_Zixike.SubtractNum(kept.BanjiID, kept.SubjectID, 1); break;
                default: break;
                }
            }
        }
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }

    m_Progress = CPaikeProgress();
    int total = m_Hebanke.TotalBanjiLessons();
    for (int i = 0; i < m_Zixike.GetSize(); ++i)
        total += m_Zixike.GetAt(i).Num;
    for (int i = 0; i < m_Danshuangke.GetBSize(); ++i)
        total += 2 * m_Danshuangke.GetBAtByID(i).Jieshu;
    total += m_TeacherSubjects.SumNum();
    m_Progress.nTotal = total;
    m_Progress.bChanged = 1;  // show the new total at once
    return true;
}
