#include "EngineFixture.h"
#include "ScriptedRand.h"
#include "SchoolGenerator.h"

#include "platform/db/Connection.h"
#include "scheduling/engine/ExchangeOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace paike_test;

namespace {

// A driver of ordinary lessons that checks, at the start of every batch, that the items come in
// the exchange order of slacks measured afresh over every item still waiting; the slacks the
// drivers keep between batches must never differ from those.
struct CheckedDriver {
    CPaikeEngine& e;
    std::vector<int> parts;
    bool evening = false;
    int batches = 0;
    int items = 0;

    bool passes(const tagTIMESLICE& slot, const tagTEACHERSUBJECT& row) const {
        return (evening ? e.CheckLessonSlot(slot, row) : e.CanPlaceOrdinaryAt(slot, row)) != 0;
    }

    void run() {
        CTeacherSubjectIndex local;
        for (int i = 0; i < e.m_TeacherSubjects.GetSize(); ++i) {
            const tagTEACHERSUBJECT row = e.m_TeacherSubjects.GetAt(i);
            const int type = e.m_Subjects.GetByID(row.SubjectID).Type;
            if (evening ? type == 4 : (type != 3 && type != 4))
                local.Insert(row);
        }
        const int speed = e.m_Speed.load();
        const int batchSize = evening ? CPaikeEngine::EveningBatchSize(speed, int(local.SumNum()))
                                      : CPaikeEngine::OrdinaryBatchSize(speed, local.GetSize());
        const long long total = local.SumNum();
        long long done = 0;
        std::vector<tagTEACHERSUBJECT> batch;  // the batch's order, from its end
        e.RunSlackBatches(
            local, parts, [this](const tagTIMESLICE& slot, const tagTEACHERSUBJECT& row) { return passes(slot, row); },
            [&](const tagTEACHERSUBJECT& row, int nth) {
                if (nth == 1) {
                    ++batches;
                    std::vector<tagTEACHERSUBJECT> rows;
                    std::vector<int> slacks;
                    for (int i = 0; i < local.GetSize(); ++i) {
                        rows.push_back(local.GetAt(i));
                        int feasible = 0;
                        for (const tagTIMESLICE& slot : e.m_Timeslices)
                            if (std::count(parts.begin(), parts.end(), slot.Wubie) != 0 && passes(slot, rows.back()))
                                ++feasible;
                        slacks.push_back(feasible - rows.back().Num);
                    }
                    const std::vector<std::uint32_t> order = ExchangeSortOrder(slacks);
                    batch.clear();
                    for (auto at = order.rbegin(); at != order.rend(); ++at)
                        batch.push_back(rows[*at]);
                }
                ++items;
                const tagTEACHERSUBJECT& expected = batch.at(size_t(nth - 1));
                EXPECT_TRUE(row.TeacherID == expected.TeacherID && row.BanjiID == expected.BanjiID &&
                            row.SubjectID == expected.SubjectID)
                    << "batch " << batches << " item " << nth << ": " << row.TeacherID.toStdString() << "/"
                    << row.BanjiID.toStdString() << "/" << row.SubjectID.toStdString() << " instead of "
                    << expected.TeacherID.toStdString() << "/" << expected.BanjiID.toStdString() << "/"
                    << expected.SubjectID.toStdString();
                if (evening)
                    e.PlaceLessonCandidatesWanzixi(row.TeacherID, row.BanjiID, row.SubjectID, row.Num);
                else
                    e.PlaceLessonCandidates(row.TeacherID, row.BanjiID, row.SubjectID, row.Num);
                if (speed == 0)
                    return true;
                done += row.Num;
                return evening ? CPaikeEngine::EveningBatchEnds(nth, batchSize, done, total)
                               : CPaikeEngine::BatchEnds(nth, batchSize, done, total);
            });
    }
};

}  // namespace

TEST(SlackBatches, KeptSlacksAreTheSlacksMeasuredAfreshAtEveryBatch) {
    // Two grades of six classes: teachers with several classes, a limit on classes at once,
    // evenings, and relocations when a lesson finds no free slot.
    school_generator::SchoolSize size = school_generator::SmallSchool();
    size.grades = 2;
    size.classesPerGrade = 6;
    for (const int speed : {0, 1, 2}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.db"));
        school_generator::GenerateSchool(path, size, 9);
        FixedTick tick(4711);
        platform::db::Connection db;
        db.Open(path);
        // Mathematics in at most three classes at once: the limit binds, and a lesson of one
        // class moves the slack of the others at its slot.
        db.Execute(QStringLiteral("UPDATE SubjectResMost SET Tongshi = 3 WHERE SubjectID = '002'"));
        CPaikeEngine e(&db);
        e.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
        ASSERT_TRUE(e.LoadCourseTables());
        TickEveryClass(e);
        e.m_Speed = speed;
        CheckedDriver regular{e, {1, 2}};
        CheckedDriver evening{e, {3}, true};
        e.SetPhase(PaikePhase::Ordinary, [&] { regular.run(); });
        e.SetPhase(PaikePhase::EveningOrdinary, [&] { evening.run(); });
        e.BeginRun();
        e.SchedulingThread();
        EXPECT_GT(regular.batches, 10) << speed;
        EXPECT_GT(evening.items, 4) << speed;
        EXPECT_GT(e.m_Progress.nPlaced.load(), 0);
    }
}
