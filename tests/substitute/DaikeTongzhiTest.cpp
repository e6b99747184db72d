/*
 * Tests CDaikeTongzhi, a list of text runs that a substitute notice is built from. ComposeSingle
 * and ComposeMerged fill it from duty records and NoticeSources, PlainText flattens it, and
 * LayoutTongzhi gives each run its x and y. Sources supplies the leave-nature index, the school
 * name, today's date and the fonts. text() joins the runs so that whole notices can be compared as
 * one string. fixedMeasure makes every width predictable, so the expected positions can be worked
 * out by hand.
 */
#include "SubstituteFixture.h"

#include "substitute/CDaikeTongzhi.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace substitute;
using namespace substitute_test;

namespace {

// Sets only the height and the underline, the two font fields these tests check.
LOGFONTW font(int height, bool underline = false) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfUnderline = underline ? 1 : 0;
    return f;
}

// The index holds one nature, code "01" named 公假, so any other code finds no name. The third font
// is the underlined one that fields such as the substitute's name are set in.
struct Sources {
    CInfoIndex qingjia;
    NoticeSources src;
    Sources() {
        qingjia.Insert(tagINFO{S("01"), S("公假"), S("公")});
        src.qingjia = &qingjia;
        src.schoolShortName = S("一中");
        src.today = Day(2024, 3, 6);
        src.fonts = {font(30), font(24), font(22, true), font(25)};
    }
};

// Concatenates the run texts in order; an empty document gives an empty string.
QString text(const CDaikeTongzhi& doc) {
    QString out;
    for (const auto& r : doc.runs)
        out += r.text;
    return out;
}

// Every character 10 pixels wide and as high as its font.
QSize fixedMeasure(const LOGFONTW& f, const QString& t) { return QSize(10 * int(t.size()), f.lfHeight); }

}  // namespace

// Add returns the new run's index. GetAt on an index outside the list returns an empty run rather
// than throwing, while SetAt at index 2, equal to the size, throws.
TEST(DaikeTongzhi, RunsAreCopiedOutAndAnIndexOutsideIsRefused) {
    CDaikeTongzhi doc;
    tagDAIKETONGZHIWENDANG run;
    run.text = S("甲");
    EXPECT_EQ(doc.Add(run), 0);
    EXPECT_EQ(doc.Add(run), 1);
    EXPECT_TRUE(doc.GetAt(5).text.isEmpty());
    EXPECT_TRUE(doc.GetAt(-1).text.isEmpty());
    EXPECT_THROW(doc.SetAt(2, run), std::invalid_argument);
    run.x = 7;
    doc.SetAt(1, run);
    EXPECT_EQ(doc.GetAt(1).x, 7);
}

// Slot code 112 reads as day 1, tens digit 1 for 上午, and units digit 2 for the period, which gives
// 星期一上午第2节.
TEST(DaikeTongzhi, SingleNoticeInBothWordings) {
    Sources s;
    tagDAIKE r = Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会");
    CDaikeTongzhi preview, print;
    ComposeSingle(preview, r, s.src, NoticeWording::Preview);
    ComposeSingle(print, r, s.src, NoticeWording::Print);
    EXPECT_EQ(text(preview), S("代课通知\n李四 老师\n    因 张三 老师 开会。请你代上以下课程： 1班 星期一上午第2节 语文 。日期: "
                                "2024年3月4日 ，共计: 1 节，请假性质: 公假 。\n\n\n一中教导处\n2024年3月6日"));
    EXPECT_EQ(text(print), S("代课通知\n李四 老师\n    因 张三 老师 开会 。请你代上以下课程： 1班 星期一上午第2节 语文。 日期: "
                              "2024年3月4日 ，共计: 1 节，请假性质: 公假 。\n\n\n一中教导处\n2024年3月6日"));
    // The substitute's two characters are two runs in the field font, right after the title.
    EXPECT_EQ(preview.runs[5].text, S("李"));
    // Runs 0 to 3 are the title characters and run 4 is its break, so each character is its own
    // run and 李 lands at index 5.
    EXPECT_EQ(preview.runs[5].font.lfUnderline, 1);
    EXPECT_EQ(preview.runs[6].text, S("四"));
    EXPECT_EQ(preview.runs[7].text, S(" "));
    EXPECT_EQ(preview.runs[7].font.lfUnderline, 0);
    EXPECT_EQ(preview.runs[0].font.lfHeight, 30);
}

TEST(DaikeTongzhi, EmptyPiecesAddNothing) {
    Sources s;
    s.src.schoolShortName.clear();
    // Nature code "77" is missing from the index and the reason is empty, so both add nothing. The
    // invalid date prints as -1 for each part, and the cleared school name leaves only 教导处.
    tagDAIKE r = Record("张三", "李四", 112, Day(2024, 3, 4), "77", "");
    r.Riqi.SetStatus(COleDateTime::invalid);
    CDaikeTongzhi doc;
    ComposeSingle(doc, r, s.src, NoticeWording::Preview);
    const QString t = text(doc);
    EXPECT_TRUE(t.contains(S("张三 老师 。请你代上以下课程： ")));
    EXPECT_TRUE(t.contains(S("日期: -1年-1月-1日")));
    EXPECT_TRUE(t.contains(S("请假性质:  。\n")));
    EXPECT_TRUE(t.contains(S("\n\n\n教导处\n")));
}

TEST(DaikeTongzhi, MergedNoticeListsEveryLessonAndRefusesDifferentRecords) {
    Sources s;
    const std::vector<tagDAIKE> three{Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"),
                                      Record("张三", "李四", 213, Day(2024, 3, 5), "01", "开会"),
                                      Record("张三", "李四", 311, Day(2024, 3, 6), "01", "开会")};
    CDaikeTongzhi doc;
    ASSERT_TRUE(ComposeMerged(doc, three, s.src, NoticeWording::Preview));
    EXPECT_EQ(text(doc), S("代课通知\n李四 老师\n      因 张三 老师 开会，请假性质: 公假 ，请你代上以下课程：\n"
                            "      1班    星期一上午第2节    语文    2024年3月4日\n"
                            "      1班    星期二上午第3节    语文    2024年3月5日\n"
                            "      1班    星期三上午第1节    语文    2024年3月6日\n"
                            "共计:3节。\n\n\n一中教导处\n2024年3月6日"));
    CDaikeTongzhi printed;
    ASSERT_TRUE(ComposeMerged(printed, three, s.src, NoticeWording::Print));
    EXPECT_TRUE(text(printed).startsWith(S("代课通知\n李四 老师\n    因 张三 老师 开会 ，请假性质: 公假 ，请你代上以下课程：\n")));
    EXPECT_TRUE(text(printed).contains(S("共计: 3 节。\n")));

    struct Case {
        tagDAIKE second;
    } cases[] = {{Record("张三", "李四", 213, Day(2024, 3, 5), "01", "开会 ")},
                 {Record("张三", "李四", 213, Day(2024, 3, 5), "02", "开会")},
                 {Record("张三a", "李四", 213, Day(2024, 3, 5), "01", "开会")},
                 {Record("张三", "李四A", 213, Day(2024, 3, 5), "01", "开会")}};
    for (const Case& c : cases) {
        // The merge works on a copy each time, and the check after it shows that a refused merge
        // leaves the runs unchanged.
        CDaikeTongzhi kept = doc;
        EXPECT_FALSE(ComposeMerged(kept, {three[0], c.second}, s.src, NoticeWording::Preview));
        EXPECT_EQ(text(kept), text(doc));
    }
}

TEST(DaikeTongzhi, PlainTextTurnsLineBreaksIntoPairs) {
    CDaikeTongzhi doc;
    AppendPiece(doc, S("代课\n通知\r"), font(20));
    // Both "\n" and a lone "\r" become "\r\n". An empty document gives a null QString.
    EXPECT_EQ(doc.PlainText(), S("代课\r\n通知\r\n"));
    EXPECT_EQ(CDaikeTongzhi().PlainText(), QString());
}

TEST(DaikeTongzhi, LayoutCentresTheTitleWrapsTheBodyAndPushesTheLastTwoLinesRight) {
    CDaikeTongzhi doc;
    AppendPiece(doc, S("标题\n"), font(30));
    AppendPiece(doc, S("abcdefgh\n"), font(20));  // wraps after 6 characters in 60 pixels
    AppendPiece(doc, S("签名\n日期"), font(20));
    // The title is 2 × 10 = 20 wide, centred in 60, so it starts at 20. The body starts at y 30,
    // below the 30-high title. Characters a to f fill x 0 to 50, and g wraps to y 30 + 20 = 50. 签名
    // ends at 60 − 30 = 30, so it starts at x 10.
    LayoutTongzhi(fixedMeasure, doc, RECT{0, 0, 60, 1000});
    // Title: 20 wide, centred in 60.
    EXPECT_EQ(doc.runs[0].x, 20);
    EXPECT_EQ(doc.runs[1].x, 30);
    EXPECT_EQ(doc.runs[0].y, 0);
    EXPECT_EQ(doc.runs[2].x, 0);  // the title's break is not placed
    // Body starts below the title.
    EXPECT_EQ(doc.runs[3].y, 30);
    EXPECT_EQ(doc.runs[3].x, 0);
    EXPECT_EQ(doc.runs[8].x, 50);
    EXPECT_EQ(doc.runs[9].x, 0);  // "g" wraps
    EXPECT_EQ(doc.runs[9].y, 50);
    // The last two lines flush right at 60 - 30.
    const int last = doc.GetSize() - 1;
    EXPECT_EQ(doc.runs[last].x, 20);
    EXPECT_EQ(doc.runs[last - 1].x, 10);
    EXPECT_EQ(doc.runs[last - 3].x, 20);  // 名
    EXPECT_EQ(doc.runs[last - 4].x, 10);  // 签
    EXPECT_EQ(doc.runs[last].y, doc.runs[last - 3].y + 20);
}

TEST(DaikeTongzhi, LayoutWithoutBreaksAndWithAWideTitle) {
    CDaikeTongzhi flat;
    AppendPiece(flat, S("abc"), font(20));
    // A text with no breaks is both the title and the last line. It is centred first, then pushed
    // right so that it ends at 100 − 30 = 70, which gives 40, 50 and 60.
    LayoutTongzhi(fixedMeasure, flat, RECT{0, 0, 100, 100});
    // Centred first, then all of it flush right.
    EXPECT_EQ(flat.runs[2].x, 60);
    EXPECT_EQ(flat.runs[0].x, 40);

    CDaikeTongzhi wide;
    AppendPiece(wide, S("0123456789\nxy\n"), font(20));
    LayoutTongzhi(fixedMeasure, wide, RECT{10, 0, 60, 100});
    // The 100-wide title in a 50-wide rectangle starts at 10 − 25 = −15, left of the rectangle.
    EXPECT_EQ(wide.runs[0].x, 10 + (50 - 100) / 2);
    // Ending with a break: only the line before it is pushed right.
    EXPECT_EQ(wide.runs[12].x, 60 - 30 - 10);
    EXPECT_EQ(wide.runs[11].x, 60 - 30 - 20);
}
