/*
 * Builds the text of a substitution notice as a list of one-character runs and works out where
 * each run goes on the page. ComposeSingle and ComposeMerged clear a CDaikeTongzhi and fill it
 * through AppendPiece in three parts: a title line that ends in a line break, the body, and a
 * closing of the school's short name with 教导处 followed by a date. LayoutTongzhi then gives each
 * run a position and size through a caller-supplied measuring function, and it relies on that
 * shape. The text before the first break is the centred title, and the last two lines are pushed
 * to the right edge. MeasureBlocks, separately, stacks the five free text blocks of a page layout
 * from top to bottom.
 */
#include "substitute/CDaikeTongzhi.h"

#include <algorithm>
#include <stdexcept>

// Returns the new run's index, which is always the last one.
int CDaikeTongzhi::Add(const tagDAIKETONGZHIWENDANG& run) {
    runs.push_back(run);
    return int(runs.size()) - 1;
}

tagDAIKETONGZHIWENDANG CDaikeTongzhi::GetAt(int i) const {
    // An index outside the runs gives back a default-constructed run rather than throwing, unlike
    // SetAt.
    return i >= 0 && i < int(runs.size()) ? runs[i] : tagDAIKETONGZHIWENDANG{};
}

void CDaikeTongzhi::SetAt(int i, const tagDAIKETONGZHIWENDANG& run) {
    if (i < 0 || i >= int(runs.size()))
        throw std::invalid_argument("notice run index out of range");
    runs[i] = run;
}

QString CDaikeTongzhi::PlainText() const {
    QString out;
    for (const auto& run : runs)
        out += run.text == QLatin1String("\n") || run.text == QLatin1String("\r") ? QStringLiteral("\r\n") : run.text;
    return out;
}

namespace substitute {

void AppendPiece(CDaikeTongzhi& doc, const QString& piece, const LOGFONTW& font) {
    // Iterates over QChar, that is over UTF-16 code units. Each one becomes its own run so that
    // layout can measure, place and wrap the text character by character.
    for (const QChar ch : piece) {
        tagDAIKETONGZHIWENDANG run;
        run.text = QString(ch);
        run.font = font;
        doc.Add(run);
    }
}

QString NoticeDate(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid)
        return QStringLiteral("-1年-1月-1日");
    return QString::asprintf("%d年%d月%d日", date.GetYear(), date.GetMonth(), date.GetDay());
}

namespace {

QString natureOf(const NoticeSources& src, const QString& id) {
    // Without an index of leave natures, the nature comes out as empty text; otherwise it is the
    // full name of the entry with that ID.
    return src.qingjia ? src.qingjia->GetByID(id).Quancheng : QString();
}

void closing(CDaikeTongzhi& doc, const NoticeSources& src) {
    // The blank line, the signature line and the date (which has no trailing break) make up the
    // last two lines, which LayoutTongzhi sets flush right.
    AppendPiece(doc, QStringLiteral("\n\n") + src.schoolShortName + QStringLiteral("教导处\n"), src.fonts.text);
    AppendPiece(doc, NoticeDate(src.today), src.fonts.text);
}

}  // namespace

void ComposeSingle(CDaikeTongzhi& doc, const tagDAIKE& r, const NoticeSources& src, NoticeWording wording) {
    const NoticeFonts& f = src.fonts;
    const bool print = wording == NoticeWording::Print;
    // The runs are cleared first, so whatever the caller's copy held is replaced while its rcPage
    // stays.
    doc.runs.clear();
    // The title ends at the document's first break, and LayoutTongzhi centres everything before
    // it.
    AppendPiece(doc, QStringLiteral("代课通知\n"), f.title);
    AppendPiece(doc, r.MTeacher, f.field);
    AppendPiece(doc, QStringLiteral(" 老师\n    因 "), f.text);
    AppendPiece(doc, r.YTeacher, f.field);
    AppendPiece(doc, QStringLiteral(" 老师 "), f.text);
    AppendPiece(doc, r.Yuanyin, f.field);
    // The print and preview wordings differ only in blanks and in where the full stops fall around
    // the lesson.
    AppendPiece(doc, print ? QStringLiteral(" 。请你代上以下课程： ") : QStringLiteral("。请你代上以下课程： "), f.text);
    AppendPiece(doc,
                r.Banji + QLatin1Char(' ') + TimesliceText(r.Timeslice) + QLatin1Char(' ') + r.Subject +
                    (print ? QStringLiteral("。") : QString()),
                f.field);
    AppendPiece(doc, print ? QStringLiteral(" 日期: ") : QStringLiteral(" 。日期: "), f.text);
    AppendPiece(doc, NoticeDate(r.Riqi), f.field);
    AppendPiece(doc, QStringLiteral(" ，共计: "), f.text);
    // A single notice always counts one lesson.
    AppendPiece(doc, QStringLiteral("1"), f.field);
    AppendPiece(doc, QStringLiteral(" 节，"), f.text);
    AppendPiece(doc, QStringLiteral("请假性质: "), f.text);
    AppendPiece(doc, natureOf(src, r.Xingzhi), f.field);
    AppendPiece(doc, QStringLiteral(" 。\n"), f.text);
    closing(doc, src);
}

bool ComposeMerged(CDaikeTongzhi& doc, const std::vector<tagDAIKE>& records, const NoticeSources& src,
                   NoticeWording wording) {
    // An empty list composes nothing and leaves the document untouched.
    if (records.empty())
        return false;
    const tagDAIKE& F = records.front();
    // This check runs before the runs are cleared, so a refusal leaves the caller's document as it
    // was. Since every record is compared with the first, all records must match one another.
    for (const tagDAIKE& r : records)
        if (r.MTeacher != F.MTeacher || r.YTeacher != F.YTeacher || r.Xingzhi != F.Xingzhi || r.Yuanyin != F.Yuanyin)
            return false;
    const NoticeFonts& f = src.fonts;
    const bool print = wording == NoticeWording::Print;
    doc.runs.clear();
    AppendPiece(doc, QStringLiteral("代课通知\n"), f.title);
    AppendPiece(doc, F.MTeacher, f.field);
    AppendPiece(doc, print ? QStringLiteral(" 老师\n    因 ") : QStringLiteral(" 老师\n      因 "), f.text);
    AppendPiece(doc, F.YTeacher, f.field);
    AppendPiece(doc, QStringLiteral(" 老师 "), f.text);
    AppendPiece(doc, F.Yuanyin, f.field);
    AppendPiece(doc, print ? QStringLiteral(" ，请假性质: ") : QStringLiteral("，请假性质: "), f.text);
    AppendPiece(doc, natureOf(src, F.Xingzhi), f.field);
    AppendPiece(doc, QStringLiteral(" ，请你代上以下课程：\n"), f.text);
    const QString four = QStringLiteral("    ");
    // Writes one line per record in the lesson font, indented six blanks, with four blanks between
    // class, slot, subject and date.
    for (const tagDAIKE& r : records)
        AppendPiece(doc,
                    QStringLiteral("      ") + r.Banji + four + TimesliceText(r.Timeslice) + four + r.Subject + four +
                        NoticeDate(r.Riqi) + QLatin1Char('\n'),
                    f.lesson);
    AppendPiece(doc, print ? QStringLiteral("共计: ") : QStringLiteral("共计:"), f.text);
    // The count is the number of records, one lesson each; for example, three records give 共计: 3
    // 节.
    AppendPiece(doc, QString::asprintf("%d", int(records.size())), f.field);
    AppendPiece(doc, print ? QStringLiteral(" 节。\n") : QStringLiteral("节。\n"), f.text);
    closing(doc, src);
    return true;
}

namespace {
bool isBreak(const tagDAIKETONGZHIWENDANG& run) {
    return run.text == QLatin1String("\r") || run.text == QLatin1String("\n");
}
QSize measureRun(const RunMeasure& measure, const tagDAIKETONGZHIWENDANG& run) {
    LOGFONTW font = run.font;
    font.lfWidth = 0;
    return measure(font, run.text);
}
}  // namespace

// Expects runs of one character each, as AppendPiece makes them, because a break is found by
// comparing a whole run with "\r" or "\n".
void LayoutTongzhi(const RunMeasure& measure, CDaikeTongzhi& doc, const RECT& R) {
    const int n = doc.GetSize();
    if (n == 0)
        return;
    int firstBreak = -1;
    // Only the first break matters here; if there is none, every run counts as title.
    for (int i = 0; i < n && firstBreak < 0; ++i)
        if (isBreak(doc.runs[i]))
            firstBreak = i;
    // 1. The title's width, measured whole in the font of its last run.
    const int titleEnd = firstBreak < 0 ? n : firstBreak;
    QString title;
    for (int i = 0; i < titleEnd; ++i)
        title += doc.runs[i].text;
    int T = 0;
    if (titleEnd > 0) {
        LOGFONTW font = doc.runs[titleEnd - 1].font;
        font.lfWidth = 0;
        // The title is measured as one string rather than summed run by run, and that single width
        // is what the centring uses.
        T = measure(font, title).width();
    }
    // 2. The title line, centred.
    int x = R.left + (R.right - R.left - T) / 2;
    int y = R.top;
    int h = 0;
    // Example: with R from 0 to 800 and a title 200 wide, the first run starts at x 300. Each run
    // then starts where the previous one ended, and h becomes the tallest run, which is the height
    // of the title line.
    for (int i = 0; i < titleEnd; ++i) {
        auto run = doc.runs[i];
        const QSize size = measureRun(measure, run);
        run.x = x;
        run.y = y;
        run.cx = size.width();
        run.cy = size.height();
        doc.SetAt(i, run);
        h = std::max(h, run.cy);
        x += run.cx;
    }
    // The break run at firstBreak is never given a position itself; the body starts just after it,
    // one title-line height lower.
    if (firstBreak >= 0) {
        y += h;
        // 3. The body, wrapped at the right edge.
        x = R.left;
        h = 0;
        for (int i = firstBreak + 1; i < n; ++i) {
            auto run = doc.runs[i];
            const QSize size = measureRun(measure, run);
            run.cx = size.width();
            run.cy = size.height();
            // h is raised before the wrap test. A run that would cross R.right starts a new line
            // at R.left, lowered by the tallest height seen so far on the line, this run's
            // included.
            h = std::max(h, run.cy);
            if (x + run.cx > R.right) {
                y += h;
                x = R.left;
                h = 0;
            }
            // A break run moves down to the next line before it is placed, so it sits at the start
            // of the new line and its own width advances x.
            if (isBreak(run)) {
                y += h;
                x = R.left;
                h = 0;
            }
            run.x = x;
            run.y = y;
            doc.SetAt(i, run);
            x += run.cx;
        }
    }
    // 4 and 5. The last two lines flush right, 30 pixels from the edge.
    int i = n - 1;
    for (int line = 0; line < 2; ++line) {
        x = R.right - 30;
        for (; i >= 0 && !isBreak(doc.runs[i]); --i) {
            auto run = doc.runs[i];
            x -= measureRun(measure, run).width();
            run.x = x;
            doc.SetAt(i, run);
        }
        // If the walk runs out of runs, i drops below zero and the second line places nothing.
        --i;  // past the break run
    }
}

}  // namespace substitute

namespace substitute {

// Block fonts are scaled by sx and sy; for example, a height of 24 with sy 6.25 becomes 150. Each
// block spans the whole width of R, and place() moves top down to the block's bottom.
void MeasureBlocks(DAIKETONGZHILAYOUT& layout, const RunMeasure& measure, const RECT& R, double sx, double sy) {
    auto extent = [&](const TEXTBLOCK& b, const QString& text) {
        LOGFONTW f;
        f.lfHeight = int(b.font.lfHeight * sy);
        f.lfWidth = int(b.font.lfWidth * sx);
        f.lfWeight = 400;
        f.lfCharSet = 1;
        f.lfFaceName = b.font.lfFaceName;
        return measure(f, text);
    };
    int top = R.top;
    int lastCy = 0;
    auto place = [&](TEXTBLOCK& b, int from, int height) {
        b.rect = RECT{R.left, from, R.right, from + height};
        top = from + height;
    };
    // 1. One line.
    {
        TEXTBLOCK& b = layout.blocks[0];
        // An empty block takes no height and leaves lastCy as it was.
        const int cy = b.text.isEmpty() ? 0 : extent(b, b.text).height();
        if (!b.text.isEmpty())
            lastCy = cy;
        place(b, top, cy);
    }
    // 2. A gap of its own height, then one line.
    {
        TEXTBLOCK& b = layout.blocks[1];
        if (b.text.isEmpty()) {
            place(b, top, 0);
        } else {
            const int cy = extent(b, b.text).height();
            lastCy = cy;
            // Placed one line below top, which leaves a gap as tall as its own line.
            place(b, top + cy, cy);
        }
    }
    // 3. A paragraph of as many lines as its width needs.
    {
        TEXTBLOCK& b = layout.blocks[2];
        if (b.text.isEmpty()) {
            place(b, top, 0);
        } else {
            const QSize size = extent(b, b.text);
            const int width = R.right - R.left;
            // The line count is the text width divided by the block width, plus one: a width of
            // 1500 over 600 gives 3 lines of the measured height. With no width, the block gets
            // one line per character.
            const int lines = width > 0 ? size.width() / width + 1 : int(b.text.size());
            lastCy = size.height();
            place(b, top, int(double(size.height()) * lines));
        }
        // A blank line follows the paragraph, as tall as the last line measured, whether that was
        // this block or, if this one is empty, an earlier one (or 0 if none was).
        top += lastCy;
    }
    // 4 and 5. One line each.
    {
        TEXTBLOCK& b = layout.blocks[3];
        // This block is measured with a trailing blank added.
        place(b, top, b.text.isEmpty() ? 0 : extent(b, b.text + QLatin1Char(' ')).height());
    }
    {
        TEXTBLOCK& b = layout.blocks[4];
        place(b, top, b.text.isEmpty() ? 0 : extent(b, b.text).height());
    }
}

}  // namespace substitute
