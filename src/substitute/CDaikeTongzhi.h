#pragma once

#include "data/EntityIndex.h"
#include "data/Records.h"

#include <QSize>

#include <functional>
#include <optional>
#include <vector>

// A substitution notice: the printable rectangle of its page and its text as one run per
// character, each with its own font and, once laid out, its place on the page.
class CDaikeTongzhi {
public:
    int Add(const tagDAIKETONGZHIWENDANG& run);
    tagDAIKETONGZHIWENDANG GetAt(int i) const;
    // Overwrites run i; an index outside the runs throws std::invalid_argument.
    void SetAt(int i, const tagDAIKETONGZHIWENDANG& run);
    int GetSize() const { return int(runs.size()); }
    // Every run's text joined, a line break as "\r\n": what is copied to the clipboard.
    QString PlainText() const;

    RECT rcPage{};
    std::vector<tagDAIKETONGZHIWENDANG> runs;
};

// The free text blocks of the notice page and the rectangle of its last layout.
struct DAIKETONGZHILAYOUT {
    TEXTBLOCK blocks[5];
    RECT rcPage{};
};

namespace substitute {

// The four fonts of a notice: title, fixed wording, filled-in values, lesson lines.
struct NoticeFonts {
    LOGFONTW title, text, field, lesson;
};

// The preview composes in one wording, the print commands in a slightly different one.
enum class NoticeWording { Preview, Print };

struct NoticeSources {
    const CInfoIndex* qingjia = nullptr;
    QString schoolShortName;
    COleDateTime today;
    NoticeFonts fonts;
};

// Appends one run per character of `piece`, each with `font`.
void AppendPiece(CDaikeTongzhi& doc, const QString& piece, const LOGFONTW& font);
// "%d年%d月%d日"; -1 for each part of a date that cannot be split.
QString NoticeDate(const COleDateTime& date);

// The notice of one record, closing pieces included.
void ComposeSingle(CDaikeTongzhi& doc, const tagDAIKE& record, const NoticeSources& src, NoticeWording wording);
// The merged notice of several records; false (and the document as it was) when a record
// differs from the first in substitute, absent teacher, leave nature or reason.
bool ComposeMerged(CDaikeTongzhi& doc, const std::vector<tagDAIKE>& records, const NoticeSources& src,
                   NoticeWording wording);
inline const char16_t* kMergeMismatch = u"合并打印时代课教师、被代课教师、代课性质与请假原因必须相同!";

// Width and height of a text in a font (its width forced to 0 by the caller).
using RunMeasure = std::function<QSize(const LOGFONTW& font, const QString& text)>;
// Places every run: the title centred on the first line, the body wrapped at the right edge,
// the last two lines flush right.
void LayoutTongzhi(const RunMeasure& measure, CDaikeTongzhi& doc, const RECT& rect);

}  // namespace substitute

namespace substitute {
// Sets the five block rectangles of the page layout inside `rect`.
void MeasureBlocks(DAIKETONGZHILAYOUT& layout, const RunMeasure& measure, const RECT& rect, double sx, double sy);
}  // namespace substitute
