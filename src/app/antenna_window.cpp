// SPDX-License-Identifier: MIT
#include "antenna_window.h"

#include "antenna_painter.h"
#include "design_verdict.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace drimvale {

namespace {

const char* const WindowTitle = "Чертёж и характеристика антенны";
const char* const NoCalculation =
    "Нет расчёта.\nВведите данные в главном окне и нажмите «Рассчитать».";

// A widget painted by one of the drawing library's painters, laid out afresh for its size.
class PaintedView : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const DrawingFrame&)>;

    PaintedView(const char* name, Painter paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(QString::fromLatin1(name));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        paint_(painter, FrameOn(*this, QRectF(rect()), font()));
    }

private:
    Painter paint_;
};

QString verdictHtml(const std::vector<VerdictLine>& lines) {
    QString html;
    for (const VerdictLine& line : lines) {
        const QString text = QString::fromStdString(line.text).toHtmlEscaped();
        // The words say it; the colour only points at it.
        html += line.tone == VerdictTone::Caution
                    ? QStringLiteral("<p style=\"color:#8a2a00\">%1</p>").arg(text)
                    : QStringLiteral("<p>%1</p>").arg(text);
    }
    return html;
}

} // namespace

AntennaWindow::AntennaWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("antennaWindow"));
    setWindowTitle(QString::fromUtf8(WindowTitle));

    auto* noCalculation = new QLabel(QString::fromUtf8(NoCalculation), this);
    noCalculation->setObjectName(QStringLiteral("noCalculation"));
    noCalculation->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget(this);
    drawing_ = new PaintedView(
        "drawing",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintAntennaDrawing(painter, LayOutAntennaDrawing(shown_->inputs, shown_->results,
                                                                  shown_->decimalSeparator, frame));
        },
        content);
    plot_ = new PaintedView(
        "responsePlot",
        [this](QPainter& painter, const DrawingFrame& frame) {
            if (shown_)
                PaintResponsePlot(painter, LayOutResponsePlot(shown_->inputs, shown_->results,
                                                              shown_->analysis,
                                                              shown_->decimalSeparator, frame));
        },
        content);
    drawing_->setMinimumSize(300, 300);
    plot_->setMinimumSize(300, 250);

    bandwidthKind_ = new QComboBox(content);
    bandwidthKind_->setObjectName(QStringLiteral("bandwidthKind"));
    for (const BandwidthDefinition& definition : BandwidthDefinitions)
        bandwidthKind_->addItem(QString::fromUtf8(definition.caption),
                                static_cast<int>(definition.kind));
    connect(bandwidthKind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    auto* kindLabel = new QLabel(QStringLiteral("Измеренная полоса взята"), content);
    kindLabel->setBuddy(bandwidthKind_);

    verdict_ = new QLabel(content);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextFormat(Qt::RichText);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(bandwidthKind_, 1);
    auto* plotColumn = new QVBoxLayout;
    plotColumn->addLayout(kindRow);
    plotColumn->addWidget(plot_, 1);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(drawing_, 1);
    pictures->addLayout(plotColumn, 1);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addLayout(pictures, 1);
    contentLayout->addWidget(verdict_);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(noCalculation);
    pages_->addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    resize(1100, 760);
    showNoDesign();
}

void AntennaWindow::showDesign(const DesignInputs& inputs, const DesignResults& results,
                               const QString& decimalSeparator) {
    shown_ = Shown{inputs, results, decimalSeparator, {}};
    bandwidthKind_->setEnabled(inputs.MeasuredBandwidth > 0);
    refresh();
    pages_->setCurrentIndex(1);
}

void AntennaWindow::showNoDesign() {
    shown_.reset();
    verdict_->clear();
    pages_->setCurrentIndex(0);
}

BandwidthKind AntennaWindow::bandwidthKind() const {
    return static_cast<BandwidthKind>(bandwidthKind_->currentData().toInt());
}

void AntennaWindow::refresh() {
    if (!shown_)
        return;
    const BandwidthKind kind = bandwidthKind();
    shown_->analysis = AnalyseDesign(shown_->inputs, shown_->results, kind);
    verdict_->setText(verdictHtml(DesignVerdict(shown_->inputs, shown_->results, shown_->analysis,
                                                kind, shown_->decimalSeparator.toStdString())));
    drawing_->update();
    plot_->update();
}

} // namespace drimvale
