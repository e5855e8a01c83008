// SPDX-License-Identifier: MIT
#include "uHelp.h"

#include "close_button.h"
#include "drimvale_version.h"
#include "when_first_polished.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace drimvale {

namespace {

const QColor Navy(0, 0, 128);
constexpr int DesignedWidth = 542;
constexpr int DesignedNamesLeft = 248;

// A label at its place; it is sized to its text when the window is laid out.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint at, int points,
                 bool bold, const QColor& colour = QColor()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(points);
    font.setBold(bold);
    label->setFont(font);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    label->move(at);
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О Программе"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    BitBtn1 = CreateCloseButton(this, Panel1);

    Label1 = addLabel(this, "Label1", QStringLiteral("ПРОГРАММА ДЛЯ РАССЧЕТА  ЕН  АНТЕНН"),
                      {92, 33}, 12, true, Navy);
    Label2 = addLabel(this, "Label2", QStringLiteral("Drimvale V " DRIMVALE_VERSION), {195, 59}, 14,
                      true, Navy);
    Label5 =
        addLabel(this, "Label5", QStringLiteral("Техническая поддержка: "), {51, 129}, 12, false);
    Label7 = addLabel(this, "Label7", QStringLiteral(DRIMVALE_CREDIT_SUPPORT),
                      {DesignedNamesLeft, 129}, 12, true);
    Label6 = addLabel(this, "Label6", QStringLiteral("Формулы для расчета:"), {51, 165}, 12, false);
    Label9 = addLabel(this, "Label9", QStringLiteral(DRIMVALE_CREDIT_FORMULAS),
                      {DesignedNamesLeft, 165}, 12, true);
    Label4 = addLabel(this, "Label4", QStringLiteral("Программирование:"), {51, 203}, 12, false);
    Label8 = addLabel(this, "Label8", QStringLiteral(DRIMVALE_CREDIT_PROGRAMMING),
                      {DesignedNamesLeft, 203}, 12, true);

    setFixedSize(DesignedWidth, 299);
    Panel1->setGeometry(0, 254, DesignedWidth, 45);
    BitBtn1->setGeometry((DesignedWidth - 93) / 2, 12, 93, 25);

    // Measuring text loads its font, and the about window's three fonts are not worth loading
    // before the main window's first paint.
    new WhenFirstPolished(this, [this] {
        for (QLabel* label : {Label1, Label2, Label5, Label7, Label6, Label9, Label4, Label8})
            label->adjustSize();
        // The names stand at 248, right of their captions in the designed font; a wider font
        // moves them right of the widest caption and widens the window as far as they need.
        // The window stays fixed in size, its titles and Close button centred.
        int namesLeft = DesignedNamesLeft;
        for (const QLabel* caption : {Label5, Label6, Label4})
            namesLeft = std::max(namesLeft, caption->geometry().right() + 5);
        int width = DesignedWidth;
        for (QLabel* name : {Label7, Label9, Label8}) {
            name->move(namesLeft, name->y());
            width = std::max(width, name->geometry().right() + 20);
        }
        for (QLabel* title : {Label1, Label2})
            title->move(title->x() + (width - DesignedWidth) / 2, title->y());
        setFixedSize(width, 299);
        Panel1->setGeometry(0, 254, width, 45);
        BitBtn1->setGeometry((width - 93) / 2, 12, 93, 25);
    });

    // The Close button is the only control that takes the focus.
    setFocusProxy(BitBtn1);
    BitBtn1->setFocus();
}

} // namespace drimvale
