#pragma once

#include <QString>

// The words the program uses for the readings a run under 每天早读设置 尽量与第一节衔接 leaves
// out, as the clerk reads them.
namespace test_support {

// What 随便 does with them, promising no more than the 早读 periods hold.
inline const QString kWhatAnyPeriodDoes =
    QStringLiteral("在排课时选“随便”可排进本班空着的早读课节,但早读课节排满后其余的仍排不下");

// The heading of the readings only 随便 places, as the questions, notices and the opening say it
// (a run yet to start), and as the end of a run under 尽量与第一节衔接 says it.
inline const QString kOnlyAnyPeriodHeading =
    QStringLiteral("以下早读任课在“每天早读设置”为“尽量与第一节衔接”(排课开始时的选择)时不会安排,也不计入总课时"
                   "(括号中是原因);它们仍然保留,") +
    kWhatAnyPeriodDoes + QStringLiteral(":");
inline const QString kRunOnlyAnyPeriodHeading =
    QStringLiteral("以下早读任课在“每天早读设置”为“尽量与第一节衔接”时不会安排,也不计入总课时(括号中是原因);"
                   "它们仍然保留,") +
    kWhatAnyPeriodDoes + QStringLiteral(":");

}  // namespace test_support
