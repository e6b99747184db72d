#pragma once

#include "scheduling/engine/PaikeEngine.h"
#include "support/CourseFixture.h"

#include <QStringList>

#include <memory>

namespace paike_test {

// A small school: days 1 to 5, one morning-reading, four morning, three afternoon and two
// evening periods; grade 001 with classes 00101 to 00103.
inline void SmallSchool(test_support::CourseFixture& course) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
        .Grade(QStringLiteral("001"), QStringLiteral("高一"), 3)
        .Banji(QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("1班"))
        .Banji(QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("2班"))
        .Banji(QStringLiteral("00103"), QStringLiteral("高一(3)班"), QStringLiteral("3班"))
        .Subject(QStringLiteral("001"), QStringLiteral("语文"), 1)
        .Subject(QStringLiteral("002"), QStringLiteral("数学"), 1)
        .Subject(QStringLiteral("003"), QStringLiteral("英语"), 1)
        .Subject(QStringLiteral("004"), QStringLiteral("语文早读"), 3)
        .Subject(QStringLiteral("005"), QStringLiteral("晚自习"), 4)
        .Subject(QStringLiteral("006"), QStringLiteral("自习"), 5)
        .Teacher(QStringLiteral("001"), QStringLiteral("张老师"))
        .Teacher(QStringLiteral("002"), QStringLiteral("李老师"))
        .Teacher(QStringLiteral("003"), QStringLiteral("王老师"));
}

// An engine on a database with the tables of the opening loaded.
inline std::unique_ptr<CPaikeEngine> OpenEngine(platform::db::Connection& db) {
    auto engine = std::make_unique<CPaikeEngine>(&db);
    engine->m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    engine->LoadCourseTables();
    return engine;
}
inline std::unique_ptr<CPaikeEngine> OpenEngine(test_support::CourseFixture& course) { return OpenEngine(course.Db()); }

// Ticks classes as the tree would hand them over: by their positions in m_Classes.
inline void Tick(CPaikeEngine& engine, const QStringList& classIDs) {
    std::vector<int> items;
    for (const QString& id : classIDs)
        items.push_back(engine.m_Classes.FindByID(id));
    engine.SetTickedClassItems(items);
    engine.CollectCheckedClasses();
}

// Ticks every class of the school, as a clerk who schedules the whole school does.
inline void TickEveryClass(CPaikeEngine& engine) {
    std::vector<int> items;
    for (int i = 0; i < engine.m_Classes.GetSize(); ++i)
        items.push_back(i);
    engine.SetTickedClassItems(items);
}

inline tagTIMESLICE Slot(int code) { return SplitTimeslice(code); }

}  // namespace paike_test

// Readable failures for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
QT_END_NAMESPACE
