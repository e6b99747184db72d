#pragma once

#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"
#include "substitute/CDaikeIndex.h"

#include <QStringList>

#include <vector>

namespace platform::db {
class Connection;
}

// What the register window holds and does without a widget: the tables it loads, the six
// record sets, the listing through the filters, adding, deleting, saving and undoing.
class CDaikeRegister {
public:
    // The tables of the register, in the order it reads them; a database error stops the
    // loading there and propagates (the rows read before stay).
    void Load(platform::db::Connection& connection);

    // Which records the list shows. teacherData: -100 the whole school, else a position in
    // m_Teacher's ID order; nature: -100 or no choice for every nature, else a position in
    // m_Qingjia's ID order.
    struct ListFilter {
        bool teacherChosen = false;
        qint64 teacherData = -100;
        bool natureChosen = false;
        qint64 natureData = -100;
    };
    void RefreshShown(const ListFilter& filter);

    // The seven column texts of a record; dayWithoutZeros gives the 日期 column as "%d-%d-%d".
    QStringList RowTexts(const tagDAIKE& record, bool dayWithoutZeros = false) const;

    // 1 added, 0 refused with the message that explains why: the register holds the record, or
    // one of its substitute or absent teacher at its day and slot, the teachers found by their
    // names as written or as the course knows them (substitute::FindHeld).
    int AddDaike(const tagDAIKE& record, QString* message);
    // Records that an import found absent from m_DaikeWorking and clashing with none of each
    // other join the sets as AddDaike would add each, all at once.
    void AddImported(std::vector<tagDAIKE> records);
    // Deletes the records at these positions of m_DaikeShown's by-substitute order.
    void DeleteShown(std::vector<int> positions);
    // Writes deletions, insertions and updates in one transaction. On failure nothing is
    // written, the sets stay as they were and the error propagates.
    void SaveChanges(platform::db::Connection& connection);
    void UndoChanges();

    bool HasPending() const {
        return m_DaikeDeleted.GetSize() || m_DaikeChanged.GetSize() || m_DaikeAdded.GetSize();
    }
    bool AddedOrDeleted() const { return m_DaikeAdded.GetSize() || m_DaikeDeleted.GetSize(); }
    // The full names of the course's teachers, as the register loaded them.
    QStringList TeacherNames() const;

    CTeacherIndex m_Teacher;
    CSchoolRecord m_School;
    CInfoIndex m_Jiaoyanzu;
    CInfoIndex m_Qingjia;
    CDaikeIndex m_DaikeLoaded;
    CDaikeIndex m_DaikeWorking;
    CDaikeIndex m_DaikeDeleted;
    CDaikeIndex m_DaikeAdded;
    CDaikeIndex m_DaikeChanged;
    CDaikeIndex m_DaikeShown;
    int m_NatureCode = 0;
    DAIKEFILTER m_Filter;
    int m_CheckPublic = 1;
    int m_CheckSick = 1;
    int m_CheckPersonal = 1;

private:
    // A record joining the working set that was loaded is no longer deleted but changed: true
    // then; false for a record new to the course.
    bool rejoinLoaded(const tagDAIKE& record);
};

// The register's clash message: the name, "教师当日的这节课已经有代课了!\r\n\t", the slot text,
// a blank and the date.
QString DaikeClashMessage(const QString& name, const tagDAIKE& record);
