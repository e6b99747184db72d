/*
 * Turns elapsed nanoseconds and the placed and total counters into the Chinese texts of the
 * progress log. SplitNanoseconds breaks a duration into its parts, which the elapsed line and the
 * summary print, and FormatDegree gives the completion share.
 */
#include "scheduling/engine/ProgressText.h"

namespace paike {

// Every part except hours is the remainder below the next larger unit. For example,
// 3,723,004,005,006 ns gives 1 h, 2 min, 3 s, 4 ms and 5 µs. A negative input gives negative
// parts, because C++ integer division truncates.
TimeParts SplitNanoseconds(std::int64_t ns) {
    constexpr std::int64_t second = 1000000000;
    TimeParts t;
    t.hours = int(ns / (3600 * second));
    t.minutes = int((ns % (3600 * second)) / (60 * second));
    t.seconds = int((ns % (60 * second)) / second);
    t.milliseconds = int((ns - (ns / second) * second) / 1000000);
    t.microseconds = int((ns - (ns / 1000000) * 1000000) / 1000);
    return t;
}

QString FormatElapsedLine(std::int64_t ns) {
    const TimeParts t = SplitNanoseconds(ns);
    return QString::asprintf("已用时:%d小时%2d分钟%2d秒%3d毫秒\r\n", t.hours, t.minutes, t.seconds,
                             t.milliseconds);
}

QString FormatCountText(int placed, int total) {
    return QString::asprintf("已完成排课/总节数:%d / %d", placed, total);
}

QString FormatDegree(int placed, int total) {
    // Nothing due counts as complete: no division by zero.
    if (placed == total || total <= 0)
        return QStringLiteral("100%");
    // For example, 1 of 3 gives "33.33%". The percent sign is passed in as a %c argument, so the
    // format string holds no literal percent. If placed exceeds total, the result is above 100.
    return QString::asprintf("%2.2f%c", double(placed) / double(total) * 100.0, '%');
}

QString FormatSummary(int placed, int total, std::int64_t elapsedNs) {
    const TimeParts t = SplitNanoseconds(elapsedNs);
    return QString::asprintf("已完成排课/总节数:%d / %d\r\n", placed, total) +
           QStringLiteral("\r\n排课完成!完成度:") + FormatDegree(placed, total) + QStringLiteral("\r\n") +
           QString::asprintf("用时:%d小时%2d分钟%2d秒%3d毫秒%3d微妙\r\n", t.hours, t.minutes, t.seconds,
                             t.milliseconds, t.microseconds);
}

QString FormatDeletionText(int storedDeleted, int unsavedDropped, bool stillPending) {
    QString text = QStringLiteral("已从总课表中删除选中班级的课程%1节。\r\n").arg(storedDeleted);
    if (unsavedDropped > 0)
        text += QStringLiteral("未保存的排课结果中这些班级的%1节课也一并去掉了。\r\n").arg(unsavedDropped);
    text += stillPending ? QStringLiteral("其余班级的排课结果尚未保存,点“保存排课结果”才会写入课程。\r\n")
                         : QStringLiteral("现在没有未保存的排课结果。\r\n");
    return text;
}

}  // namespace paike
