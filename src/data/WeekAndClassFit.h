#pragma once

#include <QString>

#include <functional>
#include <optional>

class CSchoolRecord;

// What the windows can show of a course: a lesson only in a slot of the school week (the grids,
// 调课 and the printed timetables lay out the week's slots and nothing else), a class only as
// one of its grade's numbered classes (the scheduling tree lists a grade's classes by its ID, and
// deleting a grade or lowering its class count takes its classes by their numbers).

// The school week as the opening check reads it: the taught days and the periods of each part.
struct TaughtWeek {
    unsigned days = 0;      // bit d for day d (1 Monday to 7 Sunday)
    int periods[4] = {};    // per part of the day: morning reading, morning, afternoon, evening
    static TaughtWeek Of(const CSchoolRecord& week);
};

// Why a lesson in the slot with this code lies outside the week, in a sentence; nothing when
// it is one of the week's slots. The code itself is well formed.
std::optional<QString> SlotOutsideWeek(const TaughtWeek& week, int code);

// Why a class ID is not one of its grade's classes (the grade's ID followed by a class number
// from 1 to the grade's class count, written as the grade dialog writes it); nothing when it is.
// classesOf gives a grade's class count, or nothing when there is no such grade.
std::optional<QString> ClassNotOfItsGrade(const QString& banjiID,
                                          const std::function<std::optional<int>(const QString& gradeID)>& classesOf);
