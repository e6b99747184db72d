/*
 * Builds the adjustment window's refusal texts: BuildAdjustReason turns a refusal code into a
 * sentence about one lesson of a pair, naming its class, its subject or teacher, both slots and
 * the phrase of the code.
 */
#include "adjustment/model/CTiaokeModel.h"

#include <array>

QString NotSatisfiedText() {
    // Held as a wide text: a narrow one would depend on the code page of the machine.
    return QStringLiteral(" 不满足 ");
}

QString AllowedTargetTip() { return QStringLiteral("可以调到这里"); }

QString CTiaokeModel::BuildAdjustReason(int choice, int code, tagCOURSEALL first, tagCOURSEALL second) const {
    static const std::array<QString, 13> phrases = {
        QStringLiteral("  固定课不能调整"),
        QStringLiteral("  科目不可排"),
        QStringLiteral("  科目每天节数限制不满足"),
        QStringLiteral("  科目不满足同时上课节数"),
        QStringLiteral("  科目课节全周最多节数不满足"),
        QStringLiteral("   科目午别全周最多节数不满足"),
        QStringLiteral("  班级已排"),
        QStringLiteral("  教师不可排"),
        QStringLiteral("  教师每天节数限制不满足"),
        QStringLiteral("  都是空课!"),
        QStringLiteral("  教师已排"),
        QStringLiteral("  教师全周某课节最多节数不满足"),
        QStringLiteral("  教师全周某午别最多节数不满足"),
    };
    // Only codes 0 to 12 index the phrases; any other code gives empty text.
    if (code < 0 || code > 12)
        return {};
    // Codes 6 and 9 are the phrase alone, with no class, name or slots.
    if (code == 6 || code == 9)
        return phrases[size_t(code)];
    const tagCOURSEALL& own = choice != 0 ? first : second;
    const tagCOURSEALL& other = choice != 0 ? second : first;
    // Codes 0 to 5 name the subject, and the rest name the teacher.
    const QString name =
        code <= 5 ? m_Subject.GetByID(own.SubjectID).Quancheng : m_Teacher.GetByID(own.TeacherID).Quancheng;
    // Reads as class, name, own slot, connector, other slot, then phrase.
    return m_Banji.GetByID(own.BanjiID).Quancheng + u' ' + name + u' ' + TimesliceText(own.Timeslice) + u' ' +
           NotSatisfiedText() + QStringLiteral("   ") + TimesliceText(other.Timeslice) + phrases[size_t(code)];
}
