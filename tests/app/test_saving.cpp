#include "application.h"
#include "examples.h"
#include "forms.h"
#include "modal_dialogs.h"
#include "report_saving.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace drimvale;
using testing::ModalDialogs;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers Qt's own save dialog by typing `name` into its focused name field, as a user does
// (the dialog drops its proposed selection only for typing there), and clicking Save; notes
// the name it proposed.
ModalDialogs::Answer saveAs(const QString& name, QString* proposed = nullptr) {
    return [=](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        if (proposed)
            *proposed = static_cast<QFileDialog*>(dialog)->selectedFiles().value(0);
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->clear();
        QTest::keyClicks(edit, name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    };
}

} // namespace

class TestSaving : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    std::unique_ptr<Forms> forms_;

    void calculate(const DesignInputs& in) {
        const char* names[] = {"EC15", "EC16", "EC17", "EC33",
                               "EC34", "EC36", "EC27", "ECoefficent"};
        const double values[] = {in.Frequency,         in.CylinderDiameter, in.LengthRatio,
                                 in.WireDiameter,      in.WindingPitch,     in.TurnDiameter,
                                 in.MeasuredBandwidth, in.CapacitiveFactor};
        for (std::size_t i = 0; i < std::size(names); ++i)
            Form1->findChild<QLineEdit*>(names[i])->setText(QString::number(values[i]));
        QTest::mouseClick(Form1->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    }

    void save() { Form1->findChild<QAction*>("N2")->trigger(); }

    QString path(const char* name) const { return folder_.filePath(name); }

private slots:
    void initTestCase() {
        QFile help(folder_.filePath("help_eh.rtf"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        QVERIFY(QDir::setCurrent(folder_.path()));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void init() {
        forms_ = std::make_unique<Forms>();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void cleanup() { forms_.reset(); }

    void savesTheReportInWindows1251() {
        calculate(examples::B);
        ModalDialogs dialogs;
        dialogs.expect("", saveAs(path("b.txt")));
        save();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QFile expected(DRIMVALE_TEST_DATA "/example_b.cp1251.txt");
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = contents(path("b.txt"));
        QCOMPARE(bytes, expected.readAll());
        // "Расчет параметров ЕН Антенны"
        QCOMPARE(bytes.left(bytes.indexOf("\r\n")),
                 QByteArray("\xD0\xE0\xF1\xF7\xE5\xF2 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xEE\xE2 "
                            "\xC5\xCD \xC0\xED\xF2\xE5\xED\xED\xFB"));
    }

    void nothingToSaveWritesAnEmptyFile() {
        ModalDialogs dialogs;
        dialogs.expect("", saveAs(path("before.txt")));
        save();
        QCOMPARE(contents(path("before.txt")), QByteArray());

        // A run that stops at an unreadable field empties the pane first.
        calculate(examples::A);
        Form1->findChild<QLineEdit*>("EC17")->setText("x");
        QTest::mouseClick(Form1->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        dialogs.expect("", saveAs(path("stopped.txt")));
        save();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(contents(path("stopped.txt")), QByteArray());
    }

    void typedNameGetsTheSuffixAndIsProposedAgain() {
        calculate(examples::A);
        ModalDialogs dialogs;
        QString proposed;
        dialogs.expect("", saveAs(path("first")));
        save();
        QCOMPARE(contents(path("first.txt")), ReportFileBytes(examples::expectedReport("A")));
        // The second save proposes the first name and replaces the file without a question.
        calculate(examples::B);
        dialogs.expect("", saveAs(path("first.txt"), &proposed));
        save();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(proposed, path("first.txt"));
        QCOMPARE(contents(path("first.txt")), ReportFileBytes(examples::expectedReport("B")));
    }

    void cancelWritesNothing() {
        calculate(examples::A);
        ModalDialogs dialogs;
        dialogs.expect("", [this](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path("cancelled.txt"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        save();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QVERIFY(!QFile::exists(path("cancelled.txt")));
    }

    void aFailureReachesTheErrorBoxAndKeepsTheReport() {
        calculate(examples::A);
        ModalDialogs dialogs;
        dialogs.expect("", saveAs(path("nosuchfolder/report.txt")));
        dialogs.expect("Cannot create file");
        save();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QVERIFY(dialogs.seen().value(1).text.contains(path("nosuchfolder/report.txt")));
        QVERIFY(dialogs.seen().value(1).hasIcon);
        // The report is still there and can be saved.
        dialogs.expect("", saveAs(path("after.txt")));
        save();
        QCOMPARE(contents(path("after.txt")), ReportFileBytes(examples::expectedReport("A")));
    }
};

DRIMVALE_GUI_TEST_MAIN(TestSaving)
#include "test_saving.moc"
