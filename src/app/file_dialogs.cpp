// SPDX-License-Identifier: MIT
#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <array>

namespace drimvale {

namespace {

QString& lastFolder(FileKind kind) {
    static std::array<QString, 4> folders;
    return folders.at(static_cast<std::size_t>(kind));
}

} // namespace

QFileDialog* CreateSaveDialog(QWidget* parent, const char* name, const QString& suffix) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter("*." + suffix);
    dialog->setDefaultSuffix(suffix);
    dialog->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    return dialog;
}

QFileDialog* CreateOpenDialog(QWidget* parent, const char* name, const QString& title,
                              const QStringList& filters) {
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QString ChooseInLastFolder(QFileDialog& dialog, FileKind kind, const QString& name) {
    const QString& folder = lastFolder(kind);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    const bool besideTheLast = !folder.isEmpty() && !name.isEmpty() && QFileInfo(name).isRelative();
    dialog.selectFile(besideTheLast ? QDir(folder).filePath(name) : name);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    RememberFolderOf(kind, chosen);
    return chosen;
}

void RememberFolderOf(FileKind kind, const QString& file) {
    if (!file.isEmpty())
        lastFolder(kind) = QFileInfo(file).absolutePath();
}

} // namespace drimvale
