#pragma once

#include <QString>

// What a constraint dialog shows for the key on display: one entry per grid cell, per school
// day, per part of the day with periods and per period of those parts. Every edit applies a
// whole cache, so one edit writes the key's complete set of that kind.

// One grid cell: its slot and state (0 to 4; -1 for a cell without a window).
struct RESTIMESLICE {
    int Xingqi = 0;
    int Kejie = 0;
    int Wubie = 0;
    int Tag = 0;
};

// The limits of one school day.
struct RESTIANNUM {
    int Xingqi = 0;
    int MorMost = 0;
    int MorLeast = 0;
    int AftMost = 0;
    int AftLeast = 0;
    int EveMost = 0;
    int EveLeast = 0;
    int Tongshi = 0;
    int QuantianMost = 0;
};

// The weekly limit of one part of the day.
struct RESWUBIENUM {
    int Wubie = 0;
    int Mostnum = 0;
    int Leastnum = 0;
};

// The weekly limit of one period of one part of the day.
struct RESKEJIENUM {
    int Wubie = 0;
    int Kejie = 0;
    int Mostnum = 0;
    int Leastnum = 0;
};

namespace constraints {

// The texts both dialogs show for days, parts of the day, periods and subject types.
QString DayLabel(int xingqi);       // "星期一" … "星期日", "星期%d" otherwise
QString PartLabel(int wubie);       // "早读", "上午", "下午", "晚上"
QString PeriodLabel(int kejie);     // "第1节" … "第9节", one blank from 10 on
QString SubjectTypeSuffix(int type);  // " (正课)", " (早读)", " (晚自习)", " (自习)", else empty

// Item data of the item that stands for every key below it.
constexpr int kAllItems = -100;

}  // namespace constraints
