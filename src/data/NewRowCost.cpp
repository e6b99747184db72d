/*
 * Estimates the bytes each new row of a table costs from its columns' constant defaults and its
 * indexes. When the estimate passes kMostNewRowBytes, it throws a CourseValueError that names the
 * costliest columns and gives the counts behind the estimate.
 */
#include "data/NewRowCost.h"

#include "data/SchoolRecordCheck.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

void CheckNewRowCost(const QString& table, const std::vector<NewRowColumn>& columns,
                     const std::vector<NewRowIndex>& indexes) {
    // Each column's share: itself, then each time an index lists it.
    std::vector<qint64> share(columns.size());
    // A column costs one byte plus its constant, so a column with a 20-byte default starts with a
    // share of 21.
    for (size_t i = 0; i < columns.size(); ++i)
        share[i] = 1 + columns[i].constantBytes;
    qint64 total = std::accumulate(share.begin(), share.end(), qint64(0));
    qint64 listed = 0;
    for (const NewRowIndex& index : indexes) {
        total += 1;  // the row the entry points to
        for (const int at : index.columns) {
            if (at < 0 || size_t(at) >= columns.size())
                continue;  // an expression, refused before
            const qint64 cost = 1 + columns[size_t(at)].constantBytes;
            share[size_t(at)] += cost;
            total += cost;
            ++listed;
        }
    }
    // The limit is inclusive: a total of exactly 4096 passes.
    if (total <= kMostNewRowBytes)
        return;

    std::vector<size_t> order(columns.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort keeps the table's column order among equal shares, so ties are named in declared
    // order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return share[a] > share[b]; });
    // The columns that cost most, beside which a small constant of the course's own is nothing.
    const qint64 most = share.empty() ? 0 : share[order.front()];
    const auto costly =
        size_t(std::count_if(share.begin(), share.end(), [&](qint64 s) { return s > 1 && s * 10 >= most; }));
    QStringList names;
    for (size_t i = 0; i < std::min<size_t>(costly, 3); ++i)
        names << columns[order[i]].name;
    QString shownColumns = names.join(u'、');
    // With more than three costly columns, only the first three are named and the full count
    // follows, as in "a、b、c 等 5 列".
    if (costly > 3)
        shownColumns += QStringLiteral(" 等 %1 列").arg(costly);
    const auto withConstant = std::count_if(columns.begin(), columns.end(),
                                            [](const NewRowColumn& c) { return c.constantBytes > 0; });
    throw CourseValueError::Declared(
        table, shownColumns,
        QStringLiteral("%1 列(其中 %2 列带常量默认值)和 %3 个索引(共列出 %4 列次)")
            .arg(columns.size())
            .arg(withConstant)
            .arg(indexes.size())
            .arg(listed),
        QStringLiteral("程序新增的每一行在这些列和索引中要存入约 %1 字节,几次保存就可能让课程文件增大许多倍,打开它也会很慢;"
                       "每一新行在这里至多只能存入 %2 字节")
            .arg(total)
            .arg(kMostNewRowBytes));
}
