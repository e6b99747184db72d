/*
 * Reads the slot tags of a subject for a class and of a teacher, and turns such readers, with the
 * admitted parts of the day and the draw settings, into a CandidateOrderRule. BuildCandidateOrder
 * then applies that rule to the week's slots. Lessons ask for their order through
 * BuildLessonCandidateOrder; the evening groups and pairs build their own party lists and call
 * BuildCandidateOrderFor directly.
 */
#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"

int CPaikeEngine::SubjectSlotState(const QString& subjectID, const QString& banjiID,
                                   const tagTIMESLICE& slot) const {
    return SubjectSlotRow(subjectID, banjiID, slot).Tag;
}

int CPaikeEngine::TeacherSlotState(const QString& teacherID, const tagTIMESLICE& slot) const {
    return TeacherSlotRow(teacherID, slot).Tag;
}

std::vector<tagTIMESLICE> CPaikeEngine::BuildCandidateOrderFor(
    std::vector<std::function<int(const tagTIMESLICE&)>> parties, std::vector<int> parts, bool eitherGroup,
    int discardedDraws) const {
    CandidateOrderRule rule;
    // With no parts given, rule.admits keeps the value the rule starts with and no part filter is
    // set here.
    if (!parts.empty())
        rule.admits = AdmitParts(std::move(parts));
    rule.parties = std::move(parties);
    rule.eitherGroup = eitherGroup;
    rule.discardedDraws = discardedDraws;
    // m_Timeslices is copied from the school's slot list when the course tables load, so the order
    // is built over the loaded week.
    return BuildCandidateOrder(m_Timeslices, rule);
}

std::vector<tagTIMESLICE> CPaikeEngine::BuildLessonCandidateOrder(const QString& teacherID, const QString& banjiID,
                                                                  const QString& subjectID,
                                                                  std::vector<int> parts) const {
    // The subject first: the teacher's state is only asked when the subject's leaves it open.
    return BuildCandidateOrderFor({[=, this](const tagTIMESLICE& s) { return SubjectSlotState(subjectID, banjiID, s); },
                                   [=, this](const tagTIMESLICE& s) { return TeacherSlotState(teacherID, s); }},
                                  std::move(parts), true, 0);
}
