// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

namespace drimvale {

// A box of long choices may be narrower than its longest, which its list shows in full: the
// window's smallest size is not set by one caption.
inline void NarrowWhenNeeded(QComboBox* box) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
}

} // namespace drimvale
