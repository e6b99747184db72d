#include "entry/SchoolWeekSave.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <set>

namespace entry {

std::vector<tagTIMESLICE> RemovedTimeslices(const CSchoolRecord& saved, const CSchoolRecord& edit) {
    std::set<int> kept;
    for (const tagTIMESLICE& slot : edit.TimesliceList)
        kept.insert(slot.Code());
    std::vector<tagTIMESLICE> removed;
    for (const tagTIMESLICE& slot : saved.TimesliceList)
        if (!kept.count(slot.Code()))
            removed.push_back(slot);
    return removed;
}

QString WeekChangeQuestion(bool slotsRemoved, const UnitsAChangeLeaves& stranded) {
    QString text;
    if (slotsRemoved)
        text = QStringLiteral("发现课节有删除,执行后将删除与这些课节相关的所有内容,且不可恢复。\r\n");
    return text + UnitsLeftText(QStringLiteral("修改后,"), stranded) + QStringLiteral("是否继续?");
}

void SaveSchoolWeek(platform::db::Connection& connection, const CSchoolRecord& saved, const CSchoolRecord& edit) {
    platform::db::Transaction transaction(connection);

    for (const tagTIMESLICE& slot : RemovedTimeslices(saved, edit)) {
        const int code = slot.Code();
        connection.Execute(QStringLiteral("DELETE FROM SubjectResTimeslice WHERE Timeslice=?"), {code});
        connection.Execute(QStringLiteral("DELETE FROM TeacherResTimeslice WHERE Timeslice=?"), {code});
        connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE Timeslice=?"), {code});
    }

    // A part left without periods loses its weekly maxima per part.
    for (int part = 0; part < 4; ++part) {
        if (saved.WubieJieshu[part] != 0 && edit.WubieJieshu[part] <= 0) {
            connection.Execute(QStringLiteral("DELETE FROM TeacherWubieMost WHERE Wubie=?"), {part});
            connection.Execute(QStringLiteral("DELETE FROM SubjectWubieMost WHERE Wubie=?"), {part});
        }
    }

    // Every period above the new count loses its weekly maxima per period. These depend on the
    // counts alone, so they go even when the stored week had no days and hence no slots.
    for (int part = 0; part < 4; ++part) {
        const int kept = std::max(edit.WubieJieshu[part], 0);
        for (int period = kept + 1; period <= saved.WubieJieshu[part]; ++period) {
            connection.Execute(QStringLiteral("DELETE FROM TeacherTimesliceMost WHERE Wubie=? AND Kejie=?"),
                               {part, period});
            connection.Execute(QStringLiteral("DELETE FROM SubjectTimesliceMost WHERE Wubie=? AND Kejie=?"),
                               {part, period});
        }
    }

    // A day no longer taught loses its daily maxima; the rows for the whole week (day 0) stay.
    for (int day : saved.XingqiList) {
        if (std::find(edit.XingqiList.begin(), edit.XingqiList.end(), day) != edit.XingqiList.end())
            continue;
        connection.Execute(QStringLiteral("DELETE FROM TeacherResMost WHERE Xingqi=?"), {day});
        connection.Execute(QStringLiteral("DELETE FROM SubjectResMost WHERE Xingqi=?"), {day});
    }

    // The course has one school row, so the update names no condition; a course that lost its
    // row gets it back instead of a save that stores nothing.
    const platform::db::Params school = {edit.Quancheng, edit.Jiancheng, edit.WubieJieshu[0], edit.WubieJieshu[1],
                                         edit.WubieJieshu[2], edit.WubieJieshu[3], int(edit.XingqiList.size())};
    if (connection.Execute(QStringLiteral("UPDATE SchoolInfo SET Quancheng=?, Jiancheng=?, zaonum=?, Mornum=?, "
                                          "Aftnum=?, Evenum=?, Tianshu=?"),
                           school) == 0)
        connection.Execute(QStringLiteral("INSERT INTO SchoolInfo (Quancheng, Jiancheng, zaonum, Mornum, Aftnum, "
                                          "Evenum, Tianshu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           school);

    connection.Execute(QStringLiteral("DELETE FROM SchoolXingqi"));
    std::vector<int> days = edit.XingqiList;
    std::sort(days.begin(), days.end());
    for (int day : days)
        connection.Execute(QStringLiteral("INSERT INTO SchoolXingqi(Xingqi) VALUES(?)"), {day});

    transaction.Commit();
}

}  // namespace entry
