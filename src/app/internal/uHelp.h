// SPDX-License-Identifier: MIT
// The about window: what the program is, its name and version, and three credits.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace drimvale {

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

private:
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
};

} // namespace drimvale
