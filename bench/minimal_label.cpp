// The floor for any Qt Widgets window: one label, shown.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Drimvale"));
    label.show();
    return application.exec();
}
