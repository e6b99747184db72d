/*
 * Builds the error for an UPDATE or DELETE that touched no row by reading the statement's own text
 * with three patterns: the verb and table at its start, the last WHERE, and each `column = ?` or
 * `column IS ?` condition after it. Those conditions are paired in order with the trailing bound
 * parameters, and each value is rendered by shown. The table and key then go into the description,
 * and either is left out when the text does not yield it.
 */
#include "platform/db/RecordGone.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform::db {
namespace {

// A bound value as the clerk would recognise it in the key.
QString shown(const Variant& value) {
    // Reals and dates print with up to 15 significant digits; every type not listed, integers
    // included, falls to intBits.
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        return QStringLiteral("空");
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        return QString::number(value.realValue(), 'g', 15);
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        return value.text();
    case VT_BLOB:
    case VT_BLOB_OBJECT:
        return QStringLiteral("(二进制数据)");
    default:
        return QString::number(value.intBits());
    }
}

}  // namespace

DbError RecordGoneError(const QString& sql, const Params& params) {
    static const QRegularExpression target(
        QStringLiteral(R"re(^\s*(UPDATE|DELETE\s+FROM)\s+"?(\w+)"?)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression where(QStringLiteral(R"re(\bWHERE\b)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression condition(QStringLiteral(R"re((\w+)\s*(?:=|\bIS\b)\s*\?)re"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch statement = target.match(sql);
    // Only the first letter tells the two verbs apart: D means DELETE FROM, anything else UPDATE;
    // with no match the message says modify.
    const bool deletion = statement.hasMatch() && statement.captured(1).startsWith(u'D', Qt::CaseInsensitive);
    const QString table = statement.hasMatch() ? statement.captured(2) : QString();

    // Every value travels bound, so the marks after the last WHERE are the key's values, the
    // last parameters in order.
    QStringList key;
    // at stays -1 when no WHERE appears, and the key is then left empty; each match overwrites it,
    // so it ends just after the last WHERE.
    qsizetype at = -1;
    for (QRegularExpressionMatchIterator it = where.globalMatch(sql); it.hasNext();)
        at = it.next().capturedEnd();
    if (at >= 0) {
        const QString clause = sql.mid(at);
        const qsizetype marks = clause.count(u'?');
        // With more marks than parameters the two cannot line up, so no key is named. Example: 5
        // parameters and a clause `id = ? AND term = ?` with 2 marks, so pairing starts at
        // parameter 3.
        if (marks <= qsizetype(params.size())) {
            size_t value = params.size() - size_t(marks);
            // Pairing stops at whichever runs out first, the matched conditions or the parameters.
            for (QRegularExpressionMatchIterator it = condition.globalMatch(clause); it.hasNext() && value < params.size();
                 ++value)
                key << it.next().captured(1) + u'=' + shown(params[value]);
        }
    }
    QStringList named;
    if (!table.isEmpty())
        named << QStringLiteral("表 %1").arg(table);
    if (!key.isEmpty())
        named << key.join(QStringLiteral("、"));
    const QString record = named.join(QStringLiteral(","));
    // Without a table the source falls back to SQLite, and the record part, in parentheses,
    // appears only when a table or key was found.
    return DbError(table.isEmpty() ? QStringLiteral("SQLite") : table,
                   QStringLiteral("无法%1记录:文件中已没有这条记录%2,它可能已被另一个窗口或程序删除。"
                                  "这次保存的修改都没有写入;请关闭这个窗口,重新打开后再修改。")
                       .arg(deletion ? QStringLiteral("删除") : QStringLiteral("修改"),
                            record.isEmpty() ? QString() : QStringLiteral("(%1)").arg(record)),
                   0, QStringLiteral("没有改动任何一行"));
}

}  // namespace platform::db
