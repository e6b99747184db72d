#pragma once

#include <QComboBox>

namespace platform::ui {

// The combo box of the dialogs. Its closed field draws a current text wider than the field a
// little smaller, down to the readable floor, as labels do; and its dropped list is at least as
// wide as its longest entry, so that long class, teacher and subject names show whole.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Fits the closed field's font to the current text.
    void fitField();

    bool m_fitting = false;
};

}  // namespace platform::ui
