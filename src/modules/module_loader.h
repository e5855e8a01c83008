// SPDX-License-Identifier: MIT
// Finding and loading the programs' modules: never from the current directory, first from the
// installation the executable belongs to, then from the configured one.
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <stdexcept>

namespace drimvale {

// A module could not be loaded: `module` is the file tried, `reason` says why (Qt's words, or
// that the file is a module of another build).
class ModuleUnavailable : public std::runtime_error {
public:
    ModuleUnavailable(const QString& module, const QString& reason);
    QString module;
    QString reason;
};

// The files tried for the module file `file`, in order: in the installed module folder found
// from the executable's folder, then in that of the configured prefix; only in the folder a
// test chose, when it chose one.
QStringList ModuleCandidates(const QString& file);

// The module file `file`'s implementation of the interface identified by `iid`, loaded on the
// first call from the first candidate that loads. Throws ModuleUnavailable naming the first
// candidate that exists (else the first of all) and why it did not load. Works before any
// application object exists.
void* LoadedModuleInterface(const QString& file, const char* iid);

// For tests: look in `folder` alone from now on (an empty one: in the installed folders again),
// loading anew on the next call.
void SetModuleFolder(const QString& folder);

// The module that implements `Interface`, a module interface (Q_DECLARE_INTERFACE) naming its
// module's file as `Interface::ModuleFile`.
template <class Interface> const Interface& LoadedModule() {
    return *static_cast<const Interface*>(LoadedModuleInterface(
        QString::fromUtf8(Interface::ModuleFile), qobject_interface_iid<Interface*>()));
}

template <class Interface> QStringList ModuleCandidates() {
    return ModuleCandidates(QString::fromUtf8(Interface::ModuleFile));
}

} // namespace drimvale
