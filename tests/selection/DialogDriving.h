#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>

namespace selection_test {

// The user chooses the entry with this text (or this index) in a combo box.
inline bool Choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
}

inline QStringList ComboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

}  // namespace selection_test
