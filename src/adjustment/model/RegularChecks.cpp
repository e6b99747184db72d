/*
 * Pair checks for lessons in the regular group's slots, plus the self-study checks that every
 * group uses; each check returns the first refusal text it meets, or "OK". A regular check first
 * refuses two lessons in the same slot, then applies regularPartRule. It then calls the model
 * helpers fixed, chain, test, raw and busyAgainstPair in a fixed order through RETURN_IF_REFUSED,
 * so that order decides which refusal the user sees when several apply. Combined lessons are
 * judged member by member through memberLoop, and odd-even lessons side by side through sidesOf.
 */
#include "adjustment/model/CTiaokeModel.h"

// The pair checks of the regular group (morning and afternoon) and the self-study checks that
// every group shares.

namespace {
// kOK is the only allowing text. RegularTargetMarks compares against the literal "OK", so kOK must
// keep exactly that value.
const QString kSameSlot = QStringLiteral("同一节课!");
const QString kOK = QStringLiteral("OK");
}  // namespace

// Evaluates the helper once; if the optional holds a text, the enclosing check returns it,
// otherwise execution goes on to the next step.
#define RETURN_IF_REFUSED(expr)        \
    if (auto refusal_ = (expr))        \
        return *refusal_;

QString CTiaokeModel::CheckRegularOrdinaryOrdinary(tagCOURSEALL a, tagCOURSEALL b) const {
    // Two lessons in the same slot are refused before any data rule runs, so a lesson is never
    // judged against itself.
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    // When both lessons have the same teacher, the whole first group of chain pairs is skipped.
    // Only fixed and the subject group can still refuse.
    if (a.TeacherID != b.TeacherID)
        RETURN_IF_REFUSED(chain({{7, 1}, {7, 0}, {10, 1}, {10, 0}, {8, 1}, {8, 0}, {11, 1}, {11, 0}, {12, 1}, {12, 0}},
                                a, b));
    // fixed is asked with 1 and then with 0, before the subject group, so its refusal wins over
    // any subject refusal.
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    if (a.SubjectID != b.SubjectID)
        RETURN_IF_REFUSED(chain({{1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}, {4, 1}, {4, 0}, {5, 1}, {5, 0}}, a, b));
    return kOK;
}

QString CTiaokeModel::CheckRegularOrdinaryEmpty(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    RETURN_IF_REFUSED(fixed(1, a, b));
    // Against an empty cell, only pairs ending in 1 are listed, and no teacher or subject equality
    // gates them.
    RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, a, b));
    return kOK;
}

QString CTiaokeModel::CheckRegularOrdinarySelfStudy(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    if (a.SubjectID != b.SubjectID)
        RETURN_IF_REFUSED(chain({{1, 1}, {1, 0}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {5, 0}, {5, 1}, {4, 0}, {4, 1}}, a, b));
    // The pairs ending in 1 run after the subject group and are not gated by any teacher
    // comparison.
    RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {11, 1}, {12, 1}}, a, b));
    return kOK;
}

QString CTiaokeModel::CheckRegularOrdinaryOddEven(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    // The pair is checked before sidesOf reads its sides. The Sides value then answers both the
    // membership tests and the per-side loop.
    RETURN_IF_REFUSED(damagedPair(b));
    const Sides pair = sidesOf(b.DanshuangID);
    RETURN_IF_REFUSED(busyAgainstPair(1, a, b, pair));
    // These pairs run only when a's teacher is not one of the pair's teachers.
    if (!pair.HasTeacher(a.TeacherID))
        RETURN_IF_REFUSED(chain({{7, 1}, {8, 1}}, a, b));
    RETURN_IF_REFUSED(chain({{11, 1}, {12, 1}}, a, b));
    // When a's subject is on neither side, the subject is checked in this order: test 1, test 2,
    // raw 4, raw 5, test 3.
    if (!pair.HasSubject(a.SubjectID)) {
        RETURN_IF_REFUSED(test(1, 1, a, b));
        RETURN_IF_REFUSED(test(2, 1, a, b));
        // The weekly maxima of the lesson's subject whatever the two slots are.
        RETURN_IF_REFUSED(raw(4, 1, a, b));
        RETURN_IF_REFUSED(raw(5, 1, a, b));
        RETURN_IF_REFUSED(test(3, 1, a, b));
    }
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    // side keeps b's class and slot but takes each side's teacher and subject in turn, so the
    // pairs ending in 0 judge a against every side; the first refusal ends the loop.
    tagCOURSEALL side = b;
    for (const tagDANSHUANGKETS& s : pair.list) {
        side.TeacherID = s.TeacherID;
        side.SubjectID = s.SubjectID;
        if (s.TeacherID != a.TeacherID)
            RETURN_IF_REFUSED(chain({{10, 0}, {7, 0}, {8, 0}, {11, 0}, {12, 0}}, a, side));
        if (s.SubjectID != a.SubjectID)
            RETURN_IF_REFUSED(chain({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, a, side));
    }
    return kOK;
}

QString CTiaokeModel::CheckRegularOrdinaryCombined(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    // Only the same-slot test and regularPartRule run here. Everything else is left to memberLoop,
    // given the combined lesson b, a's slot and the checks for empty, ordinary and self-study.
    return memberLoop(b, a.Timeslice,
                      {&CTiaokeModel::CheckRegularOrdinaryEmpty, &CTiaokeModel::CheckRegularOrdinaryOrdinary,
                       &CTiaokeModel::CheckRegularOrdinarySelfStudy});
}

QString CTiaokeModel::CheckRegularOddEvenOddEven(tagCOURSEALL a, tagCOURSEALL b) const {
    return oddEvenOddEven(std::nullopt, a, b);
}

QString CTiaokeModel::CheckRegularOddEvenEmpty(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    // Here the odd-even lesson is the first argument, a, whereas CheckRegularOrdinaryOddEven
    // checks b.
    RETURN_IF_REFUSED(damagedPair(a));
    tagCOURSEALL side = a;
    for (const tagDANSHUANGKETS& s : sidesOf(a.DanshuangID).list) {
        side.TeacherID = s.TeacherID;
        side.SubjectID = s.SubjectID;
        // Each side stands in for a as the first lesson of the full pair list ending in 1, against
        // the empty b.
        RETURN_IF_REFUSED(
            chain({{10, 1}, {7, 1}, {8, 1}, {11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, side, b));
    }
    return kOK;
}

QString CTiaokeModel::CheckRegularOddEvenSelfStudy(tagCOURSEALL a, tagCOURSEALL b) const {
    return oddEvenSelfStudy(std::nullopt, a, b);
}

QString CTiaokeModel::CheckRegularCombinedEmpty(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    return memberLoop(a, b.Timeslice,
                      {&CTiaokeModel::CheckRegularOrdinaryEmpty, &CTiaokeModel::CheckRegularOrdinaryOrdinary,
                       &CTiaokeModel::CheckRegularOrdinarySelfStudy});
}

QString CTiaokeModel::CheckRegularCombinedSelfStudy(tagCOURSEALL a, tagCOURSEALL b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    RETURN_IF_REFUSED(regularPartRule(a, b));
    // Unlike CheckRegularCombinedEmpty, fixed 1 and 0 run on the combined lesson itself before the
    // members are looped.
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    return memberLoop(a, b.Timeslice,
                      {&CTiaokeModel::CheckRegularOrdinaryEmpty, &CTiaokeModel::CheckRegularOrdinaryOrdinary,
                       &CTiaokeModel::CheckRegularOrdinarySelfStudy});
}

// ---- Self-study lessons: no part of the day, no teacher, only the subject ------------------

QString CTiaokeModel::CheckSelfStudySelfStudy(tagCOURSEALL a, tagCOURSEALL b) const {
    // Self-study checks skip regularPartRule and use their own same-slot text.
    if (a.Timeslice == b.Timeslice)
        return QStringLiteral("是同一节课!!!没调的必要.");
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    // Two self-study lessons of one subject need only pass fixed; the subject chain is reached
    // only when the subjects differ.
    if (a.SubjectID == b.SubjectID)
        return kOK;
    RETURN_IF_REFUSED(chain({{1, 1}, {1, 0}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {5, 0}, {5, 1}, {4, 0}, {4, 1}}, a, b));
    return kOK;
}

QString CTiaokeModel::CheckSelfStudyEmpty(tagCOURSEALL a, tagCOURSEALL b) const {
    // Has no same-slot test and no part rule; raw 1 is asked before fixed 1, and the remaining
    // subject tests follow.
    RETURN_IF_REFUSED(raw(1, 1, a, b));
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(test(2, 1, a, b));
    RETURN_IF_REFUSED(raw(4, 1, a, b));
    RETURN_IF_REFUSED(raw(5, 1, a, b));
    RETURN_IF_REFUSED(test(3, 1, a, b));
    return kOK;
}
