#include "uHelp.h"

#include "close_button.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace drimvale {

namespace {

const QColor Navy(0, 0, 128);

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
    label->adjustSize();
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О Программе"));
    setFixedSize(542, 299);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 254, 542, 45);
    BitBtn1 = CreateCloseButton(this, Panel1);
    BitBtn1->setGeometry(225, 12, 93, 25);

    Label1 = addLabel(this, "Label1", QStringLiteral("ПРОГРАММА ДЛЯ РАССЧЕТА  ЕН  АНТЕНН"),
                      {92, 33}, 12, true, Navy);
    Label2 = addLabel(this, "Label2", QStringLiteral("Drimvale V " DRIMVALE_VERSION), {195, 59}, 14,
                      true, Navy);
    Label5 =
        addLabel(this, "Label5", QStringLiteral("Техническая поддержка: "), {51, 129}, 12, false);
    Label7 =
        addLabel(this, "Label7", QStringLiteral(DRIMVALE_CREDIT_SUPPORT), {248, 129}, 12, true);
    Label6 = addLabel(this, "Label6", QStringLiteral("Формулы для расчета:"), {51, 165}, 12, false);
    Label9 =
        addLabel(this, "Label9", QStringLiteral(DRIMVALE_CREDIT_FORMULAS), {248, 165}, 12, true);
    Label4 = addLabel(this, "Label4", QStringLiteral("Программирование:"), {51, 203}, 12, false);
    Label8 =
        addLabel(this, "Label8", QStringLiteral(DRIMVALE_CREDIT_PROGRAMMING), {248, 203}, 12, true);

    // The Close button is the only control that takes the focus.
    setFocusProxy(BitBtn1);
    BitBtn1->setFocus();
}

} // namespace drimvale
