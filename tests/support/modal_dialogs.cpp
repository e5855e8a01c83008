// SPDX-License-Identifier: MIT
#include "modal_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace drimvale::testing {

ModalDialogs::ModalDialogs() {
    connect(&timer_, &QTimer::timeout, this, &ModalDialogs::poll);
    timer_.start(10);
}

void ModalDialogs::expect(const QString& text, Answer answer) {
    expected_.push_back({text, answer ? answer : pressKey(Qt::Key_Return)});
}

ModalDialogs::Answer ModalDialogs::pressKey(int key) {
    return [key](QWidget* dialog) {
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key(key));
    };
}

namespace {

// Types `name` into the file dialog's focused name field, as a user does, and clicks `button`.
void typeFileName(QWidget* dialog, const QString& name, QDialogButtonBox::StandardButton button) {
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit);
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, name);
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(buttons);
    QTest::mouseClick(buttons->button(button), Qt::LeftButton);
}

} // namespace

ModalDialogs::Answer ModalDialogs::saveAs(const QString& name, QString* proposed) {
    return [=](QWidget* dialog) {
        if (proposed)
            *proposed = static_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
        typeFileName(dialog, name, QDialogButtonBox::Save);
    };
}

ModalDialogs::Answer ModalDialogs::open(const QString& path) {
    return [=](QWidget* dialog) { typeFileName(dialog, path, QDialogButtonBox::Open); };
}

QString ModalDialogs::problems() const {
    QStringList all = unexpected_;
    for (const Expected& e : expected_)
        all << QStringLiteral("expected dialog never came: \"%1\"").arg(e.text);
    return all.join(u'\n');
}

void ModalDialogs::poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == answering_ || !dialog->isVisible())
        return;
    answering_ = dialog;
    // The same dialog may be shown again (the save dialog is); it is answered anew then.
    if (auto* d = qobject_cast<QDialog*>(dialog))
        connect(
            d, &QDialog::finished, this, [this] { answering_ = nullptr; },
            Qt::SingleShotConnection);

    SeenDialog seen{dialog->windowTitle(), {}, false};
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen.text = box->text();
        seen.hasIcon = box->icon() != QMessageBox::NoIcon;
    } else {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        seen.text = texts.join(u'\n');
        seen.hasIcon = false;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            seen.hasIcon = seen.hasIcon || !label->pixmap().isNull();
    }
    seen_ << seen;

    if (!expected_.empty() && seen.text.contains(expected_.front().text)) {
        const Answer answer = expected_.front().answer;
        expected_.pop_front();
        answer(dialog);
    } else {
        unexpected_ << QStringLiteral("unexpected dialog: \"%1\"").arg(seen.text);
        dialog->close();
    }
}

} // namespace drimvale::testing
