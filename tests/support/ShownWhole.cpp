/*
 * Finds texts that a window's controls cannot show whole. For each visible combo, item view and
 * header, it measures the text in its drawing font and compares that with the width the style
 * leaves. Each shortfall is reported as "name: text (needs N px, has M px)". CutTextsWhileChoosing
 * repeats the check after every choice in list widgets and combos, so texts that appear only after
 * a choice are measured too. ExpectNamesShowWhole runs each dialog over a fresh long-named course
 * with message boxes recorded.
 */
#include "support/ShownWhole.h"

#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include "platform/db/Connection.h"
#include "platform/gdi/TextFitBounds.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTableView>
#include <QTreeView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QWidget>

#include <gtest/gtest.h>

namespace test_support {
namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// Example: a combo named grade whose text needs 70 px in 60 gives "grade: <text> (needs 70 px, has
// 60 px)".
QString cut(const QWidget* control, const QString& text, int needs, int has) {
    return QStringLiteral("%1: %2 (needs %3 px, has %4 px)")
        .arg(control->objectName(), text)
        .arg(needs)
        .arg(has);
}

// The control a view belongs to: the combo of a dropped list, else the view itself.
const QWidget* owner(const QAbstractItemView* view) {
    // A dropped list's view sits under the combo in the parent chain, so walking up from it
    // reaches the combo. CutTexts uses this to skip popup views, which checkCombo measures with
    // the popup open.
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (qobject_cast<const QComboBox*>(w))
            return w;
    return view;
}

// Reaches the view's own item option and the delegate's (the ones an entry is painted with).
struct ViewAccess : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
    using QAbstractItemView::isIndexHidden;
};
// A member pointer taken through these helpers has the base class as its class type, so it can be
// applied to any view or delegate.
struct DelegateAccess : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// The room the style leaves an entry's text in its cell (the text rectangle less the margins the
// text is drawn inside), and the font the entry is drawn with.
int textRoom(const QAbstractItemView* view, const QModelIndex& index, QRect cell, QFont* font) {
    QStyleOptionViewItem option;
    (view->*(&ViewAccess::initViewItemOption))(&option);
    option.rect = cell;
    // A styled delegate fills the option as it would for painting. For any other delegate, the
    // option is built from the display text and font role alone.
    if (auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index))) {
        (delegate->*(&DelegateAccess::initStyleOption))(&option, index);
    } else {
        option.index = index;
        option.text = index.data(Qt::DisplayRole).toString();
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (const QVariant f = index.data(Qt::FontRole); f.isValid())
            option.font = f.value<QFont>();
    }
    *font = option.font;
    const QStyle* style = view->style();
    // One pixel more than the focus-frame margin comes off each side. Example: a 100 px text
    // rectangle with a 2 px metric leaves 100 − 2 × 3 = 94 px.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, view).width() - 2 * margin;
}

void checkModelRows(QAbstractItemView* view, const QModelIndex& parent, QStringList& out) {
    const QAbstractItemModel* model = view->model();
    const bool list = qobject_cast<QListView*>(view) != nullptr;
    const auto* tree = qobject_cast<QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            if ((view->*(&ViewAccess::isIndexHidden))(model->index(row, column, parent)))
                continue;
            const QModelIndex index = model->index(row, column, parent);
            const QString text = index.data(Qt::DisplayRole).toString();
            QRect cell = view->visualRect(index);
            // Empty texts and cells with no width are skipped. A cell that is only scrolled out of
            // view still has its width and is measured.
            if (text.isEmpty() || cell.width() <= 0)
                continue;
            // A list's entries are read without scrolling sideways.
            if (list)
                cell.setRight(std::min(cell.right(), view->viewport()->width() - 1));
            QFont font;
            const int room = textRoom(view, index, cell, &font);
            // The needed width uses the entry's own font, which can differ from the view's.
            const int needs = QFontMetrics(font).horizontalAdvance(text);
            if (needs > room)
                out << cut(owner(view), text, needs, room);
        }
        // Only a tree's children are visited, through column 0 of each row, recursing to any
        // depth.
        if (tree && model->hasChildren(model->index(row, 0, parent)))
            checkModelRows(view, model->index(row, 0, parent), out);
    }
}

void checkHeader(const QHeaderView* header, QStringList& out) {
    if (!header || header->isHidden() || !header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        // Each section is measured on its own, in a rectangle at the origin sized to the section
        // and the header's height.
        option.rect = QRect(0, 0, header->sectionSize(section), header->height());
        option.section = section;
        option.text = text;
        option.orientation = header->orientation();
        const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
        const int needs = header->fontMetrics().horizontalAdvance(text);
        // A cut in a header is named after the widget that holds the header.
        if (needs > room)
            out << cut(header->parentWidget(), text, needs, room);
    }
}

void checkCombo(QComboBox* combo, QStringList& out) {
    // The closed field shows the current text: an editable combo in its edit, else in the label
    // the style draws one pixel inside the edit field.
    const QString text = combo->currentText();
    int room = 0;
    int needs = 0;
    if (const QLineEdit* edit = combo->lineEdit()) {
        const QMargins margins = edit->textMargins();
        // An editable combo's room is the edit's width less two pixels a side and the edit's own
        // text margins.
        room = edit->width() - 2 * 2 - margins.left() - margins.right();
        needs = edit->fontMetrics().horizontalAdvance(text);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
        needs = combo->fontMetrics().horizontalAdvance(text);
    }
    if (needs > room)
        out << cut(combo, text, needs, room);
    // The dropped list, as the combo lays it out when the user opens it.
    if (combo->count() == 0)
        return;
    combo->showPopup();
    checkModelRows(combo->view(), combo->view()->rootIndex(), out);
    // The popup is closed again right after its rows are measured, so each combo's list is checked
    // while open but left closed.
    combo->hidePopup();
}

}  // namespace

QStringList CutTexts(QWidget* window) {
    QStringList out;
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (combo->isVisibleTo(window))
            checkCombo(combo, out);
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // Views inside a combo's popup are left to checkCombo. Only a table's horizontal header
        // and a tree's header are checked.
        if (!view->isVisibleTo(window) || !view->model() || owner(view) != view)
            continue;
        checkModelRows(view, view->rootIndex(), out);
        if (auto* table = qobject_cast<QTableView*>(view))
            checkHeader(table->horizontalHeader(), out);
        if (auto* tree = qobject_cast<QTreeView*>(view))
            checkHeader(tree->header(), out);
    }
    return out;
}

QStringList CutTextsWhileChoosing(QWidget* window) {
    QStringList out = CutTexts(window);
    // add keeps only the first report of each cut, so a text that is cut under many choices is
    // listed once.
    const auto add = [&] {
        for (const QString& text : CutTexts(window))
            if (!out.contains(text))
                out << text;
    };
    // The controls are collected once, before any choice. Widgets that a choice creates are not
    // cycled through, though add's CutTexts still measures them.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || !control->isEnabled())
            continue;
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            for (int row = 0; row < list->count(); ++row) {
                ClickListRow(list, row);
                add();
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            for (int i = 0; i < combo->count(); ++i) {
                combo->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, the signal of a user's choice, so
                // emitting it here runs the window's handlers for that choice. Each combo is left
                // at its last entry.
                emit combo->activated(i);
                add();
            }
        }
    }
    return out;
}

void LongNamesSchool(CourseFixture& course) {
    // Fills the course's tables with grades, classes, groups, subjects, teachers, assignments, and
    // one Heban, one Danshuang and one ZhukeZaodu row. Some names are long, such as 欧阳明华 and
    // 体育与健康组.
    course.Week({1, 2, 3, 4, 5}, 1, 4, 4, 2)
        .Grade(S("001"), S("高一年级"), 12)
        .Grade(S("002"), S("高二年级"), 12)
        .Grade(S("003"), S("高三年级"), 1)
        .Banji(S("00101"), S("高一(1)班"), S("1班"))
        .Banji(S("00110"), S("高一(10)班"), S("10班"))
        .Banji(S("00112"), S("高一(12)班"), S("12班"))
        .Banji(S("00211"), S("高二(11)班"), S("11班"))
        .Banji(S("00301"), S("高三(1)班"), S("1班"))
        .Jiaoyanzu(S("01"), S("语文组"))
        .Jiaoyanzu(S("02"), S("信息技术组"))
        .Jiaoyanzu(S("03"), S("体育与健康组"))
        .Subject(S("001"), S("语文"), 1)
        .Subject(S("002"), S("信息技术"), 1)
        .Subject(S("003"), S("通用技术"), 1)
        .Subject(S("004"), S("体育与健康"), 1)
        .Subject(S("005"), S("音乐"), 2)
        .Subject(S("006"), S("英语早读"), 3)
        .Subject(S("007"), S("晚自习"), 4)
        .Subject(S("008"), S("自习"), 5)
        .Teacher(S("001"), S("欧阳明华"), S("02"), S("001"), 12)
        .Teacher(S("002"), S("司马文静"), S("01"), S("001"), 10)
        .Teacher(S("003"), S("张伟"), S("03"), S("002"), 8)
        .Teacher(S("004"), S("李晓明"), S("02"), S("002"), 6)
        .GradeSubject(S("001"), S("001"), 5)
        .GradeSubject(S("001"), S("002"), 2)
        .GradeSubject(S("001"), S("003"), 2)
        .GradeSubject(S("001"), S("004"), 2)
        .GradeSubject(S("001"), S("006"), 2)
        .GradeSubject(S("001"), S("007"), 3)
        .GradeSubject(S("002"), S("002"), 2)
        .GradeSubject(S("002"), S("004"), 2)
        .Assign(S("001"), S("002"), S("00110"), 2)
        .Assign(S("002"), S("001"), S("00110"), 5)
        .Assign(S("003"), S("004"), S("00211"), 2)
        .Heban(S("000"), S("004"), S("004"), 2, {S("00110"), S("00112")})
        .Danshuang(S("001"), S("00112"), 1, S("001"), S("002"), S("004"), S("003"))
        .ZhukeZaodu(S("001"), S("006"))
        .SubjectRes(S("001"), S("002"), 111, 1)
        .TeacherRes(S("001"), 112, 2);
}

void LengthenNames(platform::db::Connection& course, int extra) {
    // Appends extra copies of 名 to both names in each of the three tables. With extra = 3, 高一(1)班
    // becomes 高一(1)班名名名 and 1班 becomes 1班名名名.
    const QString tail(extra, QChar(0x540D));  // 名
    for (const char* table : {"BanjiInfo", "TeacherInfo", "SubjectInfo"})
        course.Execute(QStringLiteral("UPDATE %1 SET Quancheng=Quancheng || ?, Jiancheng=Jiancheng || ?")
                           .arg(QString::fromLatin1(table)),
                       {tail, tail});
}

void ExpectFittingBounded(int room, const char* where) {
    // Checks the fitting counters: at least one character was measured, and the longest string
    // measured stayed within MeasurableLength(room). where labels the failure.
    const platform::gdi::FitMeasureCount measured = platform::gdi::FitMeasured();
    EXPECT_GT(measured.characters, 0u) << where;
    EXPECT_LE(measured.longest, platform::gdi::MeasurableLength(room)) << where;
}

void ExpectNamesShowWhole(std::initializer_list<std::pair<const char*, CutTextsOnCourse>> dialogs) {
    for (const auto& [title, cutTexts] : dialogs) {
        // Each dialog gets a fresh course and its own recorder, so nothing carries over between
        // dialogs. Any box a dialog raises is recorded and given a default answer.
        CourseFixture course;
        LongNamesSchool(course);
        MessageBoxRecorder boxes;
        const QStringList cut = cutTexts(&course.Db());
        // All cuts of one dialog are reported together under its title, one per line.
        EXPECT_TRUE(cut.isEmpty()) << title << ":\n" << cut.join('\n').toStdString();
    }
}

}  // namespace test_support
