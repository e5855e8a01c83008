// SPDX-License-Identifier: MIT
#include "plugins_after_first_paint.h"

#include <QApplication>
#include <QEvent>

namespace drimvale {

PluginsAfterFirstPaint::PluginsAfterFirstPaint(QApplication& application)
    : libraryPaths_(QCoreApplication::libraryPaths()) {
    QApplication::style();
    QCoreApplication::setLibraryPaths({});
    application.installEventFilter(this);
}

PluginsAfterFirstPaint::~PluginsAfterFirstPaint() {
    restore();
}

bool PluginsAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // The paint in progress still decodes without plug-ins; they return right after it.
    if (event->type() == QEvent::Paint) {
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &PluginsAfterFirstPaint::restore, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PluginsAfterFirstPaint::restore() {
    if (!deferred_)
        return;
    deferred_ = false;
    QCoreApplication::setLibraryPaths(libraryPaths_);
}

} // namespace drimvale
