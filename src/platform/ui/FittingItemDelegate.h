#pragma once

#include <QStyledItemDelegate>

namespace platform::ui {

// Draws an entry whose text is wider than the room its cell leaves (a list's entries: the
// list's visible width) a little smaller, down to the readable floor, as labels do, so that a
// long class, teacher or subject name shows whole instead of elided. Rows keep the height of
// the list's own font.
class FittingItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Public so that a check can read the font an entry is drawn with.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    mutable bool m_sizing = false;
};

}  // namespace platform::ui
