/*
 * Turns day, part, period and subject-type numbers into the texts both dialogs show. Numbers
 * outside the known ranges fall back to a generic day text, an empty string or a single blank.
 */
#include "constraints/ConstraintCaches.h"

namespace constraints {

QString DayLabel(int xingqi) {
    static const char16_t* const names[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                            u"星期五", u"星期六", u"星期日"};
    if (xingqi >= 1 && xingqi <= 7)
        return QString::fromUtf16(names[xingqi - 1]);
    // Day 8 gives "星期8", day 0 gives "星期0".
    return QString::fromUtf16(u"星期%1").arg(xingqi);
}

QString PartLabel(int wubie) {
    switch (wubie) {
    case 0: return QStringLiteral("早读");
    case 1: return QStringLiteral("上午");
    case 2: return QStringLiteral("下午");
    case 3: return QStringLiteral("晚上");
    default: return {};
    }
}

QString PeriodLabel(int kejie) {
    if (kejie >= 1 && kejie <= 9)
        return QStringLiteral("第%1节").arg(kejie);
    // A single blank rather than an empty text.
    return QStringLiteral(" ");
}

QString SubjectTypeSuffix(int type) {
    switch (type) {
    case 1: return QStringLiteral(" (正课)");
    case 3: return QStringLiteral(" (早读)");
    case 4: return QStringLiteral(" (晚自习)");
    case 5: return QStringLiteral(" (自习)");
    default: return {};
    }
}

}  // namespace constraints
