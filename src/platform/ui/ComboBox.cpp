#include "platform/ui/ComboBox.h"

#include "platform/ui/TextFit.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace platform::ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this, [this] { fitField(); });
    connect(this, &QComboBox::editTextChanged, this, [this] { fitField(); });
}

void ComboBox::fitField() {
    if (m_fitting)
        return;
    m_fitting = true;
    // From the inherited font each time, so that a short text gets it back whole.
    const QString text = currentText();
    if (QLineEdit* edit = lineEdit()) {
        // The edit's text sits inside its own margins.
        const QMargins margins = edit->textMargins();
        edit->setFont(QFont());
        const QFont fitted = FontToFit(edit->font(), text, edit->width() - 2 * 2 - margins.left() - margins.right());
        if (fitted != edit->font())
            edit->setFont(fitted);
    } else {
        // The style draws the label one pixel inside the edit field.
        setFont(QFont());
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const QFont fitted = FontToFit(font(), text, field.width() - 2);
        if (fitted != font())
            setFont(fitted);
    }
    m_fitting = false;
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    fitField();
}

void ComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_fitting)
        fitField();
}

void ComboBox::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    QWidget* popup = list->window();
    if (!popup || popup == window())
        return;
    // The list's widest entry, its frame and the popup's own margins, and the scroll bar when
    // the list scrolls.
    const int scrollBar = list->verticalScrollBar()->isVisible() ? list->verticalScrollBar()->width() : 0;
    const int needed = list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar +
                       (popup->width() - list->width());
    if (needed <= popup->width())
        return;
    QRect rect = popup->geometry();
    rect.setWidth(needed);
    // Kept on the screen: a list that would run past its right edge opens to the left.
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        if (rect.right() > available.right())
            rect.moveRight(available.right());
        if (rect.left() < available.left())
            rect.moveLeft(available.left());
    }
    popup->setGeometry(rect);
}

}  // namespace platform::ui
