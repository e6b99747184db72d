#pragma once

#include "printing/schedulemodel/ZuoxiShijianRecords.h"

#include <QDate>
#include <QStringList>

namespace platform::db {
class Connection;
}

// What the daily-schedule window edits, without a widget: the schedule of the three parts of the
// day, the remembered list row, the insertion and shift settings, and the loading and saving of
// table ZuoxiShijian. The window passes in what its controls hold.
class ZuoxiShijianSchedule {
public:
    enum class ShiftResult { Nothing, Refused, OutOfRange, Shifted };

    // The school row: the defaults 4, 3 and 3 and the school's full name, when there is a row.
    // Raises the database layer's error.
    void LoadSchool(platform::db::Connection& db);
    // The stored schedule, or the defaults when the table is empty; returns the names of the parts
    // of the day to offer, in the order they were found. What was read before an error stays.
    QStringList LoadSchedule(platform::db::Connection& db);
    // The label texts of the printed table, the date line naming `today`.
    void SetLabels(const QDate& today);

    // The operations of the buttons on the part of the day named `wubie`. Each refuses silently
    // (returns -1 or false) for a name that is none of the three.
    // 插入: at the remembered row (前面插入), after it, or at the end; returns the new position.
    int InsertItem(const QString& wubie, const QString& name, ScheduleTime start, ScheduleTime end);
    // 修改: the remembered item takes the name and times.
    bool ModifyItem(const QString& wubie, const QString& name, ScheduleTime start, ScheduleTime end);
    // 删除: the remembered item goes and no row is remembered; returns the deleted position or -1.
    int DeleteItem(const QString& wubie);
    // 提前 / 推迟 by m_nShiftMinutes; 360 minutes or more either way are refused (Refused), and so
    // is a shift that would carry a time beyond the day before or after 1 January 2000
    // (OutOfRange): the table stores 32-bit seconds, and what is saved must read back as shown.
    ShiftResult ShiftItems(const QString& wubie, bool earlier);

    // Rewrites the whole table in one transaction; on an error nothing is changed and the error
    // is raised again. A save that went through leaves nothing unsaved.
    void SaveSchedule(platform::db::Connection& db);

    // True after an insertion, change, deletion or shift that no save has written yet.
    bool HasUnsavedChanges() const { return m_bModified; }

    int m_nMorningDefault = 0;
    int m_nAfternoonDefault = 0;
    int m_nEveningDefault = 0;
    QString m_strSchoolName;
    ZUOXISHIJIANYEMIAN m_Yemian;
    int m_nSelItem = -1;
    ZUOXISHIJIANBIAO m_Biao;
    int m_bInsertBefore = 0;
    int m_nShiftMinutes = 0;
    bool m_bModified = false;
};

// The four default item names by position.
QString DefaultItemName(int position);
