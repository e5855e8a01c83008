// SPDX-License-Identifier: MIT
#include "application.h"
#include "files.h"
#include "forms.h"
#include "help_document.h"
#include "message_boxes.h"
#include "modal_dialogs.h"
#include "pane_measures.h"
#include "rich_text_pane.h"
#include "uHelp.h"
#include "uHelp2.h"
#include "uInterface.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include <unistd.h>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

const char* const HelpMissing = "Не найден файл справки";
// Set in a copy of the test program that checks candidates its parent prepared.
const char* const CandidatesPrepared = "DRIMVALE_HELP_CANDIDATES_PREPARED";

// Above this many bytes, while it is not 0, every allocation fails as when memory runs out.
std::size_t failAllocationsAbove = 0;

RichTextPane* helpPane() {
    return Form3->findChild<RichTextPane*>("RichEdit1");
}

// Where the configured installation keeps the document.
QString installedHelp() {
    return HelpDocumentCandidates().value(2);
}

} // namespace

void* operator new(std::size_t size) {
    void* memory = failAllocationsAbove != 0 && size > failAllocationsAbove
                       ? nullptr
                       : std::malloc(std::max<std::size_t>(size, 1));
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

class TestHelpAndAbout : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<Forms> forms_;

    // Starts the program's windows in a fresh current directory holding `help` (none when
    // null) and returns what start-up showed.
    QList<testing::SeenDialog> start(const QByteArray& help, bool expectMissing = false) {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!help.isNull() && !WriteFile(folder_->filePath("help_eh.rtf"), help))
            qFatal("cannot write the help document");
        QDir::setCurrent(folder_->path());
        ModalDialogs dialogs;
        if (expectMissing)
            dialogs.expect(HelpMissing);
        forms_ = std::make_unique<Forms>();
        Form1->show();
        if (!dialogs.problems().isEmpty())
            qWarning("%s", qPrintable(dialogs.problems()));
        return dialogs.seen();
    }

    void help() { Form1->findChild<QAction*>("N5")->trigger(); }
    void about() { Form1->findChild<QAction*>("N6")->trigger(); }

private slots:
    void cleanup() { forms_.reset(); }

    // A document that cannot be read is reported as a missing one.
    void missingDocumentIsReportedAtStartUp_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("larger than the limit") << QByteArray(MaxHelpDocumentBytes + 1, 'x');
    }

    void missingDocumentIsReportedAtStartUp() {
        QFETCH(QByteArray, document);
        if (QFileInfo::exists(installedHelp()))
            QSKIP("a help document is installed on this machine");
        const auto seen = start(document, true);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.value(0).text, QString(HelpMissing));
        QCOMPARE(seen.value(0).title, ApplicationTitle());
        QVERIFY(!seen.value(0).hasIcon);
        help();
        QVERIFY(Form3->isVisible());
        QCOMPARE(helpPane()->textLength(), 0);
    }

    // Any other fault, here memory run out while the document is decoded (Windows-1251 into
    // twice its bytes) as the help window first opens, is no missing document: the error box
    // says it, and the program goes on with the pane empty.
    void otherFaultsReachTheErrorBox() {
        QVERIFY(start(QByteArray(MaxHelpDocumentBytes, '\xcf')).isEmpty());
        ModalDialogs dialogs;
        failAllocationsAbove = MaxHelpDocumentBytes;
        help();
        failAllocationsAbove = 0;
        const auto seen = dialogs.seen();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.value(0).text, QString("std::bad_alloc."));
        QVERIFY(seen.value(0).hasIcon);
        QVERIFY(Form3->isVisible());
        QCOMPARE(helpPane()->textLength(), 0);
    }

    void plainTextShowsAsPlainTextIndented() {
        QVERIFY(start("First paragraph\nSecond one, {\\b not} RTF\n").isEmpty());
        help();
        QCOMPARE(helpPane()->lines(),
                 QStringList({"First paragraph", "Second one, {\\b not} RTF"}));
        for (QTextBlock b = helpPane()->document()->begin(); b.isValid(); b = b.next())
            QCOMPARE(FirstLineIndentPoints(*helpPane(), b), 5.0);
    }

    // Rich text is told from plain text by its header; plain text is UTF-8 where it is valid.
    void documentText_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("rich text") << QByteArray("{\\rtf1 a\\par b}") << QStringList{"a", "b"};
        QTest::newRow("plain text")
            << QByteArray("Hello\r\nWorld\n") << QStringList{"Hello", "World"};
        QTest::newRow("plain UTF-8") << QByteArray("Привет\rмир") << QStringList{"Привет", "мир"};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a")
                                         << QStringList{"a"};
        QTest::newRow("plain Windows-1251")
            << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << QStringList{"Привет"};
        QTest::newRow("not RTF without its header")
            << QByteArray("\\foobar") << QStringList{"\\foobar"};
        QTest::newRow("empty") << QByteArray() << QStringList();
    }

    void documentText() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        RichTextPane pane;
        pane.setPlainText("left from before");
        ShowHelpDocument(content, pane);
        QCOMPARE(pane.lines(), lines);
    }

    // The first line of every paragraph moves to 5 points; hanging lines keep their offset.
    void richTextKeepsItsStylesButNotItsFirstIndent() {
        QVERIFY(start("{\\rtf1{\\b Bold} title\\par\\pard\\li720\\fi-360 item\\par"
                      "\\pard\\li1440 indented\\par}")
                    .isEmpty());
        help();
        QTextDocument* document = helpPane()->document();
        QCOMPARE(document->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            QCOMPARE(FirstLineIndentPoints(*helpPane(), b), 5.0);
        const QTextBlockFormat item = document->findBlockByNumber(1).blockFormat();
        const qreal px = helpPane()->logicalDpiY() / 72.0;
        QCOMPARE(item.leftMargin(), (5 + 18) * px);
        QCOMPARE(item.textIndent(), -18 * px);
    }

    void ourDocumentLoads() {
        QFile ours(DRIMVALE_HELP_DOCUMENT);
        QVERIFY(ours.open(QIODevice::ReadOnly));
        QVERIFY(start(ours.readAll()).isEmpty());
        // The pane is filled as the window first opens; the main window's start-up does not
        // wait for it.
        QCOMPARE(helpPane()->textLength(), 0);
        help();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        const QString text = helpPane()->toPlainText();
        QVERIFY(text.startsWith("Drimvale — расчет ЕН антенны"));
        QVERIFY(text.contains("Емкостной фактор"));
        QVERIFY(helpPane()->document()->blockCount() > 15);
        // The top is shown, nothing selected.
        QCOMPARE(PaneSelectionStart(*helpPane()), 0);
        QCOMPARE(PaneSelectionLength(*helpPane()), 0);
        QCOMPARE(helpPane()->verticalScrollBar()->value(), 0);
    }

    void lookupOrder() {
        const QStringList candidates = HelpDocumentCandidates();
        const QDir executableDir(QCoreApplication::applicationDirPath());
        QCOMPARE(candidates.size(), 4);
        QCOMPARE(candidates[0], QDir::current().filePath("help_eh.rtf"));
        QCOMPARE(candidates[1], QDir::cleanPath(executableDir.filePath(DRIMVALE_DATA_DIR_FROM_BINDIR
                                                                       "/help_eh.rtf")));
        QCOMPARE(candidates[2], QString(DRIMVALE_DATA_DIR "/help_eh.rtf"));
        QCOMPARE(candidates[3], executableDir.filePath("help_eh.rtf"));
    }

    // A candidate that cannot be read whole is passed over like a missing one: a folder, one
    // larger than the limit (one exactly at it is read), one its user may not read. The one
    // beside the executable is found from anywhere, after the current folder's.
    //
    // Each case runs in a copy of this program in a temporary folder of its own: the document
    // beside it stays the case's own (the build's executable shares its folder with the other
    // tests, which read a document from there), and "nobody", whom the permission case runs as
    // where the tests run as root (permissions do not bind root, as in CI), can reach the copy
    // wherever the checkout lies.
    void unreadableCandidatesArePassedOver_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QByteArray>("found");
        QTest::newRow("none") << "none" << QByteArray("beside");
        QTest::newRow("folder") << "folder" << QByteArray("beside");
        QTest::newRow("too large") << "too large" << QByteArray("beside");
        QTest::newRow("at the limit") << "at the limit" << QByteArray(MaxHelpDocumentBytes, 'x');
        QTest::newRow("no read permission") << "no read permission" << QByteArray("beside");
    }

    void unreadableCandidatesArePassedOver() {
        QFETCH(QString, shape);
        QFETCH(QByteArray, found);
        if (qEnvironmentVariableIsSet(CandidatesPrepared)) {
            // The copy started below: the candidates were prepared by the parent.
            QCOMPARE(ReadHelpDocument().value_or("none"), found);
            return;
        }
        if (QFileInfo::exists(installedHelp()))
            QSKIP("a help document is installed on this machine");
        QTemporaryDir here;
        const QString candidate = here.filePath("help_eh.rtf");
        if (shape == "folder")
            QVERIFY(QDir(here.path()).mkdir("help_eh.rtf"));
        else if (shape != "none")
            QVERIFY(WriteFile(candidate, shape == "too large"
                                             ? QByteArray(MaxHelpDocumentBytes + 1, 'x')
                                         : shape == "at the limit" ? found
                                                                   : "not to be read"));
        if (shape == "no read permission")
            QVERIFY(QFile::setPermissions(candidate, QFileDevice::WriteOwner));

        // bin/ keeps the copy's installed-layout candidate inside its folder too.
        QTemporaryDir copyFolder;
        QVERIFY(QDir(copyFolder.path()).mkdir("bin"));
        const QString program = copyFolder.filePath("bin/test_help_and_about");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        QVERIFY(WriteFile(copyFolder.filePath("bin/help_eh.rtf"), "beside"));
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
        for (const QString& folder : {here.path(), copyFolder.path(), copyFolder.filePath("bin")})
            QVERIFY(QFile::setPermissions(folder, open));

        QStringList command{program, "unreadableCandidatesArePassedOver:" + shape};
        if (shape == "no read permission" && geteuid() == 0) {
            const QStringList asNobody{"--reuid=nobody", "--regid=nogroup", "--clear-groups"};
            QProcess probe;
            probe.start("setpriv", asNobody + QStringList{"test", "-x", program});
            if (!probe.waitForStarted())
                QSKIP("setpriv cannot be started to drop root's privileges");
            if (!probe.waitForFinished() || probe.exitCode() != 0)
                QSKIP("\"nobody\" cannot reach the temporary folder to run the check");
            command = QStringList{"setpriv"} + asNobody + command;
        }
        QProcess child;
        child.setWorkingDirectory(here.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(CandidatesPrepared, "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(command.takeFirst(), command);
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // A file may hold more than the file system reports (those of /proc report nothing): all
    // of it is read, up to the limit.
    void documentLargerThanItsReportedSize() {
        QTemporaryDir here;
        QVERIFY(QFile::link("/proc/self/status", here.filePath("help_eh.rtf")));
        QDir::setCurrent(here.path());
        const std::optional<QByteArray> content = ReadHelpDocument();
        QVERIFY(content);
        QVERIFY(content->startsWith("Name:"));
        QVERIFY(content->contains("\nPid:"));
    }

    void helpWindowKeepsItsPlaceAndScroll() {
        QVERIFY(start("{\\rtf1 " + QByteArray("line\\par ").repeated(300) + "}").isEmpty());
        help();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QVERIFY(Form3->width() >= 853 && Form3->height() >= 300);
        Form3->setGeometry(40, 50, 900, 400);
        helpPane()->verticalScrollBar()->setValue(200);
        Form3->findChild<QPushButton*>("BitBtn1")->click();
        QVERIFY(!Form3->isVisible());
        help();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(Form3->geometry(), QRect(40, 50, 900, 400));
        QCOMPARE(helpPane()->verticalScrollBar()->value(), 200);
        // The text pane cannot be made smaller than 550 x 300 beside the 303-pixel column.
        Form3->resize(100, 100);
        QVERIFY(Form3->width() >= 853 && Form3->height() >= 300);
    }

    void oneInstanceOfEach() {
        QVERIFY(start("{\\rtf1 x}").isEmpty());
        help();
        help();
        about();
        about();
        QVERIFY(Form2->isVisible() && Form3->isVisible());
        int aboutWindows = 0, helpWindows = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            aboutWindows += qobject_cast<TForm2*>(w) != nullptr;
            helpWindows += qobject_cast<TForm3*>(w) != nullptr;
        }
        QCOMPARE(aboutWindows, 1);
        QCOMPARE(helpWindows, 1);
        // The main window stays usable meanwhile.
        QVERIFY(!Form2->isModal() && !Form3->isModal());
        QVERIFY(Form1->isEnabled());
    }

    void aboutWindow() {
        QVERIFY(start("{\\rtf1 x}").isEmpty());
        about();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->windowTitle(), QString("О Программе"));
        // Fixed in size: 542 x 299, wider only where the system's font needs it.
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QCOMPARE(Form2->height(), 299);
        QVERIFY(Form2->width() >= 542);
        for (const auto& [caption, name] :
             {std::pair{"Label5", "Label7"}, {"Label6", "Label9"}, {"Label4", "Label8"}}) {
            const QRect captionRect = Form2->findChild<QLabel*>(caption)->geometry();
            const QRect nameRect = Form2->findChild<QLabel*>(name)->geometry();
            QVERIFY(nameRect.left() >= 248 && nameRect.left() > captionRect.right());
            QCOMPARE(nameRect.top(), captionRect.top());
            QVERIFY(nameRect.right() < Form2->width());
        }
        auto text = [](const char* name) { return Form2->findChild<QLabel*>(name)->text(); };
        QCOMPARE(text("Label1"), QString("ПРОГРАММА ДЛЯ РАССЧЕТА  ЕН  АНТЕНН"));
        QCOMPARE(text("Label2"), QString("Drimvale V 1.2"));
        QCOMPARE(text("Label5"), QString("Техническая поддержка: "));
        QCOMPARE(text("Label6"), QString("Формулы для расчета:"));
        QCOMPARE(text("Label4"), QString("Программирование:"));
        for (const char* credit : {"Label7", "Label8", "Label9"})
            QVERIFY(!text(credit).isEmpty());
        QCOMPARE(Form2->findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
                 QColor(0, 0, 128));
        QVERIFY(Form2->findChild<QLabel*>("Label7")->font().bold());
        QVERIFY(!Form2->findChild<QLabel*>("Label5")->font().bold());

        // The Close button has the focus: Enter closes the window, Esc does not.
        auto* close = Form2->findChild<QPushButton*>("BitBtn1");
        QApplication::setActiveWindow(Form2);
        QTRY_COMPARE(QApplication::focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Escape);
        QVERIFY(Form2->isVisible());
        QTest::keyClick(close, Qt::Key_Return);
        QVERIFY(!Form2->isVisible());
        // It comes back where it was.
        const QPoint place = Form2->pos();
        about();
        QCOMPARE(Form2->pos(), place);
    }
};

DRIMVALE_GUI_TEST_MAIN(TestHelpAndAbout)
#include "test_help_and_about.moc"
