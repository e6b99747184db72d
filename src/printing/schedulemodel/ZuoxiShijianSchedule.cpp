/*
 * Holds the schedule editor's state and operations. LoadSchool sets the default item counts and
 * the school name. LoadSchedule fills the three parts from table ZuoxiShijian, or from those
 * defaults when the table is empty, and SetLabels builds the texts, including the title, which
 * uses the school name. So LoadSchool must run first: without a school row every default count
 * stays 0 and an empty table gives no parts. The edit operations act on the part the window names
 * and on the remembered row m_nSelItem, and they set m_bModified, which SaveSchedule clears after
 * it rewrites the whole table.
 */
#include "printing/schedulemodel/ZuoxiShijianSchedule.h"

#include "data/FieldReaders.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using platform::Variant;
using platform::db::Connection;
using platform::db::Recordset;

QString DefaultItemName(int position) {
    static const QString names[] = {QStringLiteral("第一节"), QStringLiteral("第二节"), QStringLiteral("第三节"),
                                    QStringLiteral("第四节")};
    // Any position outside 0–3 gets an empty name, so a default count above four would leave the
    // later items unnamed.
    return position >= 0 && position < 4 ? names[position] : QString();
}

void ZuoxiShijianSchedule::LoadSchool(Connection& db) {
    Recordset school(db, QStringLiteral("SELECT * FROM SchoolInfo"));
    if (school.IsEOF())
        return;
    m_nMorningDefault = 4;
    m_nAfternoonDefault = 3;
    m_nEveningDefault = 3;
    m_strSchoolName = VariantToString(school.GetCollect(QStringLiteral("Quancheng")));
}

QStringList ZuoxiShijianSchedule::LoadSchedule(Connection& db) {
    QStringList offered;
    // The parts are visited in the order the DISTINCT query returns them, and that order is the
    // order of the returned list.
    Recordset parts(db, QStringLiteral("SELECT DISTINCT Wubie FROM ZuoxiShijian"));
    if (parts.IsEOF()) {
        // An empty table: the school's usual periods, all at 00:00.
        const std::pair<ZUOXISHIJIANWUBIE*, int> defaults[] = {
            {&m_Biao.morning, m_nMorningDefault}, {&m_Biao.afternoon, m_nAfternoonDefault}, {&m_Biao.evening, m_nEveningDefault}};
        const QString names[] = {kShangwu, kXiawu, kWanshang};
        for (int p = 0; p < 3; ++p) {
            auto [part, count] = defaults[p];
            if (count <= 0)
                continue;
            offered << names[p];
            part->name = names[p];
            part->items.assign(std::size_t(count), tagZUOXISHIJIAN_XIANGMU{});
            for (int i = 0; i < count; ++i)
                part->items[std::size_t(i)].name = DefaultItemName(i);
        }
        return offered;
    }
    for (; !parts.IsEOF(); parts.MoveNext()) {
        const QString w = VariantToString(parts.GetCollect(QStringLiteral("wubie")));
        ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(w);
        if (!part)
            continue;  // rows of other parts of the day are not ours to show
        part->name = w;
        offered << w;
        Recordset count(db, QStringLiteral("SELECT COUNT(*) AS num FROM ZuoxiShijian WHERE Wubie=?"), {Variant(w)});
        // The item array is sized by COUNT, and each row is placed by its xuhao. A row whose xuhao
        // lies outside 0..n−1 is skipped. With duplicate xuhao values the later row overwrites the
        // earlier one, so a slot stays at its default values (empty name, 00:00).
        const int n = count.IsEOF() ? 0 : VariantToInt(count.GetCollect(QStringLiteral("num")));
        part->items.assign(std::size_t(std::max(n, 0)), tagZUOXISHIJIAN_XIANGMU{});
        Recordset rows(db, QStringLiteral("SELECT * FROM ZuoxiShijian WHERE Wubie=?"), {Variant(w)});
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const int x = VariantToInt(rows.GetCollect(QStringLiteral("xuhao")));
            if (x < 0 || x >= n)
                continue;
            auto& item = part->items[std::size_t(x)];
            item.name = VariantToString(rows.GetCollect(QStringLiteral("name")));
            // The times are read back as ints, matching the 32-bit values that SaveSchedule
            // writes.
            item.end = VariantToInt(rows.GetCollect(QStringLiteral("Tend")));
            item.start = VariantToInt(rows.GetCollect(QStringLiteral("Tstart")));
        }
    }
    return offered;
}

void ZuoxiShijianSchedule::SetLabels(const QDate& today) {
    m_Biao.wubieHead.text = QStringLiteral("午　别");
    m_Biao.itemHead.text = QStringLiteral("项　目");
    m_Biao.minutesHead.text = QStringLiteral("分　钟");
    m_Biao.timesHead.text = QStringLiteral("起 止 时 间");
    m_Biao.title.text = m_strSchoolName + QStringLiteral("作息时间表");
    m_Biao.dateLine.text = QString::asprintf("%d年%d月%d日 起执行", today.year(), today.month(), today.day());
}

int ZuoxiShijianSchedule::InsertItem(const QString& wubie, const QString& name, ScheduleTime start, ScheduleTime end) {
    ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(wubie);
    // An empty item name is refused, just like an unknown part name.
    if (!part || name.isEmpty())
        return -1;
    const int count = int(part->items.size());
    int at = count;
    // A remembered row beyond the items (it cannot be, but the list and the items are separate)
    // falls back to the end rather than writing outside the array.
    if (m_nSelItem >= 0 && m_nSelItem < count)
        at = m_bInsertBefore ? m_nSelItem : m_nSelItem + 1;
    tagZUOXISHIJIAN_XIANGMU item;
    item.name = name;
    item.start = start;
    item.end = end;
    part->items.insert(part->items.begin() + at, item);
    m_bModified = true;
    return at;
}

bool ZuoxiShijianSchedule::ModifyItem(const QString& wubie, const QString& name, ScheduleTime start, ScheduleTime end) {
    ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(wubie);
    if (!part || m_nSelItem < 0 || m_nSelItem >= int(part->items.size()))
        return false;
    auto& item = part->items[std::size_t(m_nSelItem)];
    item.name = name;
    item.start = start;
    item.end = end;
    m_bModified = true;
    return true;
}

int ZuoxiShijianSchedule::DeleteItem(const QString& wubie) {
    ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(wubie);
    if (!part || m_nSelItem < 0)
        return -1;
    const int at = m_nSelItem;
    // The remembered row is forgotten even when it lies beyond the part's items and nothing is
    // deleted.
    m_nSelItem = -1;
    if (at >= int(part->items.size()))
        return -1;
    part->items.erase(part->items.begin() + at);
    m_bModified = true;
    return at;
}

ZuoxiShijianSchedule::ShiftResult ZuoxiShijianSchedule::ShiftItems(const QString& wubie, bool earlier) {
    ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(wubie);
    if (!part)
        return ShiftResult::Nothing;
    // This limit is checked before the range check, so any shift of 360 minutes or more returns
    // Refused, not OutOfRange.
    if (m_nShiftMinutes >= 360 || m_nShiftMinutes <= -360)
        return ShiftResult::Refused;
    const ScheduleTime d = ScheduleTime(m_nShiftMinutes) * 60;
    if (d == 0)
        return ShiftResult::Nothing;
    const ScheduleTime first = MakeTimeOfDay(0, 0) - 86400;  // 31 December 1999, 00:00
    // The allowed range runs from 31 December 1999 00:00 up to, but not including, 3 January 2000
    // 00:00. For example, moving 00:10 thirty minutes earlier gives 23:40 the previous day, which
    // still fits.
    const ScheduleTime last = MakeTimeOfDay(0, 0) + 2 * 86400;  // 3 January 2000, 00:00
    auto inRange = [&](ScheduleTime t) {
        t += earlier ? -d : d;
        return t >= first && t < last;
    };
    // Every item is checked before any is moved, so a shift either applies to the whole part or
    // leaves it untouched.
    for (const auto& item : part->items)
        if (!inRange(item.start) || !inRange(item.end))
            return ShiftResult::OutOfRange;
    for (auto& item : part->items) {
        item.start += earlier ? -d : d;
        item.end += earlier ? -d : d;
    }
    m_bModified = true;
    return ShiftResult::Shifted;
}

void ZuoxiShijianSchedule::SaveSchedule(Connection& db) {
    platform::db::Transaction transaction(db);
    // Every row is deleted, then each part's items are written with xuhao equal to their position,
    // which LoadSchedule uses to put them back in order.
    db.Execute(QStringLiteral("DELETE FROM Zuoxishijian"));
    for (const ZUOXISHIJIANWUBIE* part : {&m_Biao.morning, &m_Biao.afternoon, &m_Biao.evening}) {
        for (std::size_t i = 0; i < part->items.size(); ++i) {
            const auto& item = part->items[i];
            // The columns hold 32-bit seconds; times of day around 2000 fit.
            db.Execute(QStringLiteral("INSERT INTO Zuoxishijian (wubie, name, xuhao, Tstart, Tend) VALUES (?, ?, ?, ?, ?)"),
                       {Variant(part->name), Variant(item.name), Variant(int(i)),
                        Variant(std::int32_t(std::uint32_t(item.start))), Variant(std::int32_t(std::uint32_t(item.end)))});
        }
    }
    // The modified flag is cleared only after Commit returns, so a save that raises an error
    // leaves the changes marked as unsaved.
    transaction.Commit();
    m_bModified = false;
}
