/*
 * Registers the placement phases for combined-class, odd/even-week, morning-reading and self-study
 * lessons, and adds helpers that record a set of lessons all or nothing, read a pair's sides or a
 * group's members from their indexes, and order items by their num.
 */
#include "data/PairPhase.h"
#include "scheduling/engine/ExchangeOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/GroupPhase.h"

void CPaikeEngine::installGroupPhases() {
    SetPhase(PaikePhase::Heban, [this] { PlaceHebanLessons(); });
    SetPhase(PaikePhase::Danshuang, [this] { PlaceDanshuangLessons(); });
    SetPhase(PaikePhase::HebanZaodu, [this] { PlaceHebanZaodu(); });
    SetPhase(PaikePhase::DanshuangZaodu, [this] { PlaceDanshuangZaodu(); });
    SetPhase(PaikePhase::OrdinaryZaodu, [this] { PlaceOrdinaryZaodu(); });
    SetPhase(PaikePhase::Zixi, [this] { PlaceZixiLessons(); });
}

// All or nothing: when RecordLesson returns an empty ID, the lessons this call recorded are undone
// newest first and false is returned. For example, if the third of three fails, the second and
// then the first are undone. An empty set returns true.
bool CPaikeEngine::RecordLessonSet(const std::vector<tagCOURSEALL>& lessons) {
    std::vector<QString> recorded;
    recorded.reserve(lessons.size());
    for (const tagCOURSEALL& lesson : lessons) {
        QString id = RecordLesson(lesson);
        if (id.isEmpty()) {
            for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
                UndoNewLesson(*it);
            return false;
        }
        recorded.push_back(std::move(id));
    }
    return true;
}

std::vector<tagDANSHUANGKETS> CPaikeEngine::PairSides(const CDanshuangkeIndex& table, const QString& pairID) {
    return SidesOfPair(table, pairID);
}

std::vector<QString> CPaikeEngine::GroupMembers(const CHebankeIndex& table, const QString& groupID) {
    return MembersOfGroup(table, groupID);
}

void CPaikeEngine::SortItemsBySlack(std::vector<STR_LONG>& items) {
    ExchangeSort(items, [](const STR_LONG& item) { return item.num; });
}
