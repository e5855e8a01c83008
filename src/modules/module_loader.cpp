// SPDX-License-Identifier: MIT
#include "module_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>

#include <optional>

namespace drimvale {

namespace {

struct LoaderState {
    QString folder;                // chosen by a test; empty for the installed folders
    QHash<QString, void*> modules; // the interfaces loaded, by module file
};

LoaderState& state() {
    static LoaderState loaderState;
    return loaderState;
}

// Read as Qt reads it on Linux: drimvale-calc loads its module before it has an application
// object, which QCoreApplication::applicationDirPath() needs.
QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString fileIn(const QString& folder, const QString& file) {
    return QDir::cleanPath(folder + u'/' + file);
}

// The interface `iid` of the module in `path`, or why there is none: Qt refuses files that are
// no plugin or were built against another Qt; the identifier refuses modules of another build
// before their code runs.
void* load(const QString& path, const char* iid, QString& reason) {
    QPluginLoader loader(path);
    const QString identifier = loader.metaData().value(QStringLiteral("IID")).toString();
    const QString expected = QString::fromUtf8(iid);
    if (!identifier.isEmpty() && identifier != expected) {
        reason = QStringLiteral("it is the module of another build (%1, not %2)")
                     .arg(identifier, expected);
        return nullptr;
    }
    // The loader may go: the library stays loaded, and the module with it, until the end.
    if (!loader.load()) {
        reason = loader.errorString();
        return nullptr;
    }
    // As qobject_cast finds an interface.
    QObject* instance = loader.instance();
    void* module = instance ? instance->qt_metacast(iid) : nullptr;
    if (!module)
        reason = loader.errorString();
    return module;
}

} // namespace

ModuleUnavailable::ModuleUnavailable(const QString& module, const QString& reason)
    : std::runtime_error((module + QStringLiteral(": ") + reason).toStdString()), module(module),
      reason(reason) {}

QStringList ModuleCandidates(const QString& file) {
    if (!state().folder.isEmpty())
        return {fileIn(state().folder, file)};
    return {
        fileIn(executableFolder() + u'/' + QStringLiteral(DRIMVALE_MODULE_DIR_FROM_BINDIR), file),
        fileIn(QStringLiteral(DRIMVALE_MODULE_DIR), file)};
}

void* LoadedModuleInterface(const QString& file, const char* iid) {
    if (void* module = state().modules.value(file))
        return module;
    std::optional<ModuleUnavailable> failure;
    for (const QString& candidate : ModuleCandidates(file)) {
        QString reason;
        if (void* module = load(candidate, iid, reason)) {
            state().modules.insert(file, module);
            return module;
        }
        // A module that is there but does not load says more than one that is missing.
        if (!failure || (!QFileInfo::exists(failure->module) && QFileInfo::exists(candidate)))
            failure.emplace(candidate, reason);
    }
    throw *failure;
}

void SetModuleFolder(const QString& folder) {
    state() = {folder, {}};
}

} // namespace drimvale
