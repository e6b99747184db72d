#pragma once

#include <QString>

// One school period: day of the week, period within its part of the day, part of the day
// (0 morning reading, 1 morning, 2 afternoon, 3 evening study).
struct tagTIMESLICE {
    int Xingqi = 0;
    int Kejie = 0;
    int Wubie = 0;

    // The code stored in every Timeslice column.
    int Code() const { return Xingqi * 100 + Wubie * 10 + Kejie; }
    bool operator==(const tagTIMESLICE& other) const { return Code() == other.Code(); }
};

tagTIMESLICE SplitTimeslice(int code);
bool TimesliceDiffers(const tagTIMESLICE& a, const tagTIMESLICE& b);
// "星期三下午第4节": day name, part name and period, without separators.
QString TimesliceText(const tagTIMESLICE& slice);
