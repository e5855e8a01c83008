// SPDX-License-Identifier: MIT
// Answers the modal dialogs a test expects and fails it on any other: no test can hang on a
// dialog nobody closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace drimvale::testing {

// What a dialog showed.
struct SeenDialog {
    QString title;
    QString text;
    bool hasIcon = false;
};

class ModalDialogs : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(QWidget* dialog)>;

    ModalDialogs();

    // The next modal dialog must show `text`; `answer` closes it (by default, Enter).
    void expect(const QString& text, Answer answer = {});

    // The dialogs seen so far, expected or not.
    const QList<SeenDialog>& seen() const { return seen_; }
    // Empty when every expected dialog came and no other did; else what went wrong.
    QString problems() const;

    static Answer pressKey(int key);
    // Answers Qt's own save dialog by typing `name` into its focused name field, as a user
    // does (the dialog drops its proposed selection only for typing there), and clicking
    // Save; notes the name it proposed.
    static Answer saveAs(const QString& name, QString* proposed = nullptr);
    // Answers Qt's own open dialog likewise: types `path` and clicks Open.
    static Answer open(const QString& path);

private:
    void poll();

    struct Expected {
        QString text;
        Answer answer;
    };
    std::deque<Expected> expected_;
    QList<SeenDialog> seen_;
    QStringList unexpected_;
    QPointer<QWidget> answering_;
    QTimer timer_;
};

} // namespace drimvale::testing

// Fails the test unless every dialog `dialogs` expected came and no other did.
#define DRIMVALE_VERIFY_DIALOGS(dialogs)                                                           \
    QVERIFY2((dialogs).problems().isEmpty(), qPrintable((dialogs).problems()))

// A test main that runs the test object inside the program's own application object.
#define DRIMVALE_GUI_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char** argv) {                                                              \
        drimvale::Application app(argc, argv);                                                     \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
