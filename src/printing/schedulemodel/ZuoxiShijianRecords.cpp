/*
 * Turns an hour and minute into a moment on 1 January 2000 local time and back into "HH:mm" text,
 * counts an item's minutes, and finds a part of the day by its name.
 */
#include "printing/schedulemodel/ZuoxiShijianRecords.h"

#include <QDate>
#include <QDateTime>
#include <QTime>


const QString kShangwu = QStringLiteral("上午");
const QString kXiawu = QStringLiteral("下午");
const QString kWanshang = QStringLiteral("晚上");

ScheduleTime MakeTimeOfDay(int hour, int minute) {
    const QDateTime local(QDate(2000, 1, 1), QTime(hour, minute, 0), Qt::LocalTime);
    return local.toSecsSinceEpoch();
}

QString FormatHourMinute(ScheduleTime time) {
    // Any moment has a local time here (also before 1970), so no time is refused.
    return QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime).toString(QStringLiteral("HH:mm"));
}

std::int64_t ItemMinutes(ScheduleTime start, ScheduleTime end) {
    const std::int64_t d = end - start;
    // Whole days are removed in minutes. For example, d = 90000 (25 h) gives 1500 − 1440 = 60, and
    // d = −3600 gives −60.
    return d / 60 - 1440 * (d / 86400);
}

ZUOXISHIJIANWUBIE* ZUOXISHIJIANBIAO::PartNamed(const QString& wubie) {
    if (wubie == kShangwu)
        return &morning;
    if (wubie == kXiawu)
        return &afternoon;
    if (wubie == kWanshang)
        return &evening;
    return nullptr;
}
