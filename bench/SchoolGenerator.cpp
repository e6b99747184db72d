/*
 * Generates a complete course file for a school of a given size from a seed. GenerateSchool first
 * builds a Plan in memory, grade by grade: teachers, per-class assignments, combined classes,
 * alternate-week pairs, the grade's subject selection and slot states. It then creates the file
 * with schema::CreateCourseFile and writes the plan in one transaction, with one prepared Command
 * per table. Every random choice comes from a single Random in a fixed order (teacher names, then
 * teacher states, then daily maxima), so adding or moving a draw changes every later one.
 * SizeByName maps the names small, medium and large to the three preset sizes.
 */
#include "SchoolGenerator.h"

#include "data/Schema.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>

namespace school_generator {

namespace {

// A small generator of our own, so that a seed gives the same school everywhere.
class Random {
public:
    // The constant fills the high 32 bits, which a 32-bit seed cannot clear, so the state is never
    // zero. A zero state would stay zero under the shift-xor steps.
    explicit Random(unsigned seed) : m_state(0x9E3779B97F4A7C15ull ^ seed) {}
    // Three shift-xor steps on the 64-bit state, then a multiply whose high 32 bits are returned.
    // Only unsigned fixed-width arithmetic is used, so a seed gives the same sequence wherever it
    // runs.
    std::uint32_t Next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return std::uint32_t((m_state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Returns a value in 0..n-1 by remainder; Below(24) gives 0 to 23. An n of zero or less
    // returns 0 without drawing.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint32_t(n)); }
    // Draws once and is true for the draws 0 to percent - 1, so Chance(15) is true for 15 of the
    // 100 values.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint64_t m_state;
};

// The order fixes the IDs: subjectID gives Yuwen "001" and Zixi "020". The loops rely on these
// ranges: Yuwen..Xinxi are the regular subjects and Yuwen..Dili are assigned straight from the
// weekly table.
enum Subject {
    Yuwen, Shuxue, Yingyu, Wuli, Huaxue, Shengwu, Zhengzhi, Lishi, Dili,
    Tiyu, Yinyue, Meishu, Xinxi,
    YuwenZaodu, YingyuZaodu, LishiZaodu, WuliZaodu, HuaxueZaodu,
    Wanzixi, Zixi,
    SubjectCount
};

struct SubjectDef {
    const char* name;
    const char* shortName;
    int type;
    // How many consecutive classes of a grade one teacher takes; 0 gives the subject no teachers
    // of its own.
    int classesPerTeacher;
};

// Rows are in enum order and indexed by Subject; type is written to SubjectInfo.Type unchanged.
const SubjectDef kSubjects[SubjectCount] = {
    {"语文", "语", 1, 2},     {"数学", "数", 1, 2},     {"英语", "英", 1, 2},     {"物理", "物", 1, 3},
    {"化学", "化", 1, 3},     {"生物", "生", 1, 3},     {"政治", "政", 1, 4},     {"历史", "史", 1, 4},
    {"地理", "地", 1, 4},     {"体育", "体", 2, 6},     {"音乐", "音", 2, 6},     {"美术", "美", 2, 6},
    {"信息技术", "信", 2, 6}, {"语文早读", "语早", 3, 0}, {"英语早读", "英早", 3, 0}, {"历史早读", "史早", 3, 0},
    {"物理早读", "物早", 3, 0}, {"化学早读", "化早", 3, 0}, {"晚自习", "晚", 4, 2},   {"自习", "自", 5, 0},
};

QString subjectID(int s) { return QString::asprintf("%03d", s + 1); }

// There are twenty surnames and 24 given names; the Below(20) and Below(24) draws in newTeacher
// depend on these counts.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳",
                              "杰", "娟", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华"};

// The school's whole content before it is written.
struct Plan {
    std::vector<std::tuple<QString, QString, QString>> teachers;  // ID, name, grade
    // Keyed by teacher, subject and class, so repeated assignments add up into one TeacherSubject
    // row. The map's key order is also the order in which the rows are written.
    std::map<std::tuple<QString, QString, QString>, int> assignments;  // (teacher, subject, class) → Num
    std::vector<std::tuple<QString, QString, QString, int>> hebanHeads;  // ID, teacher, subject, Jieshu
    std::vector<std::pair<QString, QString>> hebanMembers;               // ID, class
    std::vector<std::tuple<QString, QString, int>> pairs;                // ID, class, Jieshu
    // Each pair has two sides, DS 1 and DS 2, that share the pair's ID.
    std::vector<std::tuple<QString, QString, QString, int>> sides;       // ID, teacher, subject, DS
    std::vector<std::tuple<QString, QString, int>> gradeSubjects;        // grade, subject, Num
    std::vector<std::tuple<QString, QString, int, int>> subjectStates;   // grade, subject, code, tag
    std::vector<std::tuple<QString, int, int>> teacherStates;            // teacher, code, tag
    // Self-study periods of all classes. They get a GradeSubject row but no teacher, and are added
    // to wantedLessons only when the plan is written.
    int zixiLessons = 0;
};

// Scales a weekly count to a shorter week, rounding down but never below 1; a week at least as
// long as reference keeps base. With base 6, capacity 20 and reference 40 the result is 6 × 20 /
// 40 = 3; base 1 gives 0, which is raised to 1.
int scaled(int base, int capacity, int reference) {
    if (capacity >= reference)
        return base;
    return std::max(1, base * capacity / reference);
}

// The day goes in the hundreds, Wubie in the tens and the period in the units: code(3, 4, 2) is
// 324.
int code(int day, int kejie, int wubie) { return day * 100 + wubie * 10 + kejie; }

}  // namespace

SchoolSize SmallSchool() { return SchoolSize{1, 4}; }
SchoolSize MediumSchool() { return SchoolSize{3, 8}; }
SchoolSize LargeSchool() { return SchoolSize{3, 16}; }

// An unknown name returns false and leaves size untouched.
bool SizeByName(const QString& name, SchoolSize& size) {
    if (name == QLatin1String("small"))
        size = SmallSchool();
    else if (name == QLatin1String("medium"))
        size = MediumSchool();
    else if (name == QLatin1String("large"))
        size = LargeSchool();
    else
        return false;
    return true;
}

GeneratedSchool GenerateSchool(const QString& path, const SchoolSize& size, unsigned seed) {
    Random random(seed);
    Plan plan;
    GeneratedSchool result;
    // Slots per week for regular, early and evening lessons; negative counts act as 0. Five days
    // of four morning and four afternoon periods give regular = 40.
    const int days = int(size.days.size());
    const int regular = days * (std::max(0, size.mornum) + std::max(0, size.aftnum));
    const int morning = days * std::max(0, size.zaonum);
    const int evening = days * std::max(0, size.evenum);
    const int n = std::max(0, size.classesPerGrade);
    // The counters run across all grades, so teacher, combined-group and pair IDs are unique in
    // the file. Groups and pairs use separate counters, so a group and a pair can share an ID
    // string.
    int nextTeacher = 1, nextGroup = 1, nextPair = 1;

    // Draws two or three times from random. IDs are four digits in creation order, so the order of
    // grades and subjects below decides which teacher gets which ID.
    auto newTeacher = [&](const QString& grade) {
        const QString id = QString::asprintf("%04d", nextTeacher++);
        QString name = QString::fromUtf8(kSurnames[random.Below(20)]) + QString::fromUtf8(kGiven[random.Below(24)]);
        if (random.Chance(50))
            name += QString::fromUtf8(kGiven[random.Below(24)]);
        plan.teachers.emplace_back(id, name, grade);
        return id;
    };
    // Amounts of zero or less are dropped, so no zero row is planned.
    auto assign = [&](const QString& teacher, int s, const QString& banji, int num) {
        if (num > 0)
            plan.assignments[{teacher, subjectID(s), banji}] += num;
    };

    for (int g = 1; g <= size.grades; ++g) {
        const QString grade = QString::asprintf("%03d", g);
        auto banji = [&](int k) { return grade + QString::asprintf("%02d", k + 1); };
        // One teacher for each run of classesPerTeacher classes of a subject.
        std::map<std::pair<int, int>, QString> teacherOf;  // (subject, class index) → teacher
        // Teachers are handed out in runs of per classes. With per = 3 and 8 classes, classes 0–2
        // share one teacher, 3–5 a second and 6–7 a third.
        for (int s = 0; s < SubjectCount; ++s) {
            const int per = kSubjects[s].classesPerTeacher;
            if (per <= 0)
                continue;
            QString teacher;
            for (int k = 0; k < n; ++k) {
                if (k % per == 0)
                    teacher = newTeacher(grade);
                teacherOf[{s, k}] = teacher;
            }
        }
        // The morning reading is given by the teacher of its main subject.
        auto teacher = [&](int s, int k) {
            switch (s) {
            case YuwenZaodu: s = Yuwen; break;
            case YingyuZaodu: s = Yingyu; break;
            case LishiZaodu: s = Lishi; break;
            case WuliZaodu: s = Wuli; break;
            case HuaxueZaodu: s = Huaxue; break;
            default: break;
            }
            return teacherOf[{s, k}];
        };

        // Weekly periods of the regular subjects in every class of the grade, scaled to the week
        // and then evened out so that the regular lessons fill the morning and afternoon exactly:
        // music and art share one slot in alternate weeks, everything else takes its own.
        std::array<int, SubjectCount> weekly{};
        {
            // The base values sum to 41, which is 40 slots once music and art share one: exactly
            // the reference week. So five days of 4 + 4 periods keep these values unchanged.
            const int base[] = {6, 7, 6, 4, 3, 4, 2, 2, 2, 2, 1, 1, 1};  // 语文 … 信息技术
            for (int s = Yuwen; s <= Xinxi; ++s)
                weekly[size_t(s)] = scaled(base[s], regular, 40);
            const auto slotsTaken = [&] {
                int sum = 0;
                for (int s = Yuwen; s <= Xinxi; ++s)
                    sum += weekly[size_t(s)];
                return sum - 1;  // the music/art slot
            };
            const int raise[] = {Shuxue, Yuwen, Yingyu, Wuli, Huaxue, Shengwu, Zhengzhi, Lishi, Dili};
            // Raises subjects in the order of raise, cycling through it. Worked: five days of 3 +
            // 3 periods give regular 30. Scaling gives 4, 5, 4, 3, 2, 3 and 1 for the others, 28
            // in all and 27 slots, so mathematics, Chinese and English each get one more to reach
            // 30.
            for (int i = 0; regular > 0 && slotsTaken() < regular; ++i)
                ++weekly[size_t(raise[i % 9])];
            // Lowers the largest listed subject one period at a time, the first listed on a tie.
            // Music and art are not listed because each class is assigned one period of them
            // regardless. The loop stops when nothing listed is above 0.
            while (regular > 0 && slotsTaken() > regular) {
                int largest = -1;
                for (const int s : {int(Yuwen), int(Shuxue), int(Yingyu), int(Wuli), int(Huaxue), int(Shengwu),
                                    int(Zhengzhi), int(Lishi), int(Dili), int(Tiyu), int(Xinxi)})
                    if (weekly[size_t(s)] > 0 && (largest < 0 || weekly[size_t(s)] > weekly[size_t(largest)]))
                        largest = s;
                if (largest < 0)
                    break;
                --weekly[size_t(largest)];
            }
            // With no regular slots, scaled still gave 1 for every subject, so all counts are
            // cleared.
            if (regular <= 0)
                weekly.fill(0);
        }

        // With Lishi's classesPerTeacher of 4, classes 0 and 1 have the same history teacher,
        // which the combined group below checks before creating it.
        const bool historyGroup = n >= 2 && weekly[Lishi] > 0;  // classes 1 and 2 take history together
        // The special readings need at least five early slots a week: three Chinese, one English
        // and one of their own.
        const bool historyReading = historyGroup && morning >= 5;
        // The last class has physics and chemistry in alternate weeks for one slot.
        const bool sciencePair = n >= 3 && weekly[Wuli] > 0 && weekly[Huaxue] > 0;
        const bool scienceReading = sciencePair && morning >= 5;
        for (int k = 0; k < n; ++k) {
            const QString c = banji(k);
            // sciencePair needs three classes, so the science class index n - 1 is at least 2 and
            // is never one of the two history classes.
            const bool science = sciencePair && k == n - 1;
            for (int s = Yuwen; s <= Dili; ++s)
                assign(teacher(s, k), s, c, weekly[size_t(s)]);
            assign(teacher(Xinxi, k), Xinxi, c, weekly[Xinxi]);
            if (regular > 0) {
                assign(teacher(Yinyue, k), Yinyue, c, 1);
                assign(teacher(Meishu, k), Meishu, c, 1);
                // Music and art alternate weekly in one slot; the class whose physics and
                // chemistry share a slot has them each in a slot of its own instead.
                if (!science) {
                    const QString id = QString::asprintf("%04d", nextPair++);
                    plan.pairs.emplace_back(id, c, 1);
                    plan.sides.emplace_back(id, teacher(Yinyue, k), subjectID(Yinyue), 1);
                    plan.sides.emplace_back(id, teacher(Meishu, k), subjectID(Meishu), 2);
                }
            }
            // For the science class, pairing physics and chemistry saves one slot and giving music
            // and art their own slots costs one, so its slot total equals the other classes'.
            if (science) {
                const QString id = QString::asprintf("%04d", nextPair++);
                plan.pairs.emplace_back(id, c, 1);
                plan.sides.emplace_back(id, teacher(Wuli, k), subjectID(Wuli), 1);
                plan.sides.emplace_back(id, teacher(Huaxue, k), subjectID(Huaxue), 2);
            }
            // Morning reading: Chinese three days, English the others; the classes with a reading
            // of their own (history together, physics/chemistry in alternate weeks) give up one
            // English day for it.
            if (morning > 0) {
                const bool special = (historyReading && k < 2) || (scienceReading && science);
                // Worked with morning = 5: Chinese gets 3 and English min(2, 2) = 2, while a
                // special class gets English min(1, 2) = 1 and fills the fifth slot with its own
                // reading. With morning = 4, English gets 1 and no special reading exists.
                assign(teacher(YuwenZaodu, k), YuwenZaodu, c, std::min(3, morning));
                assign(teacher(YingyuZaodu, k), YingyuZaodu, c, std::min(special ? 1 : 2, std::max(0, morning - 3)));
                // The physics and chemistry readings are assigned one period each but share one
                // slot through the pair.
                if (scienceReading && science) {
                    const QString id = QString::asprintf("%04d", nextPair++);
                    plan.pairs.emplace_back(id, c, 1);
                    plan.sides.emplace_back(id, teacher(WuliZaodu, k), subjectID(WuliZaodu), 1);
                    plan.sides.emplace_back(id, teacher(HuaxueZaodu, k), subjectID(HuaxueZaodu), 2);
                    assign(teacher(WuliZaodu, k), WuliZaodu, c, 1);
                    assign(teacher(HuaxueZaodu, k), HuaxueZaodu, c, 1);
                }
            }
            // Evening self-study is capped at four periods a week: five days of two evening
            // periods give min(4, 10) = 4.
            if (evening > 0)
                assign(teacher(Wanzixi, k), Wanzixi, c, std::min(4, evening));
        }
        // Physical education in combined pairs of classes; an odd class out has it alone.
        const int tiyu = weekly[Tiyu];
        // Classes k and k+1 form a group under class k's teacher, and both classes get tiyu
        // periods of that teacher. With 5 classes the groups are (0, 1) and (2, 3), and class 4
        // has PE alone.
        for (int k = 0; k < n && tiyu > 0; k += 2) {
            if (k + 1 < n) {
                const QString id = QString::asprintf("%04d", nextGroup++);
                const QString t = teacher(Tiyu, k);
                plan.hebanHeads.emplace_back(id, t, subjectID(Tiyu), tiyu);
                plan.hebanMembers.emplace_back(id, banji(k));
                plan.hebanMembers.emplace_back(id, banji(k + 1));
                assign(t, Tiyu, banji(k), tiyu);
                assign(t, Tiyu, banji(k + 1), tiyu);
            } else {
                assign(teacher(Tiyu, k), Tiyu, banji(k), tiyu);
            }
        }
        if (historyGroup) {
            const QString t = teacher(Lishi, 0);
            if (t == teacher(Lishi, 1)) {
                const QString id = QString::asprintf("%04d", nextGroup++);
                plan.hebanHeads.emplace_back(id, t, subjectID(Lishi), weekly[Lishi]);
                plan.hebanMembers.emplace_back(id, banji(0));
                plan.hebanMembers.emplace_back(id, banji(1));
                if (historyReading) {
                    const QString zid = QString::asprintf("%04d", nextGroup++);
                    plan.hebanHeads.emplace_back(zid, t, subjectID(LishiZaodu), 1);
                    plan.hebanMembers.emplace_back(zid, banji(0));
                    plan.hebanMembers.emplace_back(zid, banji(1));
                    assign(t, LishiZaodu, banji(0), 1);
                    assign(t, LishiZaodu, banji(1), 1);
                }
            }
        }
        // The grade's selection: every subject its classes are taught, with the periods a class
        // takes a week (the most any class of the grade takes, for the readings that differ).
        const int zixi = std::min(2, regular + morning + evening);
        plan.gradeSubjects.emplace_back(grade, subjectID(Zixi), zixi);
        // This must run after every assign of the grade. For each subject it keeps the largest
        // per-class sum, so English reading of 2 in ordinary classes and 1 in special ones gives
        // 2; subjects no class takes get no row. Class strings include the grade, so earlier
        // grades' entries never match.
        for (int s = 0; s < SubjectCount; ++s) {
            int most = 0;
            for (int k = 0; k < n; ++k) {
                int sum = 0;
                for (const auto& [key, num] : plan.assignments)
                    if (std::get<1>(key) == subjectID(s) && std::get<2>(key) == banji(k))
                        sum += num;
                most = std::max(most, sum);
            }
            if (most > 0)
                plan.gradeSubjects.emplace_back(grade, subjectID(s), most);
        }
        plan.zixiLessons += n * zixi;

        // Slot states: Chinese and mathematics preferably early, no PE first thing, no computer
        // lesson in the last afternoon period.
        for (const int d : size.days) {
            // Morning periods 1 and 2, or just 1 when mornum is 1, get tag 1 for Chinese and
            // mathematics.
            for (int kejie = 1; kejie <= std::min(2, size.mornum); ++kejie) {
                plan.subjectStates.emplace_back(grade, subjectID(Yuwen), code(d, kejie, 1), 1);
                plan.subjectStates.emplace_back(grade, subjectID(Shuxue), code(d, kejie, 1), 1);
            }
            if (size.mornum >= 1)
                plan.subjectStates.emplace_back(grade, subjectID(Tiyu), code(d, 1, 1), 3);
            // The last afternoon period gets tag 4 for Xinxi; on day 2 with four afternoon periods
            // the code is 224.
            if (size.aftnum >= 1)
                plan.subjectStates.emplace_back(grade, subjectID(Xinxi), code(d, size.aftnum, 2), 4);
        }
    }

    // Teachers' own states: a free afternoon for some, a first period they would rather not teach
    // for others.
    for (const auto& [id, name, grade] : plan.teachers) {
        (void)name;
        (void)grade;
        // With an empty days list, size.days[...] would index an empty vector, so no teacher
        // states are drawn.
        if (days == 0)
            break;
        // Chance is drawn before the period count is checked, so the sequence of draws does not
        // depend on aftnum.
        if (random.Chance(15) && size.aftnum > 0) {
            const int d = size.days[size_t(random.Below(days))];
            for (int kejie = 1; kejie <= size.aftnum; ++kejie)
                plan.teacherStates.emplace_back(id, code(d, kejie, 2), 4);
        }
        if (random.Chance(10) && size.mornum > 0)
            plan.teacherStates.emplace_back(id, code(size.days[size_t(random.Below(days))], 1, 1), 3);
    }

    // The file is created first; all rows are then written through one connection inside one
    // transaction, committed at the end.
    schema::CreateCourseFile(path, QStringLiteral("育才中学"));
    platform::db::Connection db;
    db.Open(path);
    platform::db::Transaction transaction(db);
    using platform::Variant;
    db.Execute(QStringLiteral("UPDATE SchoolInfo SET Jiancheng = ?, zaonum = ?, Mornum = ?, Aftnum = ?, "
                              "Evenum = ?, Tianshu = ?, Gradenum = ?"),
               {QStringLiteral("育才"), size.zaonum, size.mornum, size.aftnum, size.evenum, days, size.grades});
    {
        platform::db::Command day(db, QStringLiteral("INSERT INTO SchoolXingqi (Xingqi) VALUES (?)"));
        for (const int d : size.days)
            day.Execute({d});
    }
    const char* const gradeNames[] = {"高一", "高二", "高三", "初一", "初二", "初三"};
    {
        platform::db::Command gradeRow(
            db, QStringLiteral("INSERT INTO GradeInfo (ID, Quancheng, Jiancheng, Banjishu, Tianshu) VALUES (?, ?, ?, ?, ?)"));
        platform::db::Command banjiRow(db, QStringLiteral("INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES (?, ?, ?)"));
        for (int g = 1; g <= size.grades; ++g) {
            // The first six grades take names from the table, and g <= 6 keeps the index in range;
            // later grades get a numbered name.
            const QString gradeName = g <= 6 ? QString::fromUtf8(gradeNames[g - 1]) : QStringLiteral("%1年级").arg(g);
            gradeRow.Execute({QString::asprintf("%03d", g), gradeName, gradeName, n, days});
            for (int k = 1; k <= n; ++k) {
                // Class IDs use the same "%03d%02d" form as banji(k - 1) in the planning, so the
                // planned assignments refer to these rows.
                banjiRow.Execute({QString::asprintf("%03d%02d", g, k), QStringLiteral("%1(%2)班").arg(gradeName).arg(k),
                                  QStringLiteral("%1班").arg(k)});
                // result.classes must be complete before peAtOnce is computed below.
                ++result.classes;
            }
        }
    }
    {
        platform::db::Command subjectRow(
            db, QStringLiteral("INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES (?, ?, ?, ?)"));
        for (int s = 0; s < SubjectCount; ++s)
            subjectRow.Execute({subjectID(s), QString::fromUtf8(kSubjects[s].name),
                                QString::fromUtf8(kSubjects[s].shortName), kSubjects[s].type});
        platform::db::Command link(db, QStringLiteral("INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) VALUES (?, ?)"));
        link.Execute({subjectID(Yuwen), subjectID(YuwenZaodu)});
        link.Execute({subjectID(Yingyu), subjectID(YingyuZaodu)});
        link.Execute({subjectID(Lishi), subjectID(LishiZaodu)});
        link.Execute({subjectID(Wuli), subjectID(WuliZaodu)});
        link.Execute({subjectID(Huaxue), subjectID(HuaxueZaodu)});
    }
    {
        // Teacher loads: every planned period counts first, then the combined groups take back
        // their duplicates.
        std::map<QString, int> load;
        for (const auto& [key, num] : plan.assignments)
            load[std::get<0>(key)] += num;
        // A combined lesson is one period of its teacher, however many classes sit in it.
        std::map<QString, int> members;
        for (const auto& [id, c] : plan.hebanMembers) {
            (void)c;
            ++members[id];
        }
        for (const auto& [id, t, s, jieshu] : plan.hebanHeads) {
            (void)s;
            // A group of m classes with jieshu periods was assigned jieshu periods per class, so
            // subtracting (m - 1) × jieshu leaves one set. PE of 2 periods for two classes counts
            // 4 − 2 = 2.
            load[t] -= (members[id] - 1) * jieshu;
        }
        platform::db::Command teacherRow(
            db, QStringLiteral("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const auto& [id, name, grade] : plan.teachers)
            teacherRow.Execute({id, name, name, load[id], QString(), grade});
        result.teachers = int(plan.teachers.size());
        platform::db::Command assignment(
            db, QStringLiteral("INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES (?, ?, ?, ?)"));
        for (const auto& [key, num] : plan.assignments) {
            if (num <= 0)
                continue;
            assignment.Execute({std::get<0>(key), std::get<1>(key), std::get<2>(key), num});
            ++result.assignments;
            // wantedLessons counts every class's periods, including each class of a combined
            // group.
            result.wantedLessons += num;
        }
    }
    {
        platform::db::Command head(db, QStringLiteral("INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) VALUES (?, ?, ?, ?)"));
        for (const auto& [id, t, s, jieshu] : plan.hebanHeads)
            head.Execute({id, t, s, jieshu});
        platform::db::Command member(db, QStringLiteral("INSERT INTO HebankeB (ID, BanjiID) VALUES (?, ?)"));
        for (const auto& [id, c] : plan.hebanMembers)
            member.Execute({id, c});
        result.combinedGroups = int(plan.hebanHeads.size());
        platform::db::Command pair(db, QStringLiteral("INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES (?, ?, ?)"));
        for (const auto& [id, c, jieshu] : plan.pairs)
            pair.Execute({id, c, jieshu});
        platform::db::Command side(db, QStringLiteral("INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES (?, ?, ?, ?)"));
        for (const auto& [id, t, s, ds] : plan.sides)
            side.Execute({id, t, s, ds});
        result.pairs = int(plan.pairs.size());
    }
    {
        platform::db::Command gs(db, QStringLiteral("INSERT INTO GradeSubject (GradeID, SubjectID, Num) VALUES (?, ?, ?)"));
        for (const auto& [grade, s, num] : plan.gradeSubjects)
            gs.Execute({grade, s, num});
        // Self-study has no TeacherSubject rows, so its periods are added here from the plan.
        result.wantedLessons += plan.zixiLessons;
        platform::db::Command subjectState(
            db, QStringLiteral("INSERT INTO SubjectResTimeslice (GradeID, SubjectID, Timeslice, Tag) VALUES (?, ?, ?, ?)"));
        for (const auto& [grade, s, c, tag] : plan.subjectStates)
            subjectState.Execute({grade, s, c, tag});
        platform::db::Command teacherState(
            db, QStringLiteral("INSERT INTO TeacherResTimeslice (TeacherID, Timeslice, Tag) VALUES (?, ?, ?)"));
        for (const auto& [t, c, tag] : plan.teacherStates)
            teacherState.Execute({t, c, tag});
    }
    {
        // Maxima: at most two periods a day of the three main subjects, PE for at most a third of
        // the school at once, and a few teachers who teach at most four periods a day.
        platform::db::Command subjectMost(
            db, QStringLiteral("INSERT INTO SubjectResMost (GradeID, SubjectID, Xingqi, MorMostNum, AftMostNum, "
                               "EveMostNum, MorLeastNum, AftLeastNum, EveLeastNum, Tongshi, QuantianMost) "
                               "VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, ?, ?)"));
        // PE may run in at most a third of all classes at once, but the limit is never below 4: 48
        // classes give 16 and 9 classes give 4.
        const int peAtOnce = std::max(4, result.classes / 3);
        for (int g = 1; g <= size.grades; ++g) {
            const QString grade = QString::asprintf("%03d", g);
            for (const int d : size.days) {
                // The main subjects get Tongshi 0 and QuantianMost 2 on each day, and PE gets
                // Tongshi peAtOnce and QuantianMost 0; the six zero columns are fixed in the
                // statement.
                for (const int s : {int(Yuwen), int(Shuxue), int(Yingyu)})
                    subjectMost.Execute({grade, subjectID(s), d, 0, 2});
                subjectMost.Execute({grade, subjectID(Tiyu), d, peAtOnce, 0});
            }
        }
        platform::db::Command teacherMost(
            db, QStringLiteral("INSERT INTO TeacherResMost (TeacherID, Xingqi, MorMostNum, AftMostNum, EveMostNum, "
                               "MorLeastNum, AftLeastNum, EveLeastNum, Tongshi, QuantianMost) "
                               "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, ?)"));
        for (const auto& [id, name, grade] : plan.teachers) {
            (void)name;
            (void)grade;
            // These draws come after the teacher-state draws, so they also depend on every earlier
            // draw. A chosen teacher gets QuantianMost 4 on every school day.
            if (!random.Chance(10))
                continue;
            for (const int d : size.days)
                teacherMost.Execute({id, d, 4});
        }
    }
    transaction.Commit();
    return result;
}

}  // namespace school_generator
