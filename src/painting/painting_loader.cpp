// SPDX-License-Identifier: MIT
#include "painting_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <optional>

namespace drimvale {

namespace {

struct LoaderState {
    QString folder; // chosen by a test; empty for the installed folders
    const PaintingModule* module = nullptr;
};

LoaderState& state() {
    static LoaderState loaderState;
    return loaderState;
}

// Read as Qt reads it on Linux: drimvale-calc loads the module before it has an application
// object, which QCoreApplication::applicationDirPath() needs.
QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString moduleIn(const QString& folder) {
    return QDir::cleanPath(folder + u'/' + QStringLiteral(DRIMVALE_PAINTING_MODULE_FILE));
}

// The module in `path`, or why it is not one: Qt refuses files that are no plugin or were
// built against another Qt; the identifier refuses modules of another build before their code
// runs.
const PaintingModule* load(const QString& path, QString& reason) {
    QPluginLoader loader(path);
    const QString identifier = loader.metaData().value(QStringLiteral("IID")).toString();
    const QString expected = QStringLiteral(DRIMVALE_PAINTING_MODULE_IID);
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
    const PaintingModule* module = qobject_cast<PaintingModule*>(loader.instance());
    if (!module)
        reason = loader.errorString();
    return module;
}

} // namespace

PaintingModuleUnavailable::PaintingModuleUnavailable(const QString& module, const QString& reason)
    : std::runtime_error((module + QStringLiteral(": ") + reason).toStdString()), module(module),
      reason(reason) {}

QStringList PaintingModuleCandidates() {
    if (!state().folder.isEmpty())
        return {moduleIn(state().folder)};
    return {moduleIn(executableFolder() + u'/' + QStringLiteral(DRIMVALE_MODULE_DIR_FROM_BINDIR)),
            moduleIn(QStringLiteral(DRIMVALE_MODULE_DIR))};
}

const PaintingModule& LoadedPaintingModule() {
    if (state().module)
        return *state().module;
    std::optional<PaintingModuleUnavailable> failure;
    for (const QString& candidate : PaintingModuleCandidates()) {
        QString reason;
        state().module = load(candidate, reason);
        if (state().module)
            return *state().module;
        // A module that is there but does not load says more than one that is missing.
        if (!failure || (!QFileInfo::exists(failure->module) && QFileInfo::exists(candidate)))
            failure.emplace(candidate, reason);
    }
    throw *failure;
}

void SetPaintingModuleFolder(const QString& folder) {
    state() = {folder, nullptr};
}

} // namespace drimvale
