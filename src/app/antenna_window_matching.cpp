// SPDX-License-Identifier: MIT
// The antenna window's matching page: the line's impedance Z0, every network that matches the
// antenna to it as a row of a table, and the schematic of the row chosen.
#include "antenna_window.h"

#include "antenna_painter.h"
#include "design_document.h"
#include "number_format.h"
#include "painted_view.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace drimvale {

namespace {

using MatchingRow = AntennaWindow::MatchingRow;

// A network's schematic with its note below, in lines of the window's text at the smallest
// font it is drawn in.
constexpr double SchematicLeastLines = 8;

std::vector<MatchingRow> matchingRows(const AntennaMatching& matching) {
    std::vector<MatchingRow> rows;
    for (std::size_t i = 0; i < matching.networks.size(); ++i)
        rows.push_back({&matching.networks[i], matching.impedance, 0, i + 1});
    if (const std::optional<TransformerMatch>& transformer = matching.transformer)
        for (std::size_t i = 0; i < transformer->networks.size(); ++i)
            rows.push_back({&transformer->networks[i], transformer->transformedLoad,
                            transformer->turnsRatio, i + 1});
    return rows;
}

// Where the network's shunt part stands, after the transformer where there is one.
QString topologyText(const MatchingRow& row) {
    QString text = NetworkArrangement(*row.network, u'\n');
    if (row.turnsRatio > 0)
        text = QStringLiteral("трансформатор %1:1,\n%2").arg(row.turnsRatio).arg(text);
    return text;
}

// The table's columns, and what each row says in them, in short lines: the table is as wide
// as the plot.
// The figures that tell the networks apart first, so that they show at the window's smallest
// width, the parts after them.
const char* const MatchingColumns[] = {"Цепочка", "КСВ\nс E12", "Полоса 2:1,\nкГц",
                                       "Последовательно", "Параллельно"};
constexpr int FiguresColumns[] = {1, 2};

QStringList rowTexts(const MatchingRow& row, const std::string& separator) {
    const LNetwork& network = *row.network;
    const auto part = [&](const std::optional<MatchingPart>& part) {
        return part ? QString::fromStdString(MatchingPartText(*part, separator, "\n"))
                    : QStringLiteral("—");
    };
    return {topologyText(row),
            QString::fromStdString(FormatTwoDecimals(network.e12Vswr, separator)),
            network.matchedVswr2BandwidthKhz
                ? QString::fromStdString(FormatFigure(*network.matchedVswr2BandwidthKhz,
                                                      FigureDigits::FourSignificant, separator))
                : QStringLiteral("—"),
            part(network.series), part(network.shunt)};
}

QTableWidget* createMatchingTable(QWidget* page) {
    auto* table = new QTableWidget(0, int(std::size(MatchingColumns)), page);
    table->setObjectName(QStringLiteral("matchingNetworks"));
    QStringList headers;
    for (const char* column : MatchingColumns)
        headers << QString::fromUtf8(column);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The header and a line at the window's smallest, the rest scrolled to.
    table->setMinimumHeight(3 * table->fontMetrics().height() + 2 * table->frameWidth());
    return table;
}

} // namespace

QWidget* AntennaWindow::createMatchingPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("matchingPage"));
    matchingZ0_ = new QDoubleSpinBox(page);
    matchingZ0_->setObjectName(QStringLiteral("matchingZ0"));
    matchingZ0_->setRange(1, 1000);
    matchingZ0_->setDecimals(1);
    matchingZ0_->setSuffix(QStringLiteral(" Ом"));
    matchingZ0_->setKeyboardTracking(false); // a value typed in is matched once, not per digit
    matchingZ0_->setToolTip(
        QStringLiteral("Волновое сопротивление кабеля и выход передатчика, к которым согласуют"));
    connect(matchingZ0_, &QDoubleSpinBox::valueChanged, &document_,
            &DesignDocument::setMatchingZ0Ohm);
    auto* z0Label = new QLabel(QStringLiteral("Согласовать с линией Z0"), page);
    z0Label->setBuddy(matchingZ0_);

    matchingTable_ = createMatchingTable(page);
    connect(matchingTable_, &QTableWidget::currentCellChanged, this,
            &AntennaWindow::showChosenNetwork);
    transformerNote_ = new QLabel(page);
    transformerNote_->setObjectName(QStringLiteral("transformerNote"));
    transformerNote_->setWordWrap(true);
    transformerNote_->hide();
    matchingSchematic_ = new PaintedView(
        "matchingSchematic",
        [this](QPainter& painter, const DrawingFrame&) {
            if (!document_.design())
                return;
            const FittedSchematic fitted = fittedMatchingSchematic();
            painter.setFont(fitted.font);
            PaintMatchingSchematics(painter, fitted.layout);
        },
        page);

    auto* z0Row = new QHBoxLayout;
    z0Row->addWidget(z0Label);
    z0Row->addWidget(matchingZ0_);
    z0Row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(z0Row);
    // The schematic keeps the height it takes in the smallest font it is drawn in; the table
    // scrolls in what is left.
    matchingSchematic_->setMinimumHeight(
        qCeil(SchematicLeastLines * FrameOn(*this, {}, font()).textHeight));
    layout->addWidget(matchingTable_, 1);
    layout->addWidget(transformerNote_);
    layout->addWidget(matchingSchematic_, 1);
    return page;
}

void AntennaWindow::showMatching() {
    const std::vector<MatchingRow> rows =
        matching_ ? matchingRows(*matching_) : std::vector<MatchingRow>{};
    const int current = std::max(matchingTable_->currentRow(), 0);
    const QSignalBlocker blocker(matchingTable_);
    matchingTable_->setRowCount(int(rows.size()));
    const std::string separator =
        document_.design() ? document_.design()->decimalSeparator.toStdString() : std::string();
    for (int row = 0; row < matchingTable_->rowCount(); ++row) {
        int column = 0;
        for (const QString& text : rowTexts(rows[std::size_t(row)], separator)) {
            auto* item = new QTableWidgetItem(text);
            if (std::ranges::find(FiguresColumns, column) != std::end(FiguresColumns))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            matchingTable_->setItem(row, column++, item);
        }
    }
    matchingTable_->resizeRowsToContents();
    // The row chosen stays chosen while the networks change with Z0 or the power.
    matchingTable_->setCurrentCell(rows.empty() ? -1 : std::min(current, int(rows.size()) - 1), 0);
    showChosenNetwork();
}

void AntennaWindow::showChosenNetwork() {
    const std::optional<MatchingRow> row = chosenMatchingRow();
    const bool transformed = row && row->turnsRatio > 0;
    transformerNote_->setVisible(transformed);
    if (transformed)
        transformerNote_->setText(
            QStringLiteral("Схема — после трансформатора %1:1: нагрузка цепочки — антенна "
                           "за ним.")
                .arg(row->turnsRatio));
    matchingSchematic_->update();
}

std::optional<AntennaWindow::MatchingRow> AntennaWindow::chosenMatchingRow() const {
    const int row = matchingTable_->currentRow();
    const std::vector<MatchingRow> rows =
        matching_ ? matchingRows(*matching_) : std::vector<MatchingRow>{};
    if (row < 0 || std::size_t(row) >= rows.size())
        return std::nullopt;
    return rows[std::size_t(row)];
}

std::optional<AntennaWindow::FittedSchematic> AntennaWindow::matchingSchematic() const {
    if (!document_.design())
        return std::nullopt;
    return fittedMatchingSchematic();
}

AntennaWindow::FittedSchematic AntennaWindow::fittedMatchingSchematic() const {
    // Where the schematic has no room in the window's font, in a smaller one, down to three
    // quarters of it, rather than not at all.
    FittedSchematic fitted{{}, matchingSchematic_->font()};
    const QRectF area(matchingSchematic_->rect());
    fitted.layout = matchingSchematicLayout(FrameOn(*matchingSchematic_, area, fitted.font));
    const double size = fitted.font.pointSizeF();
    for (const double share : {0.875, 0.75}) {
        if (fitted.layout.unavailable.isEmpty() || !chosenMatchingRow() || size <= 0)
            break;
        fitted.font.setPointSizeF(size * share);
        fitted.layout = matchingSchematicLayout(FrameOn(*matchingSchematic_, area, fitted.font));
    }
    return fitted;
}

MatchingSchematicLayout AntennaWindow::matchingSchematicLayout(const DrawingFrame& frame) const {
    const std::optional<MatchingRow> chosen = chosenMatchingRow();
    if (!chosen)
        return LayOutMatchingSchematics({}, {}, 0, {}, frame);
    return LayOutMatchingSchematics({*chosen->network}, chosen->load, matching_->z0,
                                    document_.design()->decimalSeparator, frame, chosen->number);
}

} // namespace drimvale
