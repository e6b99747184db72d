/*
 * Fills a school-week record from a course connection and derives its ordered slot list from it.
 * Load reads the first SchoolInfo row into the names and period counts, copying each count into
 * WubieJieshu (index 0 zaonum, 1 Mornum, 2 Aftnum, 3 Evenum). It then reads the SchoolXingqi days
 * into an ascending XingqiList and calls BuildTimeslices. The copy constructor leaves the slot
 * list empty, and BuildTimeslices fills it only while it is empty.
 */
#include "data/SchoolRecord.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"

#include <algorithm>

CSchoolRecord::CSchoolRecord(const CSchoolRecord& other) { copyFrom(other); }

CSchoolRecord& CSchoolRecord::operator=(const CSchoolRecord& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

void CSchoolRecord::copyFrom(const CSchoolRecord& other) {
    Quancheng = other.Quancheng;
    Jiancheng = other.Jiancheng;
    Gradenum = other.Gradenum;
    Mornum = other.Mornum;
    Aftnum = other.Aftnum;
    Evenum = other.Evenum;
    zaonum = other.zaonum;
    std::copy(std::begin(other.WubieJieshu), std::end(other.WubieJieshu), WubieJieshu);
    XingqiList = other.XingqiList;
    // The slot list is deliberately not copied: each record builds its own from its counts.
}

// The slots go day by day, then part by part, then period by period. For example, days {1, 2} with
// WubieJieshu {1, 4, 0, 0} give five slots for day 1, then five for day 2.
void CSchoolRecord::BuildTimeslices() {
    if (!TimesliceList.empty())
        return;
    for (int day : XingqiList)
        for (int part = 0; part < 4; ++part)
            for (int period = 1; period <= WubieJieshu[part]; ++period)
                TimesliceList.push_back(tagTIMESLICE{day, period, part});
}

void CSchoolRecord::Load(platform::db::Connection& connection) {
    platform::db::Recordset school(connection, QStringLiteral("SELECT * FROM SchoolInfo"));
    // With no SchoolInfo row, the names and counts keep their prior values, which are 0 on a new
    // record.
    if (!school.IsEOF()) {
        Quancheng = VariantToString(school.GetCollect(QStringLiteral("Quancheng")));
        Jiancheng = VariantToString(school.GetCollect(QStringLiteral("Jiancheng")));
        Gradenum = VariantToInt(school.GetCollect(QStringLiteral("Gradenum")));
        Mornum = WubieJieshu[1] = VariantToInt(school.GetCollect(QStringLiteral("Mornum")));
        Aftnum = WubieJieshu[2] = VariantToInt(school.GetCollect(QStringLiteral("Aftnum")));
        Evenum = WubieJieshu[3] = VariantToInt(school.GetCollect(QStringLiteral("Evenum")));
        zaonum = WubieJieshu[0] = VariantToInt(school.GetCollect(QStringLiteral("zaonum")));
    }
    platform::db::Recordset days(connection, QStringLiteral("SELECT * FROM SchoolXingqi"));
    for (; !days.IsEOF(); days.MoveNext()) {
        const int day = VariantToInt(days.GetCollect(QStringLiteral("Xingqi")));
        // Before the first day that is not smaller: the list stays ascending.
        XingqiList.insert(std::lower_bound(XingqiList.begin(), XingqiList.end(), day), day);
    }
    BuildTimeslices();
}
