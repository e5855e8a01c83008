// SPDX-License-Identifier: MIT
// The full-wave check's messages are English, translated through Qt under one context.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace drimvale::fullwave {

inline QString tr(const char* text) {
    return QCoreApplication::translate("drimvale::fullwave", text);
}

} // namespace drimvale::fullwave
