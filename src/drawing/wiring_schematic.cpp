// SPDX-License-Identifier: MIT
#include "wiring_schematic.h"

#include "report_figures.h"
#include "workshop_figures.h"

#include <algorithm>

namespace drimvale {

namespace {

// The schematic's height in units; a unit is a line of text where the area allows.
constexpr double CylindersHeight = 28;
constexpr double FlatHeight = 24;

QString coilText(const ReportFigures& figures, const fullwave::CoilToWind& coil) {
    return QStringLiteral("Катушка настройки: витков %1, шаг %2 мм,\nпровод Ø %3 мм, длина "
                          "намотки %4 мм")
        .arg(FromUtf8(WorkshopTurns(coil.turns, figures.separator())),
             figures.text(ReportFigure::WindingPitch), figures.text(ReportFigure::WireDiameter),
             figures.text(coil.lengthMm));
}

QString phasingText(const ReportFigures& figures, WiringVariant variant) {
    const QString where = variant == WiringVariant::Cylinders
                              ? QStringLiteral("намотана на верхний цилиндр")
                              : QStringLiteral("на каркасе Ø %1 мм")
                                    .arg(figures.text(ReportFigure::CylinderDiameter));
    return QStringLiteral("Фазирующая катушка, %1:\nвитков %2, длина провода %3 мм")
        .arg(where, figures.text(ReportFigure::PhasingTurns),
             figures.text(ReportFigure::PhasingWireLength));
}

// The choke, where one is fitted, goes on the cable at this end, where the braid joins the
// radiator: the current on the braid's outside starts there.
QString feedText(WiringVariant variant) {
    return QStringLiteral("Коаксиальный кабель: жила — к катушке настройки,\nоплётка — к %1; "
                          "дроссель — на кабеле здесь")
        .arg(variant == WiringVariant::Cylinders ? QStringLiteral("нижнему цилиндру")
                                                 : QStringLiteral("левому плечу"));
}

// Places elements and wires in units of `u` from the schematic's corner.
class Sketch {
public:
    Sketch(WiringSchematicLayout& layout, QPointF corner, double u)
        : layout_(layout), corner_(corner), u_(u) {}

    QPointF at(double x, double y) const { return corner_ + QPointF(x, y) * u_; }
    QRectF box(double x, double y, double width, double height) const {
        return {at(x, y), QSizeF(width, height) * u_};
    }

    // An element labelled in the column at `labelX` (units), level with `labelY` (units; the
    // body's middle where it is 0), its leader from the body's right edge; or labelled in its
    // middle where `labelX` is 0.
    void element(WiringPart part, QRectF body, QPointF first, QPointF second, QString label,
                 double labelX, double labelY = 0) {
        WiringElement e{part, body, {first, second}, {}, {}};
        if (labelX > 0) {
            const QPointF labelAt(at(labelX, 0).x(),
                                  labelY > 0 ? at(0, labelY).y() : body.center().y());
            e.label = {labelAt, std::move(label), Qt::AlignLeft | Qt::AlignVCenter};
            e.leader = QLineF(QPointF(body.right(), labelAt.y()), labelAt - QPointF(0.3 * u_, 0));
        } else {
            e.label = {body.center(), std::move(label), Qt::AlignCenter};
        }
        layout_.elements.push_back(std::move(e));
    }

    void wire(std::initializer_list<QPointF> points) { layout_.wires.emplace_back(points); }

    void title(const QString& text) {
        layout_.texts.push_back({corner_, text, Qt::AlignLeft | Qt::AlignTop});
    }

private:
    WiringSchematicLayout& layout_;
    QPointF corner_;
    double u_;
};

// Bottom to top: the feed, the tuning coil, the lower cylinder with the lead up its axis,
// the gap, the upper cylinder with the phasing coil wound on its lower end.
void layOutCylinders(Sketch& s, const ReportFigures& figures, const QString& coil) {
    constexpr double x = 4.5; // the antenna's axis
    constexpr double labels = 9;
    s.title(QStringLiteral("Цилиндрический вариант: схема подключения (не в масштабе)"));
    const auto cylinder = [&figures](const QString& which) {
        return QStringLiteral("%1 цилиндр Ø %2 × %3 мм")
            .arg(which, figures.text(ReportFigure::CylinderDiameter),
                 figures.text(ReportFigure::ArmHorizontal));
    };
    const QRectF upper = s.box(x - 2, 2, 4, 6);
    // The upper cylinder's label above the phasing coil's, on the part left bare.
    s.element(WiringPart::CentreSideRadiator, upper, s.at(x + 2, 4.5), s.at(x + 2, 4.5),
              cylinder(QStringLiteral("Верхний")), labels, 3);
    s.element(WiringPart::PhasingCoil, s.box(x - 2.5, 5, 5, 2.5), s.at(x + 2.5, 7.5),
              s.at(x + 2.5, 5), phasingText(figures, WiringVariant::Cylinders), labels, 6.5);
    s.element(WiringPart::BraidSideRadiator, s.box(x - 2, 10, 4, 6), s.at(x - 1.4, 16),
              s.at(x - 1.4, 16),
              cylinder(QStringLiteral("Нижний")) +
                  QStringLiteral(";\nпо его оси внутри проходит изолированный провод"),
              labels);
    s.element(WiringPart::TuningCoil, s.box(x - 1.2, 18, 2.4, 4), s.at(x, 22), s.at(x, 18), coil,
              labels);
    s.element(WiringPart::Feed, s.box(x - 0.8, 24, 1.6, 3), s.at(x, 24), s.at(x - 0.8, 24),
              feedText(WiringVariant::Cylinders), labels);
    s.wire({s.at(x, 24), s.at(x, 22)});
    s.wire({s.at(x, 18), s.at(x, 9), s.at(x + 2.5, 9), s.at(x + 2.5, 7.5)});
    s.wire({s.at(x + 2.5, 5), s.at(x + 2.5, 4.5), s.at(x + 2, 4.5)});
    s.wire({s.at(x - 0.8, 24), s.at(x - 3.5, 24), s.at(x - 3.5, 17), s.at(x - 1.4, 17),
            s.at(x - 1.4, 16)});
}

// The two arms side by side; below the gap the feed and the tuning coil, the phasing coil
// below the right arm.
void layOutFlat(Sketch& s, const ReportFigures& figures, const QString& coil) {
    constexpr double gap = 9.5;      // the middle of the gap between the arms
    constexpr double phasing = 12.5; // the phasing coil's axis, under the right arm
    constexpr double labels = 20.5;
    s.title(QStringLiteral("Плоский вариант: схема подключения (не в масштабе)\nплечи %1 × %2 "
                           "мм, между ними %3 мм")
                .arg(figures.text(ReportFigure::ArmHorizontal),
                     figures.text(ReportFigure::ArmVertical),
                     figures.text(ReportFigure::ArmSpacing)));
    s.element(WiringPart::BraidSideRadiator, s.box(0.5, 3, 8, 5), s.at(gap - 3, 8),
              s.at(gap - 3, 8), QStringLiteral("левое плечо"), 0);
    s.element(WiringPart::CentreSideRadiator, s.box(10.5, 3, 8, 5), s.at(phasing, 8),
              s.at(phasing, 8), QStringLiteral("правое плечо"), 0);
    s.element(WiringPart::PhasingCoil, s.box(phasing - 0.8, 9.5, 1.6, 3), s.at(phasing, 12.5),
              s.at(phasing, 9.5), phasingText(figures, WiringVariant::Flat), labels);
    s.element(WiringPart::TuningCoil, s.box(gap - 1.2, 14, 2.4, 4), s.at(gap, 18), s.at(gap, 14),
              coil, labels);
    s.element(WiringPart::Feed, s.box(gap - 0.8, 20, 1.6, 3), s.at(gap, 20), s.at(gap - 0.8, 20),
              feedText(WiringVariant::Flat), labels);
    s.wire({s.at(gap, 20), s.at(gap, 18)});
    s.wire({s.at(gap, 14), s.at(gap, 13.2), s.at(phasing, 13.2), s.at(phasing, 12.5)});
    s.wire({s.at(phasing, 9.5), s.at(phasing, 8)});
    s.wire({s.at(gap - 0.8, 20), s.at(gap - 3, 20), s.at(gap - 3, 8)});
}

// A generous box for a text of one or more lines.
QRectF estimatedBox(const PlacedText& text, double textHeight) {
    const QStringList lines = text.text.split(u'\n');
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    const QSizeF size(0.6 * textHeight * static_cast<double>(longest),
                      textHeight * static_cast<double>(lines.size()));
    const auto alignment = Qt::Alignment::fromInt(text.alignment);
    QPointF corner = text.at;
    if (alignment & Qt::AlignHCenter)
        corner.rx() -= size.width() / 2;
    if (alignment & Qt::AlignVCenter)
        corner.ry() -= size.height() / 2;
    return {corner, size};
}

} // namespace

const WiringElement& WiringSchematicLayout::element(WiringPart part) const {
    return *std::find_if(elements.begin(), elements.end(),
                         [part](const WiringElement& e) { return e.part == part; });
}

WiringSchematicLayout LayOutWiringSchematic(const DesignInputs& inputs,
                                            const DesignResults& results,
                                            const fullwave::CoilToWind& coil,
                                            const QString& decimalSeparator,
                                            const DrawingFrame& frame, WiringVariant variant) {
    WiringSchematicLayout layout;
    layout.area = frame.area;
    layout.variant = variant;
    const double height = variant == WiringVariant::Cylinders ? CylindersHeight : FlatHeight;
    const double unit = std::min(frame.textHeight, frame.area.height() / height);
    Sketch sketch(layout, frame.area.topLeft(), unit);
    const ReportFigures figures(inputs, results, decimalSeparator);
    const QString coilLabel = coilText(figures, coil);
    if (variant == WiringVariant::Cylinders)
        layOutCylinders(sketch, figures, coilLabel);
    else
        layOutFlat(sketch, figures, coilLabel);

    for (const WiringElement& e : layout.elements)
        layout.bounds |= e.body | estimatedBox(e.label, frame.textHeight);
    for (const QPolygonF& wire : layout.wires)
        layout.bounds |= wire.boundingRect();
    for (const PlacedText& text : layout.texts)
        layout.bounds |= estimatedBox(text, frame.textHeight);
    return layout;
}

} // namespace drimvale
