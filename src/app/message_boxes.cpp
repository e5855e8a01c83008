// SPDX-License-Identifier: MIT
#include "message_boxes.h"

#include "message_text.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace drimvale {

QString ApplicationTitleFor(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleFor(QCoreApplication::applicationFilePath());
}

namespace {

// The error box's text: the message, with a full stop appended when its last character
// sorts after the full stop (a letter or a digit; not ".", "!" or ")").
QString errorBoxText(const QString& message) {
    return QString::fromStdString(WithFullStop(message.toStdString()));
}

// A modal box with a stop icon and one OK button, captioned with the application title.
void showErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), errorBoxText(message),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowSimpleMessage(const QString& text) {
    QDialog dialog;
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // As wide as the text, up to half the screen; longer texts wrap.
    const int widest = screen.width() / 2;
    label->setMaximumWidth(widest);
    label->setMinimumWidth(std::min(widest, label->fontMetrics().horizontalAdvance(text) + 1));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->setCenterButtons(true);
    // Esc rejects a dialog on its own; Enter presses the default button.
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.adjustSize();
    dialog.move(screen.center() - dialog.rect().center());
    dialog.exec();
}

void ReportException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

} // namespace drimvale
