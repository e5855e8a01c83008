// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace drimvale {

void CentreOnDesktop(QWidget* window) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(desktop.left() + std::max(0, (desktop.width() - size.width()) / 2),
                 desktop.top() + std::max(0, (desktop.height() - size.height()) / 2));
}

void SizeToScreenShare(QWidget* window, double share) {
    const QSize available = window->screen()->availableGeometry().size();
    const QSize wanted(qRound(available.width() * share), qRound(available.height() * share));
    window->resize(wanted.expandedTo(window->minimumSizeHint()).boundedTo(available));
}

void ShowAndRaise(QWidget* window) {
    // Centring moves the window; one that was never moved has never been shown. A window may
    // take its final size when first polished, so it is polished before it is centred.
    if (!window->testAttribute(Qt::WA_Moved)) {
        window->ensurePolished();
        CentreOnDesktop(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace drimvale
