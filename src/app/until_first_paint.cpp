// SPDX-License-Identifier: MIT
#include "until_first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QThreadPool>

namespace drimvale {

UntilFirstPaint::UntilFirstPaint(QApplication& application)
    : libraryPaths_(QCoreApplication::libraryPaths()),
      poolThreads_(QThreadPool::globalInstance()->maxThreadCount()) {
    QApplication::style();
    QCoreApplication::setLibraryPaths({});
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    application.installEventFilter(this);
}

UntilFirstPaint::~UntilFirstPaint() {
    restore();
}

bool UntilFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // The paint in progress still goes without them; they return right after it.
    if (event->type() == QEvent::Paint) {
        qApp->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &UntilFirstPaint::restore, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void UntilFirstPaint::restore() {
    if (!deferred_)
        return;
    deferred_ = false;
    QCoreApplication::setLibraryPaths(libraryPaths_);
    QThreadPool::globalInstance()->setMaxThreadCount(poolThreads_);
}

} // namespace drimvale
