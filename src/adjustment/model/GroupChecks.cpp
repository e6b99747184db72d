/*
 * Decides whether two lessons in the evening or morning-reading part may change places, returning
 * "OK", the same-slot or wrong-part text, or the first refusal the steps build. Each check, chosen
 * by the two lessons' kinds, first rejects the same slot and lessons outside the group's part. It
 * then runs fixed-lesson tests and chains of numbered tests, whose order decides which refusal is
 * reported. Combined lessons go to memberLoop, which calls back into this group's ordinary checks
 * once per member class; odd/even pairs are tested once per side. The public Check functions only
 * bind the group.
 */
#include "adjustment/model/CTiaokeModel.h"

// The pair checks of the evening and the morning-reading group: both lessons stand in the
// group's one part of the day, so the twins differ only in that part and its message.

namespace {
const QString kSameSlot = QStringLiteral("同一节课!");
const QString kOK = QStringLiteral("OK");
}  // namespace

// Evaluates a Verdict once and, when it holds a message, returns it from the enclosing check; an
// empty Verdict lets the check go on.
#define RETURN_IF_REFUSED(expr)        \
    if (auto refusal_ = (expr))        \
        return *refusal_;

QString CTiaokeModel::ordinaryOrdinary(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    // Only the second lesson is compared with the group; the equal-part test then keeps the first
    // lesson in the same part.
    if (outsideGroup(g, b) || a.Timeslice.Wubie != b.Timeslice.Wubie)
        return groupText(g);
    // When one teacher has both lessons, the swap leaves that teacher's slots as they were, so
    // teacher tests run only for different teachers. Each is tried first for the first lesson at
    // the second's slot (choice 1), then the reverse.
    if (a.TeacherID != b.TeacherID)
        RETURN_IF_REFUSED(chain({{10, 1}, {10, 0}, {7, 1}, {7, 0}, {8, 1}, {8, 0}, {11, 1}, {11, 0}, {12, 1}, {12, 0}},
                                a, b));
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    // With the same subject, the class holds that subject at both slots before and after, so no
    // subject limit can change. SubjectWhole::Never keeps the subject daily test to the part's
    // maximum, even across days.
    if (a.SubjectID != b.SubjectID)
        RETURN_IF_REFUSED(chain({{1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}, {4, 1}, {4, 0}, {5, 1}, {5, 0}}, a, b,
                                SubjectWhole::Never));
    return kOK;
}

QString CTiaokeModel::ordinarySelfStudy(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    // Only the second lesson is held to the group's part, and the two parts are not compared.
    if (outsideGroup(g, b))
        return groupText(g);
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    if (a.SubjectID != b.SubjectID)
        RETURN_IF_REFUSED(chain({{1, 1}, {1, 0}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {5, 0}, {5, 1}, {4, 0}, {4, 1}}, a, b,
                                SubjectWhole::Never));
    // Only the first lesson's teacher is tested, at the self-study lesson's slot, with
    // availability (7) ahead of the clash (10).
    RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {11, 1}, {12, 1}}, a, b));
    return kOK;
}

QString CTiaokeModel::ordinaryEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (outsideGroup(g, b) || a.Timeslice.Wubie != b.Timeslice.Wubie)
        return groupText(g);
    // The second side is an empty slot, so only the first lesson's fixing is tested. Every test
    // below uses choice 1, because nothing moves into the first lesson's slot.
    RETURN_IF_REFUSED(fixed(1, a, b));
    if (g == Group::Evening) {
        // The subject's evening maximum per day holds here as anywhere else.
        RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {1, 1}, {2, 1}, {11, 1}, {12, 1}, {3, 1}, {4, 1}, {5, 1}},
                                a, b, SubjectWhole::Never));
    } else {
        // Same tests as in the evening branch but in another order, so a slot that breaks several
        // limits is reported with a different reason.
        RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
                                a, b, SubjectWhole::Never));
    }
    return kOK;
}

CTiaokeModel::OrdinaryChecks CTiaokeModel::ordinaryChecks(Group g) const {
    // The member pointers come in the order empty, ordinary, self-study. memberLoop picks one of
    // them by the kind of lesson each member class has at the target.
    if (g == Group::Evening)
        return {&CTiaokeModel::CheckEveningOrdinaryEmpty, &CTiaokeModel::CheckEveningOrdinaryOrdinary,
                &CTiaokeModel::CheckEveningOrdinarySelfStudy};
    return {&CTiaokeModel::CheckMorningReadingOrdinaryEmpty, &CTiaokeModel::CheckMorningReadingOrdinaryOrdinary,
            &CTiaokeModel::CheckMorningReadingOrdinarySelfStudy};
}

QString CTiaokeModel::combinedEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (outsideGroup(g, b) || a.Timeslice.Wubie != b.Timeslice.Wubie)
        return groupText(g);
    // The combined lesson goes to the empty lesson's slot, and each member class's row there is
    // checked with this group's ordinary checks.
    return memberLoop(a, b.Timeslice, ordinaryChecks(g));
}

QString CTiaokeModel::combinedSelfStudy(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (outsideGroup(g, b))
        return groupText(g);
    // Unlike combinedEmpty, the self-study lesson's own fixing is tested too, before the members
    // are walked.
    RETURN_IF_REFUSED(fixed(1, a, b));
    RETURN_IF_REFUSED(fixed(0, a, b));
    return memberLoop(a, b.Timeslice, ordinaryChecks(g));
}

QString CTiaokeModel::ordinaryCombined(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (outsideGroup(g, b) || a.Timeslice.Wubie != b.Timeslice.Wubie)
        return groupText(g);
    // The roles turn round: the combined lesson is the second, and its members' lessons are looked
    // up at the first lesson's slot.
    return memberLoop(b, a.Timeslice, ordinaryChecks(g));
}

// ---- Odd/even-week lessons, side by side ------------------------------------------------------

QString CTiaokeModel::oddEvenEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    // Both lessons, not only the second, are held to the group's part.
    if (outsideGroup(g, b) || outsideGroup(g, a))
        return groupText(g);
    RETURN_IF_REFUSED(damagedPair(a));
    // Each side is the pair's row with that side's teacher and subject, tested alone at the empty
    // slot. No fixing is tested here.
    tagCOURSEALL side = a;
    for (const tagDANSHUANGKETS& s : sidesOf(a.DanshuangID).list) {
        side.TeacherID = s.TeacherID;
        side.SubjectID = s.SubjectID;
        RETURN_IF_REFUSED(chain({{10, 1}, {7, 1}, {8, 1}, {11, 1}, {12, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
                                side, b, SubjectWhole::Never));
    }
    return kOK;
}

QString CTiaokeModel::ordinaryOddEven(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (outsideGroup(g, b) || outsideGroup(g, a))
        return groupText(g);
    RETURN_IF_REFUSED(damagedPair(b));
    // Only the ordinary lesson's fixing is tested.
    RETURN_IF_REFUSED(fixed(1, a, b));
    const Sides pair = sidesOf(b.DanshuangID);
    // Teacher clash of the ordinary lesson at the pair's slot, allowing for a teacher who teaches
    // a side of the pair there.
    RETURN_IF_REFUSED(busyAgainstPair(1, a, b, pair));
    // A teacher who teaches one of the pair's sides still has a lesson in each of the two slots
    // after the swap, so that teacher's limits are skipped.
    if (!pair.HasTeacher(a.TeacherID))
        RETURN_IF_REFUSED(chain({{7, 1}, {8, 1}, {11, 1}, {12, 1}}, a, b));
    // Likewise, when the subject is one of the pair's, the class has it at both slots before and
    // after, so the subject limits are skipped.
    if (!pair.HasSubject(a.SubjectID)) {
        const tagTIMESLICE& sa = a.Timeslice;
        const tagTIMESLICE& sb = b.Timeslice;
        // raw runs each test with none of test()'s skips.
        RETURN_IF_REFUSED(raw(1, 1, a, b));
        // Both lessons share the group's part, so this runs only when the days differ, and then it
        // counts the whole day.
        if (sa.Xingqi != sb.Xingqi || sa.Wubie != sb.Wubie)
            RETURN_IF_REFUSED(raw(2, 1, a, b, 1));
        RETURN_IF_REFUSED(raw(4, 1, a, b));
        RETURN_IF_REFUSED(raw(5, 1, a, b));
        RETURN_IF_REFUSED(raw(3, 1, a, b));
    }
    // Each side of the pair is then tested at the ordinary lesson's slot (choice 0), skipping any
    // teacher or subject it shares with that lesson.
    tagCOURSEALL side = b;
    for (const tagDANSHUANGKETS& s : pair.list) {
        side.TeacherID = s.TeacherID;
        side.SubjectID = s.SubjectID;
        if (s.TeacherID != a.TeacherID)
            RETURN_IF_REFUSED(chain({{10, 0}, {7, 0}, {8, 0}, {11, 0}, {12, 0}}, a, side));
        if (s.SubjectID != a.SubjectID)
            RETURN_IF_REFUSED(chain({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, a, side, SubjectWhole::Never));
    }
    return kOK;
}

// Shared with the regular group, which has its own part-of-day rule and counts a subject's
// day on another day with the whole-day flag (no group given).
QString CTiaokeModel::oddEvenOddEven(std::optional<Group> g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    // A group holds both lessons to its part; with no group, the regular rule refuses evening and
    // morning-reading slots.
    if (g) {
        if (outsideGroup(*g, b) || outsideGroup(*g, a))
            return groupText(*g);
    } else {
        RETURN_IF_REFUSED(regularPartRule(a, b));
    }
    RETURN_IF_REFUSED(damagedPair(a));
    RETURN_IF_REFUSED(damagedPair(b));
    // Only the regular group counts a subject's whole day when a side comes from another day. In
    // the evening and morning-reading groups the part's maximum alone applies.
    const SubjectWhole whole = g ? SubjectWhole::Never : SubjectWhole::ByDay;
    const Sides pairA = sidesOf(a.DanshuangID);
    const Sides pairB = sidesOf(b.DanshuangID);
    // Every side of a is tested at b's slot, and teacher or subject tests are skipped for what
    // pair B already brings there. Then each side of b is tested the same way at a's slot.
    tagCOURSEALL sideA = a;
    for (const tagDANSHUANGKETS& s : pairA.list) {
        sideA.TeacherID = s.TeacherID;
        sideA.SubjectID = s.SubjectID;
        RETURN_IF_REFUSED(busyAgainstPair(1, sideA, b, pairB));
        if (!pairB.HasTeacher(s.TeacherID))
            RETURN_IF_REFUSED(chain({{7, 1}, {8, 1}, {11, 1}, {12, 1}}, sideA, b));
        if (!pairB.HasSubject(s.SubjectID))
            RETURN_IF_REFUSED(chain({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, sideA, b, whole));
    }
    tagCOURSEALL sideB = b;
    for (const tagDANSHUANGKETS& s : pairB.list) {
        sideB.TeacherID = s.TeacherID;
        sideB.SubjectID = s.SubjectID;
        RETURN_IF_REFUSED(busyAgainstPair(0, a, sideB, pairA));
        if (!pairA.HasTeacher(s.TeacherID))
            RETURN_IF_REFUSED(chain({{7, 0}, {8, 0}, {11, 0}, {12, 0}}, a, sideB));
        if (!pairA.HasSubject(s.SubjectID))
            RETURN_IF_REFUSED(chain({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, a, sideB, whole));
    }
    return kOK;
}

QString CTiaokeModel::oddEvenSelfStudy(std::optional<Group> g, const tagCOURSEALL& a, const tagCOURSEALL& b) const {
    if (a.Timeslice == b.Timeslice)
        return kSameSlot;
    if (g) {
        // The marking chose the group by the first lesson's part.
        if (outsideGroup(*g, b))
            return groupText(*g);
    } else {
        RETURN_IF_REFUSED(regularPartRule(a, b));
    }
    RETURN_IF_REFUSED(damagedPair(a));
    const SubjectWhole whole = g ? SubjectWhole::Never : SubjectWhole::ByDay;
    // Regular self-study also tests the self-study lesson's fixing; the groups test only the
    // pair's.
    RETURN_IF_REFUSED(fixed(1, a, b));
    if (!g)
        RETURN_IF_REFUSED(fixed(0, a, b));
    // After the loop, side keeps the last side's teacher and subject, and the final test below
    // compares against that subject and names that side.
    tagCOURSEALL side = a;
    for (const tagDANSHUANGKETS& s : sidesOf(a.DanshuangID).list) {
        side.TeacherID = s.TeacherID;
        side.SubjectID = s.SubjectID;
        RETURN_IF_REFUSED(chain({{7, 1}, {10, 1}, {8, 1}, {11, 1}, {12, 1}}, side, b));
        if (b.SubjectID != side.SubjectID)
            RETURN_IF_REFUSED(chain({{1, 1}, {3, 1}, {2, 1}, {5, 1}, {4, 1}}, side, b, whole));
    }
    // The self-study subject at the pair's slot, once.
    if (b.SubjectID != side.SubjectID)
        RETURN_IF_REFUSED(chain({{1, 0}, {3, 0}, {2, 0}, {5, 0}, {4, 0}}, side, b, whole));
    return kOK;
}

// ---- The named twins ---------------------------------------------------------------------------

QString CTiaokeModel::CheckEveningOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    // Each named check only binds its group to the shared check. The ordinary ones are what
    // ordinaryChecks hands to memberLoop.
    return ordinaryEmpty(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryOrdinary(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOrdinaryCombined(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryCombined(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOrdinarySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinarySelfStudy(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningCombinedEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    return combinedEmpty(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningCombinedSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return combinedSelfStudy(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOddEvenEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenEmpty(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOrdinaryOddEven(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryOddEven(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOddEvenOddEven(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenOddEven(Group::Evening, first, second);
}
QString CTiaokeModel::CheckEveningOddEvenSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenSelfStudy(Group::Evening, first, second);
}

QString CTiaokeModel::CheckMorningReadingOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryEmpty(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryOrdinary(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOrdinaryCombined(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryCombined(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOrdinarySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinarySelfStudy(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingCombinedEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    return combinedEmpty(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingCombinedSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return combinedSelfStudy(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOddEvenEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenEmpty(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOrdinaryOddEven(tagCOURSEALL first, tagCOURSEALL second) const {
    return ordinaryOddEven(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOddEvenOddEven(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenOddEven(Group::MorningReading, first, second);
}
QString CTiaokeModel::CheckMorningReadingOddEvenSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const {
    return oddEvenSelfStudy(Group::MorningReading, first, second);
}
