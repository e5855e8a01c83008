// Where the help document is looked for.
#pragma once

#include <QString>
#include <QStringList>

namespace drimvale {

// The help document's file name.
inline const QString HelpDocumentName = QStringLiteral("help_eh.rtf");

// The places the help document may be, in the order they are tried: the current directory,
// the installed data folder found from the executable's folder, the installed data folder
// of the configured prefix, the folder of the executable.
QStringList HelpDocumentCandidates();

// The first of those that exists; empty when none does.
QString FindHelpDocument();

} // namespace drimvale
