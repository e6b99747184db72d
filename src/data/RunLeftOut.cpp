/*
 * Builds the closing text that names what a run left out of its total, one paragraph for each
 * non-empty list of UnitsLeftOut. The keptAside list is split into ordinary readings and reading
 * groups or pairs, because each gets its own remedy.
 */
#include "data/RunLeftOut.h"

namespace {

// Fills the subject and the remedy into the shared sentence, then adds one line per unit.
QString keptAsideText(const QString& what, const QString& remedy, const std::vector<UnitNotPlaced>& units) {
    return QStringLiteral("本次排课保留了原有的课程,以下%1本次不会安排,也不计入总课时(括号中是原因);它们仍然保留,%2:")
               .arg(what, remedy) +
           UnitLines(units, QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

QString UnitsLeftOutText(const UnitsLeftOut& units) {
    QString text;
    if (!units.noRun.empty())
        text += QStringLiteral("以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上所缺后可再排):") +
                UnitLines(units.noRun, QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!units.onlyAnyPeriod.empty())
        text += ReadingsOnlyAnyPeriodPlacesText(QString(), QString(), units.onlyAnyPeriod) + QStringLiteral("\r\n");
    // An ordinary reading can also be placed by 随便; a reading group or pair only before its main unit.
    std::vector<UnitNotPlaced> readings, groupsAndPairs;
    // Only Assignment units go with the ordinary readings, which 随便 can still place. Every other
    // group is put with the groups and pairs.
    for (const UnitNotPlaced& unit : units.keptAside)
        (unit.group == UnitGroup::Assignment ? readings : groupsAndPairs).push_back(unit);
    if (!readings.empty())
        text += keptAsideText(QStringLiteral("早读任课在“每天早读设置”为“尽量与第一节衔接”时"),
                              QStringLiteral("把该主科的课调到上午第1节后可再排,或") + WhatAnyPeriodDoes(), readings);
    if (!groupsAndPairs.empty())
        text += keptAsideText(QStringLiteral("早读合班课和早读单双课"),
                              QStringLiteral("把它们的主科课调到上午第1节,或不保留原有的课程重新排课后,它们才会再排"),
                              groupsAndPairs);
    return text;
}
