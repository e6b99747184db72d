#pragma once

#include "data/TimeSlice.h"

#include <QString>

// The scheduling constraints of a subject in a grade and of a teacher, one record type per
// constraint table. A new record holds empty texts and zeros: slot state 0 (可排) and no limit.

// The state of one slot: 0 可排, 1 尽量排, 2 一定排, 3 尽量不排, 4 不可排.
struct tagSUBJECTRESTIMESLICE {
    QString SubjectID;
    QString GradeID;
    tagTIMESLICE Timeslice;
    int Tag = 0;

    bool operator==(const tagSUBJECTRESTIMESLICE& o) const {
        return SubjectID == o.SubjectID && GradeID == o.GradeID && Timeslice == o.Timeslice && Tag == o.Tag;
    }
};

// The limits of one week day (Xingqi 1 to 7) or of the whole week (Xingqi 0). MostByWubie is
// no column: the scheduler's loaders copy the three maxima into entries 1 to 3 so that a slot's
// part of the day indexes its maximum; entry 0 (morning reading) stays 0, no maximum.
struct tagSUBJECTRESMOST {
    QString SubjectID;
    QString GradeID;
    int MostByWubie[4] = {0, 0, 0, 0};
    int Xingqi = 0;
    int MorMostNum = 0;
    int AftMostNum = 0;
    int EveMostNum = 0;
    int MorLeastNum = 0;
    int AftLeastNum = 0;
    int EveLeastNum = 0;
    int Tongshi = 0;
    int QuantianMost = 0;

    bool operator==(const tagSUBJECTRESMOST&) const = default;
};

// The most lessons in one period of one part of the day, over the week.
struct tagSUBJECTTIMESLICEMOST {
    QString SubjectID;
    QString GradeID;
    int Wubie = 0;
    int Kejie = 0;
    int MostNum = 0;
    int LeastNum = 0;

    bool operator==(const tagSUBJECTTIMESLICEMOST&) const = default;
};

// The most lessons in one part of the day, over the week.
struct tagSUBJECTWUBIEMOST {
    QString SubjectID;
    QString GradeID;
    int Wubie = 0;
    int MostNum = 0;
    int LeastNum = 0;

    bool operator==(const tagSUBJECTWUBIEMOST&) const = default;
};

struct tagTEACHERRESMOST {
    QString TeacherID;
    int MostByWubie[4] = {0, 0, 0, 0};
    int Xingqi = 0;
    int MorMostNum = 0;
    int AftMostNum = 0;
    int EveMostNum = 0;
    int MorLeastNum = 0;
    int AftLeastNum = 0;
    int EveLeastNum = 0;
    int Tongshi = 0;
    int QuantianMost = 0;

    bool operator==(const tagTEACHERRESMOST&) const = default;
};

struct tagTEACHERTIMESLICEMOST {
    QString TeacherID;
    int Wubie = 0;
    int Kejie = 0;
    int MostNum = 0;
    int LeastNum = 0;

    bool operator==(const tagTEACHERTIMESLICEMOST&) const = default;
};

struct tagTEACHERWUBIEMOST {
    QString TeacherID;
    int Wubie = 0;
    int MostNum = 0;
    int LeastNum = 0;

    bool operator==(const tagTEACHERWUBIEMOST&) const = default;
};
