// SPDX-License-Identifier: MIT
// Where the program's windows appear.
#pragma once

class QWidget;

namespace drimvale {

// Shows `window` and brings it to the front. The first time it is shown it is centred on
// the whole desktop; afterwards it reappears where the user left it, as large as it was.
void ShowAndRaise(QWidget* window);

// Gives `window` `share` of its screen's available area, never less than its smallest size nor
// more than that area.
void SizeToScreenShare(QWidget* window, double share);

// Moves a window that has not been shown yet to the centre of the whole desktop:
// left = (desktop width - window width) / 2, likewise top, neither below 0.
void CentreOnDesktop(QWidget* window);

} // namespace drimvale
