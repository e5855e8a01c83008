// SPDX-License-Identifier: MIT
#include "painting_module_loader.h"

#include "painting_module.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <optional>

namespace drimvale {

namespace {

// Read as Qt reads it on Linux: drimvale-calc loads its module before it has an application
// object, which QCoreApplication::applicationDirPath() needs.
QString executableFolder() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString moduleIn(const QString& folder) {
    return QDir::cleanPath(folder + u'/' + QLatin1String(PaintingModule::ModuleFile));
}

QStringList candidates() {
    const QString chosen = qEnvironmentVariable("DRIMVALE_CALC_MODULE_DIR");
    if (!chosen.isEmpty())
        return {moduleIn(chosen)};
    return {moduleIn(executableFolder() + u'/' + QStringLiteral(DRIMVALE_MODULE_DIR_FROM_BINDIR)),
            moduleIn(QStringLiteral(DRIMVALE_MODULE_DIR))};
}

// The module in `path`, or why there is none: Qt refuses files that are no plugin or were built
// against another Qt; the identifier refuses a module of another release before its code runs;
// every symbol is resolved on loading, so that a module of another configuration (a sanitizer
// build, say) is refused here rather than ending the tool at its first call.
const PaintingModule* load(const QString& path, QString& reason) {
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        reason = file.isDir()
                     ? QStringLiteral("it is a folder, not a module")
                     : QStringLiteral("it is a special file (a device or a pipe), not a module");
        return nullptr;
    }
    QPluginLoader loader(path);
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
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

ModuleUnavailable::ModuleUnavailable(const QString& module, const QString& reason)
    : std::runtime_error((module + QStringLiteral(": ") + reason).toStdString()), module(module),
      reason(reason) {}

const PaintingModule& LoadedPaintingModule() {
    // By file: a module once loaded stays, and another folder chosen later is looked in anew.
    static QHash<QString, const PaintingModule*> loaded;
    std::optional<ModuleUnavailable> failure;
    for (const QString& candidate : candidates()) {
        if (const PaintingModule* module = loaded.value(candidate))
            return *module;
        QString reason;
        if (const PaintingModule* module = load(candidate, reason)) {
            loaded.insert(candidate, module);
            return *module;
        }
        // A module that is there but does not load says more than one that is missing.
        if (!failure || (!QFileInfo::exists(failure->module) && QFileInfo::exists(candidate)))
            failure.emplace(candidate, reason);
    }
    throw *failure;
}

} // namespace drimvale
