// SPDX-License-Identifier: MIT
#include "matching_schematic.h"

#include "number_format.h"

#include <cmath>

namespace drimvale {

namespace {

// A network's cell, in text heights: its title, the series part's label, the boxes and the
// ground wire below them; wide enough for the boxes and the labels between them.
constexpr double CellWidth = 36;
constexpr double CellHeight = 8;

std::string figure(double value, std::string_view separator) {
    return FormatFigure(value, FigureDigits::FourSignificant, separator);
}

// "C 110,5 пФ (E12 120), 109,5 В"
QString partText(const MatchingPart& part, const std::string& separator) {
    const bool coil = part.kind == PartKind::Inductor;
    return QString::fromStdString(std::string(coil ? "L " : "C ") + figure(part.value, separator) +
                                  (coil ? " мкГн" : " пФ") + " (E12 " +
                                  figure(part.e12Value, separator) + "), " +
                                  figure(part.voltage, separator) + " В");
}

SchematicPart kindOf(const MatchingPart& part) {
    return part.kind == PartKind::Inductor ? SchematicPart::Inductor : SchematicPart::Capacitor;
}

// One network in `cell`: the top wire from the antenna to the transmitter, the ground wire
// below, the series part in the top wire, the shunt part between the two at its end.
void layOutNetwork(MatchingSchematicLayout& layout, const LNetwork& network, std::size_t number,
                   const QString& loadText, const QString& sourceText, const QRectF& cell,
                   const std::string& separator, double th) {
    const double boxWidth = 7.5 * th;
    const QRectF antenna(cell.left(), cell.top() + 2.7 * th, boxWidth, 2.6 * th);
    const QRectF source(cell.right() - boxWidth, antenna.top(), boxWidth, antenna.height());
    layout.boxes.push_back(antenna);
    layout.boxes.push_back(source);
    layout.texts.push_back(
        {cell.topLeft(),
         QStringLiteral("Г-цепочка %1: %2").arg(number).arg(NetworkArrangement(network)),
         Qt::AlignLeft | Qt::AlignTop});
    layout.texts.push_back({antenna.center(), loadText, Qt::AlignCenter});
    layout.texts.push_back({source.center(), sourceText, Qt::AlignCenter});
    const double top = antenna.top() + 0.5 * th, ground = antenna.bottom() + 2.2 * th;
    const double left = antenna.right(), right = source.left();
    const double third = (right - left) / 3;
    // Where the shunt part stands: near the antenna or near the transmitter.
    const double shuntX = network.shuntAtLoad ? left + third : right - third;
    layout.wires.push_back(
        QLineF(antenna.center().x(), antenna.bottom(), antenna.center().x(), ground));
    layout.wires.push_back(
        QLineF(source.center().x(), source.bottom(), source.center().x(), ground));
    layout.wires.push_back(QLineF(antenna.center().x(), ground, source.center().x(), ground));
    const double seriesFrom = network.shuntAtLoad ? shuntX : left;
    const double seriesTo = network.shuntAtLoad ? right : shuntX;
    if (network.series) {
        const double inset = (seriesTo - seriesFrom) * 0.2;
        const QLineF span(seriesFrom + inset, top, seriesTo - inset, top);
        layout.wires.push_back(QLineF(left, top, span.x1(), top));
        layout.wires.push_back(QLineF(span.x2(), top, right, top));
        layout.components.push_back({kindOf(*network.series), span});
        layout.texts.push_back({QPointF(span.center().x(), top - 0.9 * th),
                                partText(*network.series, separator),
                                Qt::AlignHCenter | Qt::AlignBottom});
    } else {
        layout.wires.push_back(QLineF(left, top, right, top));
    }
    if (network.shunt) {
        const double inset = (ground - top) * 0.25;
        const QLineF span(shuntX, top + inset, shuntX, ground - inset);
        layout.wires.push_back(QLineF(shuntX, top, shuntX, span.y1()));
        layout.wires.push_back(QLineF(shuntX, span.y2(), shuntX, ground));
        layout.components.push_back({kindOf(*network.shunt), span});
        // Its value on the side away from the transmitter's box.
        const double side = network.shuntAtLoad ? 0.8 * th : -0.8 * th;
        layout.texts.push_back(
            {QPointF(shuntX + side, span.center().y()), partText(*network.shunt, separator),
             int((network.shuntAtLoad ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter)});
    }
}

} // namespace

QString NetworkArrangement(const LNetwork& network, QChar between) {
    const char* const words = !network.series && !network.shunt ? "не нужна"
                              : !network.shunt      ? "одна последовательная"
                              : !network.series     ? "одна параллельная"
                              : network.shuntAtLoad ? "параллельная у антенны"
                                                    : "параллельная у передатчика";
    QString text = QString::fromUtf8(words);
    if (const qsizetype space = text.indexOf(u' '); space >= 0)
        text[space] = between;
    return text;
}

MatchingSchematicLayout LayOutMatchingSchematics(const std::vector<LNetwork>& networks, Ohms load,
                                                 double z0, const QString& decimalSeparator,
                                                 const DrawingFrame& frame,
                                                 std::size_t firstNumber) {
    MatchingSchematicLayout layout;
    layout.area = frame.area;
    const double th = frame.textHeight;
    const std::size_t shown = std::min<std::size_t>(networks.size(), 4);
    const QRectF& a = frame.area;
    // Two columns where each has room for a network's labels, else one.
    const std::size_t columns = shown > 1 && a.width() >= 2 * CellWidth * th ? 2 : 1;
    const std::size_t rows = (shown + columns - 1) / columns;
    const double width = a.width() / double(columns);
    const double height = (a.height() - 2.5 * th) / double(std::max<std::size_t>(rows, 1));
    if (shown == 0 || width < CellWidth * th || height < CellHeight * th) {
        layout.unavailable = shown == 0 ? QStringLiteral("Согласовать нечего.")
                                        : QStringLiteral("Слишком мало места для схем.");
        return layout;
    }
    const std::string separator = decimalSeparator.toStdString();
    const QString loadText =
        QStringLiteral("Антенна\n%1 %2 j%3 Ом")
            .arg(QString::fromStdString(figure(load.real(), separator)),
                 load.imag() < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                 QString::fromStdString(figure(std::fabs(load.imag()), separator)));
    const QString sourceText =
        QStringLiteral("Передатчик\n%1 Ом").arg(QString::fromStdString(figure(z0, separator)));
    for (std::size_t i = 0; i < shown; ++i) {
        const QRectF cell(a.left() + double(i % columns) * width + 0.5 * th,
                          a.top() + double(i / columns) * height + 0.5 * th, width - th,
                          CellHeight * th);
        layOutNetwork(layout, networks[i], firstNumber + i, loadText, sourceText, cell, separator,
                      th);
    }
    layout.texts.push_back({QPointF(a.left(), a.bottom()),
                            QStringLiteral("Напряжения — при заданной мощности: конденсаторы с "
                                           "запасом,\nнастройка на малой мощности"),
                            Qt::AlignLeft | Qt::AlignBottom});
    return layout;
}

} // namespace drimvale
