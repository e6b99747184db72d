#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// The register and the add dialog put every entry at the top of its list with a number of its
// own, never letting the control sort; and they read the chosen entry's number back.
namespace substitute {

void InsertTop(QListWidget* list, const QString& text, qint64 data);
void InsertTop(QComboBox* combo, const QString& text, qint64 data);
// The chosen entry's number; false when nothing is chosen.
bool SelectedData(const QListWidget* list, qint64& data);
bool SelectedData(const QComboBox* combo, qint64& data);
void SelectRow(QListWidget* list, int row);  // by code: no notice

}  // namespace substitute
