#include "shell/CCourseFileDlg.h"

#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include <mutex>

namespace {
std::mutex g_chooserMutex;
CCourseFileDlg::Chooser g_chooser;
QString g_lastFolder;  // the next dialog starts where the last one ended
// The dialog's detail columns as a Chinese desktop shows them: sizes in KB and MB, types of
// folders and dates in Chinese whatever the system's locale is.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        switch (index.column()) {
        case 1:
            return files->isDir(source)
                       ? QString()
                       : chinese.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            return files->isDir(source) ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
        case 3:
            return chinese.toString(files->lastModified(source), QStringLiteral("yyyy/M/d H:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (section == 1 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("大小");
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// Room for every column: the name takes what the others leave, each of the others as wide as
// its widest entry.
void widenColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// A default extension given as a pattern ("*.xls") or with its dot is appended as its bare
// extension, so that a typed "x" becomes "x.xls", not "x.*.xls".
QString bareExtension(QString ext) {
    while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}

}  // namespace

CCourseFileDlg::CCourseFileDlg(bool bOpenFileDialog, const QString& defExt, const QString& fileName,
                               const QString& filter, QWidget* parent)
    : m_strCaption(bOpenFileDialog ? QStringLiteral("打开") : QStringLiteral("另存为")),
      m_strOkText(bOpenFileDialog ? QStringLiteral("打开") : QStringLiteral("保存")),
      m_strPlaceText(bOpenFileDialog ? QStringLiteral("查找位置  ") : QStringLiteral("保存位置  ")),
      m_open(bOpenFileDialog),
      m_defExt(bareExtension(defExt)),
      m_fileName(fileName),
      m_filter(filter),
      m_parent(parent) {}

CCourseFileDlg::Chooser CCourseFileDlg::SetTestChooser(Chooser chooser) {
    std::lock_guard lock(g_chooserMutex);
    std::swap(g_chooser, chooser);
    return chooser;
}

QStringList CCourseFileDlg::NameFilters() const {
    QStringList filters;
    const QStringList parts = m_filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QString CCourseFileDlg::withDefaultExtension(const QString& path) const {
    if (path.isEmpty() || m_defExt.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + m_defExt;
}

std::optional<QString> CCourseFileDlg::choose() {
    Chooser chooser;
    {
        std::lock_guard lock(g_chooserMutex);
        chooser = g_chooser;
    }
    if (chooser) {
        auto chosen = chooser(*this);
        if (chosen)
            *chosen = withDefaultExtension(*chosen);
        return chosen;
    }
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    widenColumns(dialog);
    dialog.resize(760, 460);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // asked below, through the program's box
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // An open dialog takes a name that does not exist as well: the caller checks the file and
    // says in its own words that it is not there.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(m_strCaption);
    dialog.setLabelText(QFileDialog::Accept, m_strOkText);
    dialog.setLabelText(QFileDialog::LookIn, m_strPlaceText);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型:"));
    if (!m_defExt.isEmpty())
        dialog.setDefaultSuffix(m_defExt);
    if (!m_filter.isEmpty())
        dialog.setNameFilters(NameFilters());
    if (!g_lastFolder.isEmpty() && QDir(g_lastFolder).exists())
        dialog.setDirectory(g_lastFolder);
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    g_lastFolder = QFileInfo(path).absolutePath();
    return withDefaultExtension(path);
}

int CCourseFileDlg::DoModal() {
    for (;;) {
        const auto chosen = choose();
        if (!chosen || chosen->isEmpty())
            return platform::ui::IDCANCEL;
        if (m_checkChosen && !m_checkChosen(*chosen))
            continue;
        if (!m_open && QFileInfo::exists(*chosen)) {
            const QString question = QFileInfo(*chosen).fileName() + QStringLiteral(" 已存在。\r\n要替换它吗?");
            if (platform::ui::MessageBox(m_parent, question, m_strCaption,
                                         platform::ui::MB_YESNO | platform::ui::MB_ICONEXCLAMATION) !=
                platform::ui::IDYES)
                continue;  // No: back to the dialog to choose another name
        }
        m_path = *chosen;
        return platform::ui::IDOK;
    }
}

QString CCourseFileDlg::GetFileName() const { return QFileInfo(m_path).fileName(); }

QString CCourseFileDlg::GetFileTitle() const { return QFileInfo(m_path).completeBaseName(); }

QString CCourseFileDlg::GetFileExt() const { return QFileInfo(m_path).suffix(); }
