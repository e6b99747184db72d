#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace selection_test {

// A whole run as the scheduling dialog starts it, every class ticked, then saved.
void ScheduleAndSave(platform::db::Connection& db, std::uint32_t tick);

// The total a whole-school run counts, as loaded, under the default options; keeping the stored
// timetable, or (`keep` false) starting afresh, the stored lessons taken out.
int RunTotal(platform::db::Connection& db, bool keep = true);

// The small generated school of seed 1, scheduled once with tick 1 and saved, as
// `paike_bench --generate small --school-seed 1` and `paike_bench --seed 1 --save` leave it.
// 高一(4)班 holds the main pair 0004 (何敏伟's 物理 odd, 刘杰's 化学 even) and the reading pair
// 0005 of 物理早读 and 化学早读, which rests on it and on the links 物理–物理早读 and
// 化学–化学早读. 合班课 0004 is 赵敏's 历史早读 for 高一(1)班 and 高一(2)班; it rests on the
// link 历史–历史早读 and on 合班课 0003 (赵敏's 历史 for the same classes). Made once; copy it.
const QString& ScheduledSchool();
// A copy of it in the folder, named `name`; opened as the program's shared connection when asked.
QString CopyOfScheduledSchool(const QString& folder, const QString& name = QStringLiteral("course.db"));
platform::db::Connection& OpenAsTheCourse(const QString& path);

// Its reading pair and reading group as questions and warnings name them.
inline const QString kPairShown = QStringLiteral("高一(4)班 单双课0005:单周 物理早读,双周 化学早读");
inline const QString kGroupShown = QStringLiteral("合班课0004:历史早读 赵敏,高一(1)班 高一(2)班");

// The course opened again as a clerk opens it, the shared connection closed first: the texts of
// the boxes its opening warning shows. Fails the test when it does not open.
std::vector<QString> OpeningWarnings(const QString& path);

// COUNT(*) of "FROM … WHERE …".
int Rows(platform::db::Connection& db, const QString& sql, const platform::db::Params& params = {});

// Every row of the tables a save may touch, as one text.
QString Dump(platform::db::Connection& db);

}  // namespace selection_test
