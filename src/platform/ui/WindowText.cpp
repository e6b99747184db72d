/*
 * Reads and writes the text of a widget by trying known control types in turn and falling back to
 * the window title. Multi-line edits convert between the program's "\r\n" and Qt's "\n", so text
 * read from such an edit and written back comes out the same.
 */
#include "platform/ui/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

QString GetWindowText(const QWidget* widget) {
    if (!widget)
        return {};
    // The first type that matches wins; a widget that matches none gives its window title, which
    // for a top-level window is the caption.
    if (auto* e = qobject_cast<const QLineEdit*>(widget))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(widget))
        return e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto* e = qobject_cast<const QTextEdit*>(widget))
        return e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto* l = qobject_cast<const QLabel*>(widget))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(widget))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(widget))
        return g->title();
    if (auto* c = qobject_cast<const QComboBox*>(widget))
        return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(widget))
        return d->text();
    return widget->windowTitle();
}

void SetWindowText(QWidget* widget, const QString& text) {
    if (!widget)
        return;
    // Labels and multi-line edits are given the "\n" form; line edits, buttons and group boxes
    // take the text exactly as passed.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (auto* e = qobject_cast<QLineEdit*>(widget))
        e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(widget))
        e->setPlainText(plain);
    else if (auto* e = qobject_cast<QTextEdit*>(widget))
        e->setPlainText(plain);
    else if (auto* l = qobject_cast<QLabel*>(widget))
        l->setText(plain);
    else if (auto* b = qobject_cast<QAbstractButton*>(widget))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(widget))
        g->setTitle(text);
    else if (auto* c = qobject_cast<QComboBox*>(widget)) {
        // A non-editable combo selects the item with exactly this text; when none matches,
        // findText gives -1 and no item stays current.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else
        widget->setWindowTitle(text);
}

}  // namespace platform::ui
