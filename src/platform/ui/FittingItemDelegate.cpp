/*
 * Shrinks the font of an item view's cell text to fit the width the style leaves for it. sizeHint
 * sets a flag around the base measurement so that initStyleOption then leaves the font whole. When
 * painting, initStyleOption narrows list cells to the viewport, computes the text room and asks
 * FontToFit for a font.
 */
#include "platform/ui/FittingItemDelegate.h"

#include "platform/ui/TextFit.h"

#include <QAbstractItemView>
#include <QListView>
#include <QStyle>

#include <algorithm>

namespace platform::ui {

// The flag is set only for the duration of the base call, so that measurement uses the item's full
// font.
QSize FittingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    m_sizing = true;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_sizing = false;
    return size;
}

void FittingItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Nothing to fit while measuring, or when the item shows no text.
    if (m_sizing || !(option->features & QStyleOptionViewItem::HasDisplay) || option->text.isEmpty())
        return;
    const QWidget* widget = option->widget;
    const QStyle* style = widget ? widget->style() : nullptr;
    if (!style)
        return;
    // The style measures a copy, so narrowing the rectangle does not change the painted option.
    QStyleOptionViewItem cell(*option);
    // A list's entries are read without scrolling sideways.
    if (const auto* list = qobject_cast<const QListView*>(widget))
        cell.rect.setRight(std::min(cell.rect.right(), list->viewport()->width() - 1));
    // The text room loses the focus-frame margin plus one pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).width() - 2 * margin;
    const QFont fitted = FontToFit(option->font, option->text, room);
    // The fitted font's metrics are stored with it so that the text is laid out and elided with
    // the smaller font.
    if (fitted != option->font) {
        option->font = fitted;
        option->fontMetrics = QFontMetrics(fitted);
    }
}

}  // namespace platform::ui
