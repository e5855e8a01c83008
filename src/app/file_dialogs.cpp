// SPDX-License-Identifier: MIT
#include "file_dialogs.h"

#include <QFileDialog>

namespace drimvale {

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

} // namespace drimvale
