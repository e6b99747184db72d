#pragma once

#include "platform/gdi/LogFont.h"

#include <QString>

#include <cstdint>
#include <vector>

// The daily schedule (作息时间表) in memory: three parts of the day with their items, the label
// texts of the printed table, and the page it is laid out on.

using ScheduleTime = std::int64_t;  // seconds since 1970-01-01 00:00:00 UTC

// The moment 1 January 2000, hour:minute:00 in local time: every time of day the editor makes
// lies on that day.
ScheduleTime MakeTimeOfDay(int hour, int minute);

// The local time of day of a moment as "HH:MM".
QString FormatHourMinute(ScheduleTime time);

// Whole minutes from start to end less whole days; negative when the end lies before the start.
std::int64_t ItemMinutes(ScheduleTime start, ScheduleTime end);

struct tagZUOXISHIJIAN_XIANGMU {
    QString name;
    platform::gdi::Rect cell{0, 0, 0, 0};
    ScheduleTime start = MakeTimeOfDay(0, 0);
    ScheduleTime end = MakeTimeOfDay(0, 0);
};

struct ZUOXISHIJIANWUBIE {
    platform::gdi::Rect cell{0, 0, 0, 0};
    QString name;  // "上午", "下午" or "晚上"; empty while neither loaded nor given defaults
    std::vector<tagZUOXISHIJIAN_XIANGMU> items;
};

struct ZUOXISHIJIANLABEL {
    QString text;
    platform::gdi::Rect cell{0, 0, 0, 0};
};

struct ZUOXISHIJIANBIAO {
    ZUOXISHIJIANLABEL wubieHead;
    ZUOXISHIJIANLABEL itemHead;
    ZUOXISHIJIANLABEL minutesHead;
    ZUOXISHIJIANLABEL timesHead;
    ZUOXISHIJIANLABEL title;
    ZUOXISHIJIANLABEL dateLine;
    ZUOXISHIJIANLABEL noonBreak;
    ZUOXISHIJIANLABEL activity;
    ZUOXISHIJIANWUBIE morning;
    ZUOXISHIJIANWUBIE afternoon;
    ZUOXISHIJIANWUBIE evening;

    // The part of the day stored under `wubie` ("上午", "下午", "晚上"); null for any other name.
    ZUOXISHIJIANWUBIE* PartNamed(const QString& wubie);
};

// The page in device units of the device drawn on.
struct ZUOXISHIJIANYEMIAN {
    int height = 0;
    int width = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The three names of the parts of the day, in their order.
extern const QString kShangwu;  // 上午
extern const QString kXiawu;    // 下午
extern const QString kWanshang; // 晚上
