// SPDX-License-Identifier: MIT
#include "cutting_templates.h"

#include "design_sheet.h"
#include "examples.h"
#include "files.h"
#include "sheet_fixture.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace drimvale;

namespace {

using testing::CalculatedSheet;

// The printable part of an A4 page within the sheet's 15 mm margins.
const QSizeF Printable(180, 267);

// A cylinder far larger than a page: 200 mm across and a metre long.
const DesignInputs Large{3.6, 200, 5, 0, 2, 4, 200, 2};

constexpr double Dpi = 300;
constexpr double PixelsPerMm = Dpi / 25.4;

// A template page painted on an image of the printable area, at 300 dpi.
QImage rendered(const TemplatePiece& piece, const TemplatePage& page) {
    QImage image((Printable * PixelsPerMm).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(Dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    PaintTemplatePage(painter, piece, page, 1, 1, QRectF(QPointF(), image.size()), PixelsPerMm);
    return image;
}

bool dark(const QImage& image, QPoint at) {
    return image.rect().contains(at) && qGray(image.pixel(at)) < 100;
}

// From `from`, stepping by `step`, the middle of the first dark run: a line's centre.
std::optional<QPointF> firstLine(const QImage& image, QPoint from, QPoint step) {
    QPoint at = from;
    while (image.rect().contains(at) && !dark(image, at))
        at += step;
    if (!image.rect().contains(at))
        return std::nullopt;
    const QPoint start = at;
    while (dark(image, at + step))
        at += step;
    return QPointF(start + at) / 2;
}

// How far apart, in millimetres, the first lines are on either side of `inside`, along `step`.
double span(const QImage& image, QPoint inside, QPoint step, double pixelsPerMm = PixelsPerMm) {
    const auto one = firstLine(image, inside, -step);
    const auto other = firstLine(image, inside, step);
    if (!one || !other)
        return std::nan("");
    return QLineF(*one, *other).length() / pixelsPerMm;
}

// The length in millimetres of the dark run across `middle`, a point within the check bar.
double barLength(const QImage& image, QPoint middle, double pixelsPerMm = PixelsPerMm) {
    QPoint left = middle, right = middle;
    while (dark(image, left - QPoint(1, 0)))
        left.rx() -= 1;
    while (dark(image, right + QPoint(1, 0)))
        right.rx() += 1;
    return (right.x() - left.x() + 1) / pixelsPerMm;
}

bool near(double measured, double wanted) {
    return std::fabs(measured - wanted) <= 0.005 * wanted;
}

// The sheet's margins, round the printable area of each page.
constexpr double SheetMarginMm = 15;
// The sheet's PDF is read back at this resolution: a pixel is 0.064 mm.
constexpr int ReadBackDpi = 400;

// An A4 page with no margins of its own, as the exported sheet has.
QPageLayout a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// The whole sheet painted on a PDF writer of `dpi` dots per inch.
QByteArray sheetPaintedAt(const SheetDesign& design, int dpi) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(a4());
        PaintSheet(writer, design);
    }
    return buffer.data();
}

// Page `page` (from 1) of `pdf` as poppler renders it at ReadBackDpi; null when it cannot.
QImage readBack(const QByteArray& pdf, int page) {
    QTemporaryDir folder;
    const QString file = folder.filePath("sheet.pdf");
    if (!testing::WriteFile(file, pdf))
        return {};
    const QString number = QString::number(page);
    QProcess render;
    render.start("pdftoppm", {"-gray", "-r", QString::number(ReadBackDpi), "-f", number, "-l",
                              number, "-singlefile", file, folder.filePath("page")});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(folder.filePath("page.pgm"));
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)

class TestCuttingTemplates : public QObject {
    Q_OBJECT

private slots:
    void trueSize_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::newRow("A") << examples::A;
        QTest::newRow("B") << examples::B;
    }

    // Printed at a known resolution, the development measures pi D by the cylinder's length
    // and the check bar 100 mm, each within half a per cent.
    void trueSize() {
        QFETCH(DesignInputs, inputs);
        const SheetDesign design = CalculatedSheet(inputs);
        const std::vector<TemplatePiece> pieces = TemplatePieces(design, SheetCoilToWind(design));
        const std::vector<TemplatePage> pages = TilePieces(pieces, TemplateTileMm(Printable));
        QCOMPARE(pages.front().piece, 0u);
        QCOMPARE(pages.front().columns * pages.front().rows, 1);
        const QImage image = rendered(pieces[0], pages.front());

        const double circumference = std::numbers::pi * inputs.CylinderDiameter;
        const double length = inputs.CylinderDiameter * inputs.LengthRatio;
        // From a point a quarter of the way into the rectangle, out to its edges.
        const QRectF area(QPointF(), image.size());
        const QPoint inside = TemplatePagePoint(pages.front(), area, PixelsPerMm,
                                                QPointF(circumference / 4, length / 4))
                                  .toPoint();
        const double across = span(image, inside, QPoint(1, 0));
        const double down = span(image, inside, QPoint(0, 1));
        QVERIFY2(near(across, circumference), qPrintable(QString::number(across)));
        QVERIFY2(near(down, length), qPrintable(QString::number(down)));

        // The bar: the dark run through its middle, from end to end.
        const QLineF bar = TemplateCheckBar(area, PixelsPerMm);
        const QPoint middle = ((bar.p1() + bar.p2()) / 2 + QPointF(0, 0.7 * PixelsPerMm)).toPoint();
        const double barMm = barLength(image, middle);
        QVERIFY2(near(barMm, 100), qPrintable(QString::number(barMm)));
    }

    void sheetTrueSize_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("exported");
        QTest::newRow("A exported, 1200 dpi") << examples::A << 1200 << true;
        QTest::newRow("B painted at 300 dpi") << examples::B << 300 << false;
    }

    // The sheet itself, as exported and written by drimvale-calc --pdf or painted on another
    // resolution, read back off its PDF: on the first template page the check bar measures
    // 100 mm and the development pi D by the cylinder's length, each within a tenth of a
    // millimetre (a scale of 25 mm to the inch would put 1.6 mm on the bar).
    void sheetTrueSize() {
        QFETCH(DesignInputs, inputs);
        QFETCH(int, dpi);
        QFETCH(bool, exported);
        const SheetDesign design = CalculatedSheet(inputs);
        QBuffer unused;
        unused.open(QIODevice::WriteOnly);
        QPdfWriter writer(&unused);
        writer.setResolution(dpi);
        writer.setPageLayout(a4());
        const SheetLayout layout = LayOutSheetOn(writer, design);
        const TemplatePage& first = layout.templatePages.front();
        QCOMPARE(first.piece, 0u);
        QCOMPARE(first.columns * first.rows, 1);
        const QImage image = readBack(exported ? SheetPdf(design) : sheetPaintedAt(design, dpi),
                                      layout.firstTemplatePage + 1);
        QVERIFY2(!image.isNull(), "pdftoppm failed");

        constexpr double pixelsPerMm = ReadBackDpi / 25.4;
        // Where a point of the printable area, in millimetres from its corner, is on the image.
        const auto pixel = [&](QPointF mm) {
            return ((mm + QPointF(SheetMarginMm, SheetMarginMm)) * pixelsPerMm).toPoint();
        };
        constexpr double toleranceMm = 0.1;
        const QLineF bar = TemplateCheckBar(QRectF(), 1);
        const double barMm =
            barLength(image, pixel((bar.p1() + bar.p2()) / 2 + QPointF(0, 0.7)), pixelsPerMm);
        QVERIFY2(std::fabs(barMm - 100) <= toleranceMm, qPrintable(QString::number(barMm)));

        const double circumference = std::numbers::pi * inputs.CylinderDiameter;
        const double length = inputs.CylinderDiameter * inputs.LengthRatio;
        const QPoint inside =
            pixel(TemplatePagePoint(first, QRectF(), 1, QPointF(circumference / 4, length / 4)));
        const double across = span(image, inside, QPoint(1, 0), pixelsPerMm);
        const double down = span(image, inside, QPoint(0, 1), pixelsPerMm);
        QVERIFY2(std::fabs(across - circumference) <= toleranceMm,
                 qPrintable(QString::number(across)));
        QVERIFY2(std::fabs(down - length) <= toleranceMm, qPrintable(QString::number(down)));
    }

    // A metre-long cylinder of 200 mm takes 4 columns of 5 rows of pages; the pages cover it
    // once, and every alignment mark is printed on both pages that share its edge.
    void largerThanAPage() {
        const SheetDesign design = CalculatedSheet(Large);
        const std::vector<TemplatePiece> pieces = TemplatePieces(design, SheetCoilToWind(design));
        const QSizeF tile = TemplateTileMm(Printable);
        const std::vector<TemplatePage> all = TilePieces(pieces, tile);
        std::vector<TemplatePage> pages;
        std::copy_if(all.begin(), all.end(), std::back_inserter(pages),
                     [](const TemplatePage& p) { return p.piece == 0; });
        const QSizeF size = pieces[0].size;
        const int columns = static_cast<int>(std::ceil(size.width() / tile.width()));
        const int rows = static_cast<int>(std::ceil(size.height() / tile.height()));
        QCOMPARE(columns, 4);
        QCOMPARE(rows, 5);
        QCOMPARE(static_cast<int>(pages.size()), columns * rows);

        double covered = 0;
        for (const TemplatePage& page : pages) {
            QCOMPARE(page.columns, columns);
            QCOMPARE(page.rows, rows);
            covered += page.shown.width() * page.shown.height();
            for (const TemplatePage& other : pages)
                if (&other != &page)
                    QVERIFY(!page.shown.intersected(other.shown).isValid() ||
                            page.shown.intersected(other.shown).isEmpty());
            for (const QPointF& mark : page.alignmentMarks) {
                int sharing = 0;
                for (const TemplatePage& other : pages)
                    if (&other != &page &&
                        std::any_of(other.alignmentMarks.begin(), other.alignmentMarks.end(),
                                    [&](QPointF m) { return QLineF(m, mark).length() < 1e-9; }))
                        ++sharing;
                QCOMPARE(sharing, 1);
            }
            // Two marks on each edge the page shares.
            const int neighbours = (page.column > 0) + (page.column + 1 < columns) +
                                   (page.row > 0) + (page.row + 1 < rows);
            QCOMPARE(static_cast<int>(page.alignmentMarks.size()), 2 * neighbours);
        }
        QVERIFY(std::fabs(covered - size.width() * size.height()) < 1e-6 * covered);
    }

    // A piece that would take more pages than anyone would tape together gets one page that
    // says so.
    void tooLargeToPrint() {
        const SheetDesign design = CalculatedSheet({3.6, 2000, 10, 0, 2, 4, 2000, 2});
        const std::vector<TemplatePiece> pieces = TemplatePieces(design, SheetCoilToWind(design));
        const std::vector<TemplatePage> pages = TilePieces(pieces, TemplateTileMm(Printable));
        QCOMPARE(pages.front().piece, 0u);
        QVERIFY(pages.front().shown.isEmpty());
        QVERIFY(pages.front().refusedPages > MostPagesPerPiece);
        QCOMPARE(pages[1].piece, 1u);
    }

    // The coil's strip is as long as the winding of the coil to wind (without a check the
    // model's 22.77 turns to the quarter), a tick a pitch apart at every turn between its
    // strong first and last.
    void coilStrip() {
        const SheetDesign design = CalculatedSheet(examples::B);
        const TemplatePiece strip = TemplatePieces(design, SheetCoilToWind(design))[2];
        const double length = 22.75 * design.inputs.WindingPitch;
        QCOMPARE(strip.outlines.front().height(), length);
        QCOMPARE(strip.strongMarks.front().y1(), 0.0);
        QCOMPARE(strip.strongMarks.back().y1(), length);
        QCOMPARE(static_cast<int>(strip.marks.size()), static_cast<int>(std::ceil(22.75)) - 1);
        double previous = 0;
        for (const QLineF& mark : strip.marks) {
            QCOMPARE(mark.y1() - previous, design.inputs.WindingPitch);
            previous = mark.y1();
        }
        QVERIFY(previous < length);
    }
};

QTEST_MAIN(TestCuttingTemplates)
#include "test_cutting_templates.moc"
