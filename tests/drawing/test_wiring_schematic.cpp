// SPDX-License-Identifier: MIT
#include "wiring_schematic.h"

#include "examples.h"
#include "number_format.h"
#include "report_content.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include <optional>
#include <set>

using namespace drimvale;

namespace {

// Keeps the texts a painter draws; everything else is only counted.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating what a plain engine lacks, so text and
    // shapes arrive at the overrides below.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Texts are joined without a separator, so a label's line is found afterwards only if its
    // pieces were drawn one straight after another.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts += item.text(); }
    void drawPath(const QPainterPath&) override { ++shapes; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++shapes; }
    Type type() const override { return QPaintEngine::User; }

    QString texts;
    int shapes = 0;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const yet has to hand out a pointer the painter can change;
    // the device owns the engine, so what it recorded can still be read once the painter is gone.
    mutable RecordingEngine engine;

protected:
    // The figures have to agree with one another: 2000 pixels at 96 dots per inch are 2000 / 96 ×
    // 25.4 ≈ 529 mm.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 529;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as the ratio multiplied by its fixed scale, so the bare scale
            // stands for a ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }
};

WiringSchematicLayout schematic(WiringVariant variant, const DesignInputs& inputs,
                                DesignResults& results) {
    CalculateDesign(inputs, results);
    return LayOutWiringSchematic(inputs, results, fullwave::CoilToWindOf(inputs, results), ",",
                                 DrawingFrame{QRectF(0, 0, 1500, 900), 3.8, 16, std::nullopt},
                                 variant);
}

// Which terminals the wires join: each terminal named by its part and index, each wire end
// at one terminal exactly.
using Terminal = std::pair<WiringPart, int>;

// Gives one set per wire, in the order of layout.wires: which end comes first doesn't matter, but
// the order of the wires does. One loose end empties the whole list, so it can't equal a list of
// expected joints.
std::vector<std::set<Terminal>> nets(const WiringSchematicLayout& layout) {
    const auto terminalAt = [&layout](QPointF point) -> std::optional<Terminal> {
        // The first terminal within 1e-9 of the point wins, which allows for rounding in computed
        // coordinates. A part whose two terminals coincide counts as having one, with index 0.
        for (const WiringElement& e : layout.elements)
            for (int i = 0; i < 2; ++i)
                if (QLineF(e.terminals[i], point).length() < 1e-9)
                    return Terminal{e.part, e.terminals[0] == e.terminals[1] ? 0 : i};
        return std::nullopt;
    };
    std::vector<std::set<Terminal>> joined;
    for (const QPolygonF& wire : layout.wires) {
        const auto from = terminalAt(wire.first());
        const auto to = terminalAt(wire.last());
        if (!from || !to)
            return {}; // a loose end
        joined.push_back({*from, *to});
    }
    return joined;
}

// Judges each straight piece by its middle: one from (0, 0) to (10, 0) counts as inside if (5, 0)
// is. The body is shrunk by one unit on each side, so a wire running along its outline doesn't
// count as crossing.
bool crosses(const QPolygonF& wire, const QRectF& body) {
    for (qsizetype i = 1; i < wire.size(); ++i) {
        const QPointF middle = (wire[i - 1] + wire[i]) / 2;
        if (body.adjusted(1, 1, -1, -1).contains(middle))
            return true;
    }
    return false;
}

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(WiringVariant)

class TestWiringSchematic : public QObject {
    Q_OBJECT

private slots:
    void wiredAsTheModelAssumes_data() {
        QTest::addColumn<WiringVariant>("variant");
        QTest::newRow("cylinders") << WiringVariant::Cylinders;
        QTest::newRow("flat") << WiringVariant::Flat;
    }

    // The braid to one radiator; the centre through the tuning coil, the lead and the phasing
    // coil to the other; no loose end and no other joint.
    void wiredAsTheModelAssumes() {
        QFETCH(WiringVariant, variant);
        DesignResults results;
        const WiringSchematicLayout layout = schematic(variant, examples::B, results);
        using P = WiringPart;
        // Listed in the order of layout.wires, because the checks below pick the lead as wire 1
        // and the braid's wire as wire 3. Feed terminal 0 is the centre conductor, 1 the braid.
        const std::vector<std::set<Terminal>> expected = {
            {{P::Feed, 0}, {P::TuningCoil, 0}},
            {{P::TuningCoil, 1}, {P::PhasingCoil, 0}},
            {{P::PhasingCoil, 1}, {P::CentreSideRadiator, 0}},
            {{P::Feed, 1}, {P::BraidSideRadiator, 0}},
        };
        QCOMPARE(nets(layout), expected);

        // The lead from the tuning coil runs inside the lower cylinder, the coaxial line whose
        // capacitance the model adds; on the flat variant it passes no arm.
        const QPolygonF& lead = layout.wires[1];
        // Comparing with the variant tests both ways at once: the lead must run through this body
        // for cylinders and must stay out of it for the flat antenna.
        QCOMPARE(crosses(lead, layout.element(P::BraidSideRadiator).body),
                 variant == WiringVariant::Cylinders);
        QVERIFY(!crosses(lead, layout.element(P::CentreSideRadiator).body));
        QVERIFY(!crosses(layout.wires[3], layout.element(P::TuningCoil).body));
    }

    void painted_data() { wiredAsTheModelAssumes_data(); }

    // Every label the layout places reaches the paint device, with the figures of the report:
    // the phasing coil's turns and wire length, the tuning coil's turns.
    void painted() {
        QFETCH(WiringVariant, variant);
        DesignResults results;
        const WiringSchematicLayout layout = schematic(variant, examples::B, results);
        RecordingDevice device;
        {
            QPainter painter(&device);
            PaintWiringSchematic(painter, layout);
        }
        const QString drawn = device.engine.texts;
        for (const WiringElement& e : layout.elements)
            for (const QString& line : e.label.text.split(u'\n'))
                QVERIFY2(drawn.contains(line), qPrintable(line));
        const QString phasing = layout.element(WiringPart::PhasingCoil).label.text;
        QVERIFY2(phasing.contains(QStringLiteral("витков 2,80, длина провода 352,02 мм")),
                 qPrintable(phasing));
        // The coil to wind, without a check the model's turns to the quarter.
        const QString coil = layout.element(WiringPart::TuningCoil).label.text;
        QVERIFY2(coil.contains("витков 22¾") && coil.contains("длина намотки 45,50 мм"),
                 qPrintable(coil));
        QVERIFY(drawn.contains(variant == WiringVariant::Cylinders ? "Цилиндрический вариант"
                                                                   : "Плоский вариант"));
        QVERIFY(device.engine.shapes > 0);
    }

    // Labels beside the parts never overlap one another.
    void labelsApart_data() { wiredAsTheModelAssumes_data(); }
    void labelsApart() {
        QFETCH(WiringVariant, variant);
        DesignResults results;
        const WiringSchematicLayout layout = schematic(variant, examples::A, results);
        const double th = 16;
        std::vector<QRectF> boxes;
        for (const WiringElement& e : layout.elements) {
            // The anchor is the middle of the label's left edge, and the width is a nominal ten
            // text heights, not measured. Two lines give a box 160 wide and 32 high, from 16 above
            // the anchor to 16 below.
            const int lines = static_cast<int>(e.label.text.count(u'\n')) + 1;
            const QRectF box(e.label.at - QPointF(0, lines * th / 2), QSizeF(10 * th, lines * th));
            for (const QRectF& other : boxes)
                QVERIFY2(!box.intersects(other), qPrintable(e.label.text));
            // The box assumes text running right from its anchor, so only left-aligned labels are
            // kept for later ones to be compared with.
            if (e.label.alignment & Qt::AlignLeft)
                boxes.push_back(box);
        }
    }
};

QTEST_MAIN(TestWiringSchematic)
#include "test_wiring_schematic.moc"
