// SPDX-License-Identifier: MIT
#include "uInterface.h"

#include "antenna_window.h"
#include "design_document.h"
#include "design_inputs.h"
#include "design_sheet.h"
#include "engine_choice.h"
#include "file_dialogs.h"
#include "file_replacement.h"
#include "forms.h"
#include "input_fields.h"
#include "message_boxes.h"
#include "message_text.h"
#include "number_reading.h"
#include "pictures.h"
#include "presented_inputs.h"
#include "report_encoding.h"
#include "report_writer.h"
#include "rich_text_pane.h"
#include "uHelp.h"
#include "uHelp2.h"
#include "window_placement.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace drimvale {

namespace {

// Sizes at 96 dots per inch; Qt scales them on other screens.
constexpr int PanelWidth = 339;
constexpr QSize ClientSize{792, 474};    // below the menu line
constexpr int MinimumClientHeight = 396; // an outer height of 450
constexpr int AntennaGroupHeight = 140;
constexpr int CoilGroupHeight = 164;
constexpr int BuiltAntennaGroupHeight = 112;
constexpr int EditWidth = 121;
constexpr int EditHeight = 21;
constexpr int LabelToEdit = 20;

const char* const WindowTitle = "Программа для расчета параметров ЕН Антенны";

// The caption's third letter is a Latin "c", followed by the Cyrillic "с".
const char* const CalculateCaption = "&Ра\x63сч"
                                     "итать";

const char* const BandwidthExplanation =
    "это окно для ввода величины полосы пропускания по уровню 3 dB, измеренной у "
    "настроенной антенны. При начальном расчете, вводится максимальное расчетное значение "
    "автоматически (но в окне высвечивается \"0\").";

QGroupBox* createGroup(QWidget* parent, const char* name, const char* title) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(LabelToEdit);
    grid->setVerticalSpacing(11);
    grid->setContentsMargins(4, 6, 8, 4);
    grid->setColumnStretch(0, 1);
    return group;
}

// At least the designed height; more where the font in use needs it. (A minimum height
// set once would hide what a larger font needs.)
void fitGroupHeight(QGroupBox* group, int designedHeight) {
    group->setMinimumHeight(std::max(designedHeight, group->layout()->totalMinimumSize().height()));
}

// What an input field shows again when its text is not a number.
const char* resetTextOf(const QLineEdit& field) {
    for (const InputField& input : InputFields)
        if (field.objectName() == QLatin1String(input.objectName))
            return input.resetText;
    return "";
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<DesignDocument>(fullwave::ChosenEngine())) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(WindowTitle));
    // The design document follows the reports: the antenna window, the sheet and the project
    // all take the design from it.
    connect(this, &TForm1::reportWritten, document_.get(), &DesignDocument::setDesign);
    connect(this, &TForm1::reportCleared, document_.get(), &DesignDocument::clearDesign);

    createMenu();
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createInputPanel());
    RichEdit1 = new RichTextPane(central);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    layout->addWidget(RichEdit1, 1);
    setCentralWidget(central);

    resize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    fitMinimumSizeToContent();

    // The fields in their table's order, then the button and the report.
    QWidgetList tabOrder;
    for (const InputField& field : InputFields)
        tabOrder << findChild<QLineEdit*>(field.objectName);
    tabOrder << BitBtn1 << RichEdit1;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    tabOrder.front()->setFocus();

    decimalSeparator_ = QLocale().decimalPoint();
}

TForm1::~TForm1() = default;

void TForm1::createMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto addMenu = [this](const char* name, const char* title) {
        QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(title));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [this](QMenu* menu, const char* name, const char* text, auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                Guarded([this, handler] { (this->*handler)(); }));
        return action;
    };
    N1 = addMenu("N1", "Файл");
    N2 = addItem(N1, "N2", "Сохранить", &TForm1::N2Click);
    N3 = addItem(N1, "N3", "Выход", &TForm1::N3Click);
    N4 = addMenu("N4", "Справка");
    N5 = addItem(N4, "N5", "Помощь", &TForm1::N5Click);
    N6 = addItem(N4, "N6", "О Программе", &TForm1::N6Click);

    QMenu* antenna = addMenu("antennaMenu", "Антенна");
    addItem(antenna, "antennaWindowAction", "Чертёж и характеристика", &TForm1::showAntennaWindow);
    // The design sheet is there to export or print only while the pane holds a report.
    for (QAction* action :
         {addItem(antenna, "exportPdfAction", "Экспорт в PDF…", &TForm1::exportSheet),
          addItem(antenna, "printAction", "Печать…", &TForm1::printSheet)}) {
        action->setEnabled(false);
        connect(this, &TForm1::reportWritten, action, [action] { action->setEnabled(true); });
        connect(this, &TForm1::reportCleared, action, [action] { action->setEnabled(false); });
    }
    saveProjectAction_ =
        addItem(antenna, "saveProjectAction", "Сохранить проект…", &TForm1::saveProject);
    openProjectAction_ =
        addItem(antenna, "openProjectAction", "Открыть проект…", &TForm1::openProject);
    saveProjectAction_->setShortcut(QKeySequence::Save);
    openProjectAction_->setShortcut(QKeySequence::Open);
}

QWidget* TForm1::createInputPanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setMinimumWidth(PanelWidth); // wider where the system's font needs it
    Panel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    // Each group as its first field comes, then its fields row by row.
    std::array<QGroupBox*, InputGroups.size()> groups{};
    std::array<int, InputGroups.size()> rows{};
    for (const InputField& field : InputFields) {
        QGroupBox*& group = groups.at(field.group);
        if (!group)
            group = createGroup(Panel1, InputGroups[field.group].objectName,
                                InputGroups[field.group].title);
        addLabelledEdit(group, rows[field.group]++, field);
    }
    GroupBox1 = groups[0];
    GroupBox2 = groups[1];
    GroupBox3 = groups[2];
    Label1 = new QLabel(QString::fromUtf8(BandwidthExplanation), GroupBox3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    static_cast<QGridLayout*>(GroupBox3->layout())->addWidget(Label1, 1, 0, 1, 2);

    BitBtn1 = new QPushButton(CalculateIcon(), QString::fromUtf8(CalculateCaption), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(159, 41);
    BitBtn1->setIconSize(QSize(22, 22));
    // Outside a dialog a button takes Enter only when it is an auto-default one; that makes
    // it no default button: Enter elsewhere does not reach it.
    BitBtn1->setAutoDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));

    column->addWidget(GroupBox1);
    column->addWidget(GroupBox2);
    column->addWidget(GroupBox3);
    column->addSpacing(7);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addSpacing(75);
    buttonRow->addWidget(BitBtn1);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    column->addStretch();
    return Panel1;
}

void TForm1::addLabelledEdit(QGroupBox* group, int row, const InputField& field) {
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(field.objectName));
    edit->setFixedSize(EditWidth, EditHeight);
    edit->setToolTip(QString::fromUtf8(field.tooltip));
    edit->installEventFilter(this);
    // What the user types is the project's; what the program writes there (an opened project,
    // a reset value) is not a change of theirs.
    connect(edit, &QLineEdit::textEdited, document_.get(), &DesignDocument::markModified);
    auto* label = new QLabel(QString::fromUtf8(CaptionOf(field.member)), group);
    label->setBuddy(edit);
    auto* grid = static_cast<QGridLayout*>(group->layout());
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, row, 1);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        Guarded([&] { EC15KeyPress(watched, *static_cast<QKeyEvent*>(event)); })();
    return false; // the field handles its key as it would anyway
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator_ = QLocale().decimalPoint();
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitMinimumSizeToContent();
}

void TForm1::fitMinimumSizeToContent() {
    // The designed minimum, larger where the font is: squeezed below what its content needs,
    // the input panel would lay its groups over one another.
    fitGroupHeight(GroupBox1, AntennaGroupHeight);
    fitGroupHeight(GroupBox2, CoilGroupHeight);
    fitGroupHeight(GroupBox3, BuiltAntennaGroupHeight);
    // The wrapped explanation needs a height for the panel's width, which a window's minimum
    // size does not ask for on its own.
    const int panelWidth = std::max(PanelWidth, Panel1->sizeHint().width());
    Panel1->setMinimumHeight(Panel1->heightForWidth(panelWidth));
    const QSize designed(ClientSize.width(), MinimumClientHeight + menuBar()->sizeHint().height());
    setMinimumSize(designed.expandedTo(minimumSizeHint()));
}

void TForm1::EC15KeyPress(QObject*, const QKeyEvent& key) {
    // A carriage return: Return or keypad Enter, alone or with Shift.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const auto chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (enter && !(key.modifiers() & chord))
        BitBtn1Click();
}

void TForm1::BitBtn1Click() {
    RichEdit1->clearText();
    emit reportCleared();
    for (const PresentedInput& input : PresentedInputs)
        if (!ReadField(inputs_.*input.member, inputField(input.member)))
            return;
    if (PitchBelowWireDiameter(inputs_))
        ShowSimpleMessage(QString::fromStdString(PitchWarningText));
    CalculateDesign(inputs_, results_);
    WriteReport();
    emit reportWritten(inputs_, results_, decimalSeparator_);
}

QLineEdit* TForm1::inputField(double DesignInputs::*member) const {
    return findChild<QLineEdit*>(InputFieldOf(member).objectName);
}

bool TForm1::ReadField(double& target, QLineEdit* field) {
    const std::optional<double> value = ReadNumber(field->text().toStdString());
    if (!value) {
        field->setText(QString::fromLatin1(resetTextOf(*field)));
        field->setFocus();
        return false;
    }
    target = *value;
    return true;
}

void TForm1::WriteReport() {
    drimvale::WriteReport(*RichEdit1, inputs_, results_, decimalSeparator_);
}

bool TForm1::chooseFileToWrite(QFileDialog*& dialog, const char* name, const QString& suffix,
                               FileKind kind, QString& file) {
    // Made on first use: a file dialog is costly to build and most runs never save.
    if (!dialog)
        dialog = CreateSaveDialog(this, name, suffix);
    const QString chosen = ChooseInLastFolder(*dialog, kind, file);
    if (chosen.isEmpty())
        return false;
    file = chosen;
    return true;
}

void TForm1::N2Click() {
    if (chooseFileToWrite(SaveDialog1, "SaveDialog1", QStringLiteral("txt"), FileKind::Report,
                          lastSavedFile_))
        ReplaceFileContent(lastSavedFile_, ReportFileBytes(RichEdit1->lines()),
                           PipeReader::Required);
}

SheetDesign TForm1::sheetDesign() const {
    // The choices made for the design, the full-wave check of it if one was made, and the note.
    return {inputs_,
            results_,
            decimalSeparator_,
            document_->choices(),
            document_->fullwaveCheck(),
            document_->note()};
}

void TForm1::exportSheet() {
    if (!sheetDialog_) {
        sheetDialog_ = CreateSaveDialog(this, "sheetSaveDialog", QStringLiteral("pdf"));
        sheetDialog_->setWindowTitle(QStringLiteral("Экспорт в PDF"));
    }
    // A name that says which design it is, in the folder of the last export.
    QString file = SheetTitle(sheetDesign()) + QStringLiteral(".pdf");
    if (chooseFileToWrite(sheetDialog_, "sheetSaveDialog", QStringLiteral("pdf"), FileKind::Sheet,
                          file))
        ReplaceFileContent(file, SheetPdf(sheetDesign()), PipeReader::Required);
}

void TForm1::printSheet() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(SheetTitle(sheetDesign()));
    printer.setCreator(SheetCreator());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a file is saving one, as safely as the export: the file that was there stays
    // whole if the new one cannot be written. The design as it is now: a full-wave check may
    // have ended while the dialog was open.
    const SheetDesign design = sheetDesign();
    if (!printer.outputFileName().isEmpty())
        ReplaceFileContent(printer.outputFileName(), SheetPdf(design, printer.pageLayout()),
                           PipeReader::Required);
    else
        PaintSheet(printer, design);
}

void TForm1::N3Click() {
    close();
}

void TForm1::N5Click() {
    ShowAndRaise(Form3);
}

void TForm1::N6Click() {
    ShowAndRaise(Form2);
}

void TForm1::showAntennaWindow() {
    // Made on first use, so that start-up does not pay for it; it shows the design document.
    if (!antennaWindow_) {
        antennaWindow_ = std::make_unique<AntennaWindow>(*document_);
        antennaWindow_->setAttribute(Qt::WA_QuitOnClose, false);
        // The project's keys work in the window that edits the project's choices and note.
        antennaWindow_->addActions({saveProjectAction_, openProjectAction_});
    }
    ShowAndRaise(antennaWindow_.get());
}

} // namespace drimvale
