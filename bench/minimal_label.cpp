// SPDX-License-Identifier: MIT
// The floor for any Qt Widgets window: one label, shown. With WIDTH HEIGHT the label is made
// that large, so a window of the program's own size can be measured against the program.
//
//   minimal_label [WIDTH HEIGHT]
#include <QApplication>
#include <QLabel>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Drimvale"));
    if (argc == 3)
        label.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    label.show();
    return application.exec();
}
