// SPDX-License-Identifier: MIT
#include "when_first_polished.h"

#include <QEvent>
#include <QWidget>

namespace drimvale {

WhenFirstPolished::WhenFirstPolished(QWidget* window, std::function<void()> work)
    : QObject(window), work_(std::move(work)) {
    window->installEventFilter(this);
}

bool WhenFirstPolished::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PolishRequest)
        return true;
    if (event->type() == QEvent::Polish) {
        watched->removeEventFilter(this);
        work_();
        deleteLater();
    }
    return false;
}

} // namespace drimvale
