#include "scheduling/engine/PaikeEngine.h"

// The fixed lessons, the ordinary lessons of the morning and afternoon, and the three evening
// phases, in their places in the run.
void CPaikeEngine::installRegularPhases() {
    SetPhase(PaikePhase::SubjectFixed, [this] { PlaceSubjectFixedLessons(); });
    SetPhase(PaikePhase::TeacherFixed, [this] { PlaceTeacherFixedLessons(); });
    SetPhase(PaikePhase::Ordinary, [this] { PlaceOrdinaryLessons(); });
    SetPhase(PaikePhase::EveningHeban, [this] { PlaceEveningHebanLessons(); });
    SetPhase(PaikePhase::EveningDanshuang, [this] { PlaceEveningDanshuangLessons(); });
    SetPhase(PaikePhase::EveningOrdinary, [this] { PlaceEveningOrdinaryLessons(); });
}
