// The built program, started as a process with a course named in its settings and quit the ways a
// clerk quits it. The program plays the clicks itself (its test-drive seam) and writes each
// message box to standard output; the process must end with status 0 and without a word from the
// sanitizers.
#include "ProgramRun.h"

namespace {

const QString kZuoxiQuestion = QStringLiteral("提示 | 作息时间已被更改,是否保存?");
const QString kTiaokeQuestion = QStringLiteral("提示 | 课程信息已被更改,是否保存?");
const QString kDaikeQuestion = QStringLiteral("提示 | 代课信息已被更改,是否保存?");
// Each window with an edit of its own that is not saved, opened the ways a clerk opens them:
// 作息时间 from the menu, with an item added to its morning; 调课 from the bar of buttons, with
// 高一(1)班's 语文 moved from Monday's first period to the third; 代课, with a substitution of that
// lesson by 李四 added through 增加代课 (which stays open); 打印 last (the menu bar of those windows
// offers no other window).
const QString kOpenEveryWindowWithAnEdit = QStringLiteral(
    "menu 打印/作息时间表;type 1096 上;type 1107 早操;click 1108;"
    "button 1123;pick 1126 高一(1)班;cell 1124 111;cell 1124 113;"
    "button 1145;click 1015;window 增加代课;pick 1057 张三;cell 1086 111;pick 1151 李四;pick 1077 公假;click 1015;"
    "button 1124");
const QString kEveryWindow = QStringLiteral("[作息时间 调课 代课 打印课程表]");

using app_test::Outcome;

class ProgramExit : public app_test::ProgramRun {
protected:
    // The three edits, as the file holds them: the item 早操 of the timetable of the day, where the
    // lessons stand (lesson 1 is 高一(1)班's 语文), and the substitutions.
    QString StoredEdits() {
        return QStringLiteral("作息时间[%1] 课程[%2] 代课[%3]")
            .arg(Stored(QStringLiteral("SELECT wubie || ':' || name FROM Zuoxishijian WHERE name = '早操'")),
                 Stored(QStringLiteral("SELECT ID || '@' || Timeslice FROM CourseAll ORDER BY ID")),
                 Stored(QStringLiteral("SELECT YTeacher || '>' || MTeacher || '@' || Timeslice FROM Daike")));
    }
};

}  // namespace

TEST_F(ProgramExit, QuittingWithACourseOpenEndsCleanly) {
    const QString kUnchanged = QStringLiteral("作息时间[] 课程[1@111 2@112] 代课[]");
    const QString kAnswerEveryQuestionNo = QStringLiteral("answer 否;answer 否;answer 否;");
    const QStringList kEveryQuestion = {kZuoxiQuestion, kTiaokeQuestion, kDaikeQuestion};
    const struct {
        const char* what;
        QString steps;
        QStringList boxes;
        QString stored;
        // The child windows open when the steps named are played, by their position.
        std::vector<std::pair<int, QString>> windows;
    } cases[] = {
        {"文件 → 退出", QStringLiteral("menu 文件/退出"), {}, kUnchanged, {{-1, QStringLiteral("[]")}}},
        {"the close box", QStringLiteral("close"), {}, kUnchanged, {{-1, QStringLiteral("[]")}}},
        {"文件 → 退出 with every child window open and unsaved edits answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";window 作息时间;") + kAnswerEveryQuestionNo +
             QStringLiteral("menu 文件/退出"),
         kEveryQuestion,
         kUnchanged,
         {{-1, kEveryWindow}}},
        {"the close box with every child window open and unsaved edits answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";") + kAnswerEveryQuestionNo + QStringLiteral("close"),
         kEveryQuestion,
         kUnchanged,
         {{-1, kEveryWindow}}},
        // 取消 to the first question keeps the program, every window and every edit: quitting
        // again asks all three questions once more.
        {"the close box answered 取消, then 文件 → 退出 answered 否",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";answer 取消;close;window 作息时间;") + kAnswerEveryQuestionNo +
             QStringLiteral("menu 文件/退出"),
         QStringList{kZuoxiQuestion} + kEveryQuestion,
         kUnchanged,
         {{-5, kEveryWindow}, {-1, kEveryWindow}}},
        // The same edits answered 是 are in the file: what the other cases read back would show them.
        {"文件 → 退出 with every child window open and unsaved edits answered 是",
         kOpenEveryWindowWithAnEdit + QStringLiteral(";window 作息时间;answer 是;answer 是;answer 是;menu 文件/退出"),
         kEveryQuestion,
         QStringLiteral("作息时间[上午:早操] 课程[1@113 2@112] 代课[张三>李四@111]"),
         {{-1, kEveryWindow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Start(c.steps);
        const std::string output = (run.out + run.err).toStdString();
        EXPECT_EQ(run.status, QProcess::NormalExit) << output;
        EXPECT_EQ(run.code, 0) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("Sanitizer"))) << output;
        EXPECT_FALSE(run.err.contains(QStringLiteral("runtime error"))) << output;
        const QStringList steps = run.Lines(QStringLiteral("step"));
        ASSERT_EQ(steps.size(), c.steps.split(QLatin1Char(';')).size()) << output;
        for (const auto& [at, windows] : c.windows)
            EXPECT_TRUE(steps.at(steps.size() + at).endsWith(windows)) << at << "\n" << output;
        EXPECT_EQ(run.Lines(QStringLiteral("box")).join(QLatin1Char('\n')).toStdString(),
                  c.boxes.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(StoredEdits().toStdString(), c.stored.toStdString());
    }
}
