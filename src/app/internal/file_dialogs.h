// SPDX-License-Identifier: MIT
// The file dialogs the windows ask with: Qt's own, the same on every desktop.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace drimvale {

// A save dialog for files with the extension `suffix`: "*.suffix" only, the suffix added to a
// name typed without an extension, an existing file replaced without a question.
QFileDialog* CreateSaveDialog(QWidget* parent, const char* name, const QString& suffix);

// An open dialog for one existing file, titled `title` (Qt's own title where it is empty),
// offering `filters`.
QFileDialog* CreateOpenDialog(QWidget* parent, const char* name, const QString& title,
                              const QStringList& filters);

} // namespace drimvale
