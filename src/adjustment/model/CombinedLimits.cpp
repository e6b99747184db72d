#include "adjustment/model/CTiaokeModel.h"

#include "data/FieldReaders.h"
#include "scheduling/engine/PaikeEngine.h"

#include <algorithm>

// A combined lesson is one lesson in several classes at once: the per-class simultaneous test
// counts the other classes before any member is in, so a group of three passes a limit of two.
// These tests count with the whole group in place.

namespace {

bool contains(const std::vector<QString>& list, const QString& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

QString DamagedOddEvenText() { return QStringLiteral("不可排.\r\n单双课缺少单双周设置!"); }

bool CTiaokeModel::HasOddEvenSides(const QString& pairID) const { return m_Danshuangke.FindFirstTSByID(pairID) >= 0; }

CTiaokeModel::Verdict CTiaokeModel::damagedPair(const tagCOURSEALL& oddEven) const {
    if (HasOddEvenSides(oddEven.DanshuangID))
        return std::nullopt;
    return DamagedOddEvenText();
}

std::optional<QString> CTiaokeModel::simultaneousOverrun(const QString& subject, const tagTIMESLICE& slot,
                                                         const std::vector<QString>& arriving,
                                                         const std::vector<QString>& leaving) const {
    int before = 0;
    int after = 0;
    for (const tagBANJIINFO& banji : m_Banji.IDArray()) {
        const bool has = m_CourseAll.HasBanjiSubjectAt(banji.ID, subject, slot);
        before += has ? 1 : 0;
        if (contains(arriving, banji.ID))
            ++after;
        else if (!contains(leaving, banji.ID) && has)
            ++after;
    }
    // A move that adds no class keeps the count as it was.
    if (after <= before)
        return std::nullopt;
    for (const QString& banji : arriving) {
        const int most = LookupSubjectResMost(m_SubjectResMost, GradeOfClass(banji), subject, slot.Xingqi).Tongshi;
        if (most != 0 && after > most)
            return banji;
    }
    return std::nullopt;
}

std::optional<QString> CTiaokeModel::CombinedSimultaneousRefusal(const tagCOURSEALL& combined,
                                                                 const tagTIMESLICE& target,
                                                                 const tagTIMESLICE* displacedTo) const {
    const int first = m_Hebanke.FindFirstBByID(combined.HebanID);
    if (first < 0)
        return std::nullopt;
    std::vector<QString> members;
    for (int i = first, last = m_Hebanke.FindLastBByID(combined.HebanID); i <= last; ++i)
        members.push_back(m_Hebanke.GetBAtByID(i).BanjiID);

    if (auto banji = simultaneousOverrun(combined.SubjectID, target, members, {})) {
        tagCOURSEALL member = combined;
        member.BanjiID = *banji;
        return BuildAdjustReason(1, int(AdjustReason::SubjectSimultaneous), member, lessonAt(*banji, target));
    }
    if (!displacedTo)
        return std::nullopt;
    // The members' single lessons at the target change places with the combined lesson, all at
    // once: each subject they bring is counted with every member that brings it.
    std::vector<tagCOURSEALL> displaced;
    for (const QString& banji : members) {
        const tagCOURSEALL there = lessonAt(banji, target);
        if ((there.Type == LessonOrdinary || there.Type == LessonSelfStudy) && there.SubjectID != combined.SubjectID)
            displaced.push_back(there);
    }
    for (const tagCOURSEALL& lesson : displaced) {
        std::vector<QString> arriving;
        for (const tagCOURSEALL& other : displaced)
            if (other.SubjectID == lesson.SubjectID)
                arriving.push_back(other.BanjiID);
        if (auto banji = simultaneousOverrun(lesson.SubjectID, *displacedTo, arriving, members)) {
            tagCOURSEALL own = lessonAt(*banji, target);
            tagCOURSEALL member = combined;
            member.BanjiID = *banji;
            member.Timeslice = *displacedTo;
            return BuildAdjustReason(1, int(AdjustReason::SubjectSimultaneous), own, member);
        }
    }
    return std::nullopt;
}
