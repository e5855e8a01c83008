// SPDX-License-Identifier: MIT
#include "measurement_panel.h"

#include "design_document.h"
#include "elided_label.h"
#include "file_dialogs.h"
#include "measurement_verdict.h"
#include "message_boxes.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTranslator>
#include <QUrl>

namespace drimvale {

namespace {

QString refusalText(const QString& fileName, const MeasurementError& error) {
    const QString where =
        error.line > 0 ? QStringLiteral("строка %1: ").arg(error.line) : QString();
    // A reason that asks ends with its question mark, not a full stop after it.
    const QString end = error.reason.endsWith(u'?') ? QString() : QStringLiteral(".");
    return QStringLiteral("Не удаётся прочитать измерение «%1»: %2%3%4")
        .arg(PrintableFileName(fileName), where, error.reason, end);
}

// A file whose name says it is a measurement: .s1p or .csv.
bool isMeasurementFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("s1p") || suffix == QLatin1String("csv");
}

// The one local file dragged, if its name says it is a measurement.
QString measurementFileIn(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return isMeasurementFile(path) ? path : QString();
}

} // namespace

void SayLibraryReasonsInRussian() {
    [[maybe_unused]] static const bool installed = [] {
        bool all = true;
        for (const char* name : {"drimvale-measurement", "drimvale-analyser"}) {
            auto* translator = new QTranslator(QCoreApplication::instance());
            all = translator->load(QStringLiteral(":/translations/%1_ru.qm").arg(name)) &&
                  QCoreApplication::installTranslator(translator) && all;
        }
        return all;
    }();
}

MeasurementPanel::MeasurementPanel(DesignDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("measurementPanel"));
    auto* load = new QPushButton(QStringLiteral("&Загрузить измерение…"), this);
    load->setObjectName(QStringLiteral("loadMeasurement"));
    load->setToolTip(QStringLiteral("Файл анализатора: Touchstone (.s1p) или CSV; "
                                    "его можно и перетащить в окно"));
    connect(load, &QPushButton::clicked, this, Guarded([this] { chooseFile(); }));
    remove_ = new QPushButton(QStringLiteral("&Убрать измерение"), this);
    remove_->setObjectName(QStringLiteral("removeMeasurement"));
    connect(remove_, &QPushButton::clicked, this,
            [this] { document_.setMeasurement(std::nullopt); });
    fileName_ = new ElidedLabel(this);
    fileName_->setObjectName(QStringLiteral("measurementFile"));

    turnsField_ = new QWidget(this);
    builtTurns_ = new QDoubleSpinBox(turnsField_);
    builtTurns_->setObjectName(QStringLiteral("builtTurns"));
    builtTurns_->setRange(0, 10000);
    builtTurns_->setDecimals(2);
    builtTurns_->setSingleStep(0.25);
    // Its least value is no value: the report's turns.
    builtTurns_->setSpecialValueText(QStringLiteral("как на листе"));
    builtTurns_->setKeyboardTracking(false); // a number typed in counts once, not per digit
    builtTurns_->setToolTip(QStringLiteral("Сколько витков на катушке на самом деле; наименьшее "
                                           "значение — сколько велено намотать"));
    connect(builtTurns_, &QDoubleSpinBox::valueChanged, this, [this](double turns) {
        document_.setBuiltTurns(turns == builtTurns_->minimum() ? std::nullopt
                                                                : std::optional(turns));
    });
    // The caption the figure of these turns has in the verdict.
    auto* turnsLabel =
        new QLabel(QString::fromUtf8(
                       RowOf(MeasurementAnalysisFields, &MeasurementAnalysis::BuiltTurns).caption),
                   turnsField_);
    turnsLabel->setBuddy(builtTurns_);
    auto* turns = new QHBoxLayout(turnsField_);
    turns->setContentsMargins(0, 0, 0, 0);
    turns->addWidget(turnsLabel);
    turns->addWidget(builtTurns_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(load);
    layout->addWidget(remove_);
    layout->addWidget(fileName_, 1);
    connect(&document_, &DesignDocument::choicesChanged, this, &MeasurementPanel::showMeasurement);
    showMeasurement();
}

bool MeasurementPanel::loadFile(const QString& path) {
    SayLibraryReasonsInRussian();
    const QString fileName = QFileInfo(path).fileName();
    MeasurementReading reading = ReadMeasurementFile(path);
    if (const auto* error = std::get_if<MeasurementError>(&reading)) {
        ShowSimpleMessage(refusalText(fileName, *error));
        return false;
    }
    document_.setMeasurement(
        LoadedMeasurement{fileName, std::get<Measurement>(std::move(reading))});
    return true;
}

void MeasurementPanel::chooseFile() {
    // Made on first use: a file dialog is costly to build and most runs load nothing.
    if (!dialog_)
        dialog_ = CreateOpenDialog(
            this, "measurementOpenDialog", QStringLiteral("Загрузить измерение"),
            {QStringLiteral("Измерения (*.s1p *.S1P *.csv *.CSV)"),
             QStringLiteral("Touchstone (*.s1p *.S1P)"), QStringLiteral("CSV (*.csv *.CSV)"),
             QStringLiteral("Все файлы (*)")});
    if (const QString chosen = ChooseInLastFolder(*dialog_, FileKind::Measurement);
        !chosen.isEmpty())
        loadFile(chosen);
}

bool MeasurementPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (measurementFileIn(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = measurementFileIn(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        // The drag's source waits for the drop to end: the message a bad file brings comes
        // after it.
        QMetaObject::invokeMethod(this, Guarded([this, path] { loadFile(path); }),
                                  Qt::QueuedConnection);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void MeasurementPanel::showMeasurement() {
    const DesignChoices& choices = document_.choices();
    remove_->setEnabled(choices.measurement.has_value());
    // A long file name is elided rather than widening the window's plot column.
    fileName_->setWholeText(choices.measurement ? PrintableFileName(choices.measurement->fileName)
                                                : QStringLiteral("Измерение не загружено"));
    const QSignalBlocker blocker(builtTurns_);
    builtTurns_->setValue(choices.builtTurns.value_or(builtTurns_->minimum()));
}

QString MeasurementVerdictHtml(const LoadedMeasurement& measurement,
                               const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator) {
    QString html = QStringLiteral("<p><b>Измерение «%1»</b></p>")
                       .arg(PrintableFileName(measurement.fileName).toHtmlEscaped());
    if (const QString& warning = measurement.measurement.warning; !warning.isEmpty())
        html += QStringLiteral("<p>Предупреждение: %1.</p>").arg(warning.toHtmlEscaped());
    html += QStringLiteral("<table>");
    for (const MeasurementFigureLine& line : MeasurementFigureLines(analysis, decimalSeparator))
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">&nbsp;&nbsp;%2</td></tr>")
                    .arg(line.caption.toHtmlEscaped(), line.value.toHtmlEscaped());
    html += QStringLiteral("</table>");
    for (const QString& sentence : MeasurementVerdict(analysis, design, decimalSeparator))
        html += QStringLiteral("<p>%1</p>").arg(sentence.toHtmlEscaped());
    return html;
}

} // namespace drimvale
