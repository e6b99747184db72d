/*
 * Checks a course against what the windows can lay out. SlotOutsideWeek gives the reason a
 * timeslice code falls outside the school's taught days and periods, and ClassNotOfItsGrade gives
 * the reason a class ID is not one of its grade's numbered classes. TaughtWeek::Of reads the
 * school record once into a day bitmask and a period count per part, which SlotOutsideWeek
 * consults for each code. Both return nothing when the input fits, and one sentence otherwise.
 */
#include "data/WeekAndClassFit.h"

#include "data/CourseTableTitles.h"
#include "data/FieldReaders.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/TimeSlice.h"

TaughtWeek TaughtWeek::Of(const CSchoolRecord& week) {
    TaughtWeek taught;
    // Days outside 1 to 7 are dropped and bit 0 stays unused. Example: days 1 to 5 give days = 62.
    for (const int day : week.XingqiList)
        if (day >= 1 && day <= 7)
            taught.days |= 1u << day;
    for (int part = 0; part < 4; ++part)
        taught.periods[part] = week.WubieJieshu[part];
    return taught;
}

std::optional<QString> SlotOutsideWeek(const TaughtWeek& week, int code) {
    const tagTIMESLICE slice = SplitTimeslice(code);
    const bool day = slice.Xingqi >= 1 && slice.Xingqi <= 7 && (week.days & (1u << slice.Xingqi));
    const bool part = slice.Wubie >= 0 && slice.Wubie <= 3;
    const int periods = part ? week.periods[slice.Wubie] : 0;
    // Checks run in order: day, then part, then period count. Example: Code() makes 234 from day
    // 2, part 3, period 4; if the day is taught and part 3 has 3 periods, the last sentence is
    // returned with 3.
    if (day && part && slice.Kejie >= 1 && slice.Kejie <= periods)
        return std::nullopt;  // every lesson of a sound course: no text is made
    const QString where = QStringLiteral("这节课排在%1,").arg(TimesliceText(slice));
    if (!day)
        return where + QStringLiteral("而这一天不是学校的上课日");
    if (!part)
        return where + QStringLiteral("而学校每天没有这个时段");
    static const char16_t* const parts[] = {u"早读", u"上午", u"下午", u"晚自习"};
    const QString name = QString::fromUtf16(parts[slice.Wubie]);
    if (periods <= 0)
        return where + QStringLiteral("而学校每天没有%1").arg(name);
    return where + QStringLiteral("而学校每天%1只有 %2 节").arg(name).arg(periods);
}

std::optional<QString> ClassNotOfItsGrade(const QString& banjiID,
                                          const std::function<std::optional<int>(const QString& gradeID)>& classesOf) {
    const QString grade = GradeOfClass(banjiID);
    const std::optional<int> classes = classesOf(grade);
    if (!classes)
        return QStringLiteral("班级 ID 的前三位是它所属年级的 ID,%1中没有年级 %2")
            .arg(ShownCourseTable(QStringLiteral("GradeInfo")), grade);
    bool number = false;
    // The class number is the text after the grade ID. Comparing the result with BanjiIDOfGrade
    // rejects numbers that are not written the way it writes them.
    const int k = banjiID.mid(grade.size()).toInt(&number);
    if (number && k >= 1 && k <= *classes && BanjiIDOfGrade(grade, k) == banjiID)
        return std::nullopt;
    if (*classes <= 0)
        return QStringLiteral("年级 %1 的班级数是 0,它没有班级").arg(grade);
    // Formatting 1 and the class count with an empty grade ID shows only the class-number part of
    // the allowed range.
    return QStringLiteral("班级 ID 应是年级 ID 加上班号 %1 到 %2(年级 %3 的班级数是 %4)")
        .arg(BanjiIDOfGrade(QString(), 1), BanjiIDOfGrade(QString(), *classes), grade)
        .arg(*classes);
}
