/*
 * Splits a slice code into its day, part and period, and renders a slice as Chinese text.
 */
#include "data/TimeSlice.h"

tagTIMESLICE SplitTimeslice(int code) {
    tagTIMESLICE slice;
    // The hundreds give the day, the tens the part and the units the period. For example, 213
    // splits into day 2, part 1 and period 3, shown as 星期二上午第3节.
    slice.Xingqi = code / 100;
    slice.Wubie = (code % 100) / 10;
    slice.Kejie = code % 10;
    return slice;
}

bool TimesliceDiffers(const tagTIMESLICE& a, const tagTIMESLICE& b) { return a.Code() != b.Code(); }

QString TimesliceText(const tagTIMESLICE& slice) {
    static const char16_t* const days[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                           u"星期五", u"星期六", u"星期日"};
    static const char16_t* const parts[] = {u"早读", u"上午", u"下午", u"晚上"};
    // A day outside 1 to 7 shows as a bare 星期, and a part outside 0 to 3 is left out.
    QString text = slice.Xingqi >= 1 && slice.Xingqi <= 7 ? QString::fromUtf16(days[slice.Xingqi - 1])
                                                          : QStringLiteral("星期");
    if (slice.Wubie >= 0 && slice.Wubie <= 3)
        text += QString::fromUtf16(parts[slice.Wubie]);
    text += QString::asprintf("第%d节", slice.Kejie);
    return text;
}
