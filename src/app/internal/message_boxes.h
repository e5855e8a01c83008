// SPDX-License-Identifier: MIT
// The program's two kinds of message: the error box, where every fault that leaves an event
// handler ends up, and the simple message (a warning or notice with one OK button).
#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace drimvale {

// The program's title, the caption of every message box: the executable's file name without
// its folder, cut at its first ".", the first character kept and every later letter in
// lower case.
QString ApplicationTitle();
QString ApplicationTitleFor(const QString& executablePath);

// A modal dialog centred on the screen, captioned with the application title, without an
// icon, its text wrapped to at most half the screen width, and one "OK" button that answers
// both Enter and Esc.
void ShowSimpleMessage(const QString& text);

// Shows whatever `error` holds in the error box.
void ReportException(std::exception_ptr error);

// Wraps an event handler so that an exception leaving it reaches the error box and the
// program goes on; nothing may unwind into the toolkit's event loop.
template <typename Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            ReportException(std::current_exception());
        }
    };
}

} // namespace drimvale
