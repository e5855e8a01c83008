// SPDX-License-Identifier: MIT
// The main window at its minimum size: every input row, the bandwidth explanation and the
// Calculate button keep a place of their own inside their group, whatever the font. CTest
// runs this once as it is and once with QT_SCALE_FACTOR=2.
#include "application.h"
#include "forms.h"
#include "main_window_driver.h"
#include "modal_dialogs.h"
#include "uInterface.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace drimvale;
using namespace drimvale::testing;

namespace {

// The designed minimum below the menu line.
constexpr QSize DesignedMinimumClientSize{792, 396};

// A part of the input panel, in the panel's coordinates.
struct Part {
    QString name;
    QRect rect;
    const QGroupBox* group = nullptr;
};

QRect inPanel(const QWidget* widget, const QWidget* panel) {
    return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
}

const QGroupBox* groupOf(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget->parentWidget());
}

// The input rows (caption and field together), the explanation and the button.
QList<Part> inputPanelParts(const QWidget* panel) {
    QList<Part> parts;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->buddy())
            continue;
        const QWidget* edit = label->buddy();
        parts.append(
            {edit->objectName(), inPanel(label, panel) | inPanel(edit, panel), groupOf(edit)});
    }
    const auto* explanation = panel->findChild<QLabel*>("Label1");
    parts.append({"Label1", inPanel(explanation, panel), groupOf(explanation)});
    parts.append({"BitBtn1", inPanel(panel->findChild<QPushButton*>("BitBtn1"), panel)});
    return parts;
}

QString describe(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestMainWindowLayout : public QObject {
    Q_OBJECT

    ProgramFixture program_;
    QFont programFont_;

    // Shrinks the main window to its minimum size and fails on any part that overlaps
    // another, leaves its group or is cut off.
    void checkAtMinimumSize() {
        Form1->resize(Form1->minimumSize());
        QTRY_COMPARE(Form1->size(), Form1->minimumSize());
        const auto* panel = Form1->findChild<QFrame*>("Panel1");
        const QList<Part> parts = inputPanelParts(panel);
        QCOMPARE(parts.size(), 10);
        QStringList faults;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const Part& part = parts[i];
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                if (part.rect.intersects(parts[j].rect))
                    faults << part.name + " " + describe(part.rect) + " overlaps " + parts[j].name +
                                  " " + describe(parts[j].rect);
            const QRect room =
                part.group ? QRect(part.group->mapTo(panel, QPoint(0, 0)), part.group->size())
                                 .marginsRemoved(part.group->contentsMargins())
                           : panel->contentsRect();
            if (!room.contains(part.rect))
                faults << part.name + " " + describe(part.rect) + " leaves " + describe(room);
        }
        const auto groups = panel->findChildren<QGroupBox*>();
        for (qsizetype i = 0; i < groups.size(); ++i)
            for (qsizetype j = i + 1; j < groups.size(); ++j)
                if (inPanel(groups[i], panel).intersects(inPanel(groups[j], panel)))
                    faults << groups[i]->title() + " overlaps " + groups[j]->title();
        const auto* explanation = panel->findChild<QLabel*>("Label1");
        if (explanation->height() < explanation->heightForWidth(explanation->width()))
            faults << "the bandwidth explanation is cut off";
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));

        const int menuHeight = Form1->menuBar()->height();
        QVERIFY(Form1->minimumWidth() >= DesignedMinimumClientSize.width());
        QVERIFY(Form1->minimumHeight() - menuHeight >= DesignedMinimumClientSize.height());
    }

private slots:
    void initTestCase() {
        programFont_ = QApplication::font();
        QVERIFY(program_.prepare());
    }
    void cleanup() {
        program_.stop();
        QApplication::setFont(programFont_);
    }

    void nothingOverlapsAtTheMinimumSize_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("the program's font") << 0;
        QTest::newRow("a 10-point system font") << 10;
        QTest::newRow("a 14-point system font") << 14;
    }

    void nothingOverlapsAtTheMinimumSize() {
        QFETCH(int, pointSize);
        if (pointSize > 0) {
            QFont larger = programFont_;
            larger.setPointSize(pointSize);
            QApplication::setFont(larger);
        }
        QVERIFY(program_.start());
        checkAtMinimumSize();
    }

    // The font may grow while the window is open (the desktop's settings change).
    void minimumSizeFollowsAFontChange() {
        QVERIFY(program_.start());
        const QSize before = Form1->minimumSize();
        QFont larger = programFont_;
        larger.setPointSize(16);
        QApplication::setFont(larger);
        QTRY_VERIFY(Form1->minimumHeight() > before.height());
        checkAtMinimumSize();
    }
};

DRIMVALE_GUI_TEST_MAIN(TestMainWindowLayout)
#include "test_main_window_layout.moc"
