// SPDX-License-Identifier: MIT
// Qt's own texts (context menus, standard dialogs) in the user's language; the program's own
// texts are Russian whatever the language. CTest runs this under a Russian and under the C
// locale.
#include "application.h"
#include "examples.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "uHelp.h"
#include "uHelp2.h"
#include "uInterface.h"

#include <QAction>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// What a user sees of Qt's texts: a field's context menu and the save dialog's title.
QStringList qtTexts() {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    texts << dialog.windowTitle();
    return texts;
}

bool russian(const QStringList& texts) {
    return texts.contains("&Копировать") && texts.contains("Сохранить как");
}

bool english(const QStringList& texts) {
    return texts.contains("&Copy") && texts.contains("Save As");
}

const QString QtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

    ProgramFixture program_;

private slots:
    void initTestCase() { QVERIFY(program_.prepare()); }

    // The program's start-up chose Qt's texts by the user's locale.
    void startUpFollowsTheUserLanguage() {
        const QStringList texts = qtTexts();
        if (QLocale::system().language() == QLocale::Russian)
            QVERIFY2(russian(texts), qPrintable(texts.join(", ")));
        else
            QVERIFY2(english(texts), qPrintable(texts.join(", ")));
    }

    void russianTranslationsLoad() {
        QTranslator translator;
        QVERIFY(InstallQtTranslations(translator, QLocale(QLocale::Russian, QLocale::Russia),
                                      QtTranslations));
        const QStringList texts = qtTexts();
        QVERIFY2(russian(texts), qPrintable(texts.join(", ")));
        QVERIFY(texts.contains("Выделить всё"));
    }

    // A language Qt has no translation for, or a folder without them, changes nothing.
    void missingTranslationsChangeNothing_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("emptyFolder");
        QTest::newRow("Russian, no translations installed")
            << QLocale(QLocale::Russian, QLocale::Russia) << true;
        QTest::newRow("the C locale") << QLocale::c() << false;
    }

    void missingTranslationsChangeNothing() {
        QFETCH(QLocale, locale);
        QFETCH(bool, emptyFolder);
        const QStringList before = qtTexts();
        QTemporaryDir empty;
        QTranslator translator;
        QVERIFY(!InstallQtTranslations(translator, locale,
                                       emptyFolder ? empty.path() : QtTranslations));
        QCOMPARE(qtTexts(), before);
    }

    // Qt's translations leave the program's own texts, and the OK of its error box, alone.
    void ownTextsStayRussian() {
        QTranslator translator;
        QVERIFY(InstallQtTranslations(translator, QLocale(QLocale::Russian, QLocale::Russia),
                                      QtTranslations));
        QVERIFY(program_.start());
        QCOMPARE(Form1->windowTitle(), QString("Программа для расчета параметров ЕН Антенны"));
        QCOMPARE(Form1->menuBar()->actions().value(0)->text(), QString("Файл"));
        QCOMPARE(Form1->findChild<QPushButton*>("BitBtn1")->text(),
                 QString("&Ра") + QChar(u'c') + QString("считать"));
        QCOMPARE(Form2->windowTitle(), QString("О Программе"));
        QCOMPARE(Form3->windowTitle(), QString("Form3"));
        QCOMPARE(Form3->findChild<QPushButton*>("BitBtn1")->text(), QString("&Закрыть"));

        ModalDialogs dialogs;
        dialogs.expect("Floating point division by zero.", [](QWidget* box) {
            const auto buttons = box->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.value(0)->text(), QString("OK"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        Fill(examples::B);
        Field("EC15")->setText("0");
        ClickCalculate();
        DRIMVALE_VERIFY_DIALOGS(dialogs);
        program_.stop();
    }
};

DRIMVALE_GUI_TEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
