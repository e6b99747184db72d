#pragma once

#include "data/TimeSlice.h"

#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

// The school week: names, period counts per part of the day, the school days and the ordered
// list of every slot of the week. A copy starts with an empty slot list and builds its own.
class CSchoolRecord {
public:
    CSchoolRecord() = default;
    CSchoolRecord(const CSchoolRecord& other);
    CSchoolRecord& operator=(const CSchoolRecord& other);

    // Builds TimesliceList when it is empty: day by day, part 0 to 3, period 1 to the count.
    void BuildTimeslices();

    // Reads SchoolInfo (first row) and SchoolXingqi, then builds the slot list.
    void Load(platform::db::Connection& connection);

    std::vector<int> XingqiList;
    std::vector<tagTIMESLICE> TimesliceList;
    QString Quancheng;
    QString Jiancheng;
    int Gradenum = 0;
    int Mornum = 0;
    int Aftnum = 0;
    int Evenum = 0;
    int zaonum = 0;
    int WubieJieshu[4] = {0, 0, 0, 0};

private:
    void copyFrom(const CSchoolRecord& other);
};
