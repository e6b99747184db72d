#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The file dialog for course files and spreadsheets, whose caption, accept-button text and
// location label the caller sets between construction and DoModal.
class CCourseFileDlg {
public:
    // bOpenFileDialog: true for an open dialog, false for a save dialog. The filter is pairs of
    // description and pattern, each followed by '|' ("课程文件(*.db)|*.db|").
    CCourseFileDlg(bool bOpenFileDialog, const QString& defExt = {}, const QString& fileName = {},
                   const QString& filter = {}, QWidget* parent = nullptr);

    QString m_strCaption;
    QString m_strOkText;
    QString m_strPlaceText;
    // Checks a chosen file before anything is asked about it: false refuses it (the check has
    // said why) and the dialog comes back for another choice. Empty: every file is taken.
    std::function<bool(const QString& path)> m_checkChosen;

    // IDOK with a chosen file, IDCANCEL otherwise. A save dialog asks before replacing a file.
    int DoModal();

    QString GetPathName() const { return m_path; }
    QString GetFileName() const;   // name with extension
    QString GetFileTitle() const;  // name without extension
    QString GetFileExt() const;

    bool IsOpenDialog() const { return m_open; }
    const QString& DefaultExtension() const { return m_defExt; }
    const QString& InitialFileName() const { return m_fileName; }
    const QString& Filter() const { return m_filter; }
    // The filter as the dialog lists it: "description (patterns)".
    QStringList NameFilters() const;

    // Tests choose the file through this hook instead of a dialog: it gets the dialog with its
    // texts and returns the chosen path, or nothing for cancel. Returns the previous hook.
    using Chooser = std::function<std::optional<QString>(const CCourseFileDlg&)>;
    static Chooser SetTestChooser(Chooser chooser);

private:
    std::optional<QString> choose();
    QString withDefaultExtension(const QString& path) const;

    bool m_open;
    QString m_defExt;
    QString m_fileName;
    QString m_filter;
    QWidget* m_parent;
    QString m_path;
};
