// SPDX-License-Identifier: MIT
// The "Закрыть" button of the about and help windows.
#pragma once

class QPushButton;
class QWidget;

namespace drimvale {

// A button with a door picture that closes (for these windows: hides) `window`: by a click,
// its access key, or Enter or Space while it has the focus. Esc does nothing.
QPushButton* CreateCloseButton(QWidget* window, QWidget* parent);

} // namespace drimvale
