// SPDX-License-Identifier: MIT
// Work a window needs only once it is about to be shown, kept out of the main window's
// start-up.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace drimvale {

// Runs `work` once, when `window` is first polished, and leaves that until it is about to be
// shown (or centred, which ShowAndRaise does first): the polish Qt requests for every new
// window would otherwise come in the main window's start-up.
class WhenFirstPolished : public QObject {
public:
    WhenFirstPolished(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> work_;
};

} // namespace drimvale
