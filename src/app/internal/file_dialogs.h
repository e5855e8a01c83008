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

// The kinds of file whose dialogs each start where the last file of their kind was.
enum class FileKind { Report, Project, Measurement, Sheet };

// Runs `dialog` in the folder of the last file of `kind` this run (where Qt starts it, before
// any), proposing `name` there unless it is a whole path; the file chosen, which becomes the
// last of its kind, or none when the user cancels. No folder outlives the run.
QString ChooseInLastFolder(QFileDialog& dialog, FileKind kind, const QString& name = {});
// `file` of `kind` was opened without a dialog: the next dialog of its kind starts beside it.
void RememberFolderOf(FileKind kind, const QString& file);

} // namespace drimvale
