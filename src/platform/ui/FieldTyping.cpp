#include "platform/ui/FieldTyping.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace platform::ui {

namespace {

// Watches the field's text: when the left button is let go (or double-clicked) the part under
// the cursor is selected; a double click is kept from selecting a "word" across the parts.
class FieldSelector : public QObject {
public:
    explicit FieldSelector(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_edit->setSelectedSection(m_edit->currentSection());
            return type == QEvent::MouseButtonDblClick;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit* m_edit;
};

}  // namespace

void TypeByField(QDateTimeEdit* edit) {
    if (!edit)
        return;
    if (auto* text = edit->findChild<QLineEdit*>())
        text->installEventFilter(new FieldSelector(edit));
}

}  // namespace platform::ui
