// SPDX-License-Identifier: MIT
#include "close_button.h"

#include "pictures.h"

#include <QPushButton>

namespace drimvale {

QPushButton* CreateCloseButton(QWidget* window, QWidget* parent) {
    auto* button = new QPushButton(DoorIcon(), QStringLiteral("&Закрыть"), parent);
    button->setObjectName(QStringLiteral("BitBtn1"));
    // Outside a dialog a button takes Enter only when it is an auto-default one.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::close);
    return button;
}

} // namespace drimvale
