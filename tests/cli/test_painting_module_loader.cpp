// SPDX-License-Identifier: MIT
#include "design_sheet.h"
#include "examples.h"
#include "files.h"
#include "painting_module.h"
#include "painting_module_loader.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace drimvale;

namespace {

// Where the loader looks instead of the installation.
void chooseModuleFolder(const QString& folder) {
    qputenv("DRIMVALE_CALC_MODULE_DIR", folder.toLocal8Bit());
}

// A PDF carries the time it was written.
QByteArray withoutCreationDate(const QByteArray& pdf) {
    static const QRegularExpression creationDate("D:\\d{14}Z");
    return QString::fromLatin1(pdf).remove(creationDate).toLatin1();
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(BandwidthKind)

class TestPaintingModuleLoader : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void init() { chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR); }

    // The painting module paints with the sheet library's code: the same bytes for the same
    // design.
    void paintsAsTheSheetLibrary_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<BandwidthKind>("kind");
        QTest::newRow("A") << examples::A << BandwidthKind::Circuit;
        QTest::newRow("B, 2:1 VSWR") << examples::B << BandwidthKind::Vswr2;
    }

    void paintsAsTheSheetLibrary() {
        QFETCH(DesignInputs, inputs);
        QFETCH(BandwidthKind, kind);
        SheetDesign design{inputs, {}, ",", {.bandwidthKind = kind}};
        CalculateDesign(design.inputs, design.results);
        const PaintingModule& module = LoadedPaintingModule();
        for (SvgPicture picture : {SvgPicture::Drawing, SvgPicture::Vswr, SvgPicture::SmithChart,
                                   SvgPicture::ResistanceReactance, SvgPicture::ReturnLoss})
            QCOMPARE(module.pictureSvg(design, picture), PictureSvg(design, picture));
        for (SheetPages pages : {SheetPages::Everything, SheetPages::TemplatesOnly}) {
            const QByteArray pdf = module.sheetPdf(design, pages);
            QVERIFY(pdf.startsWith("%PDF"));
            QCOMPARE(withoutCreationDate(pdf),
                     withoutCreationDate(SheetPdf(
                         design,
                         QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                         pages)));
        }
    }

    // A folder without a usable module: the error names the file tried and says why, and a
    // later call with the module in reach loads it.
    void refusesWhatIsNoModuleOfThisBuild_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file"); // written as the module's file when not empty
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "empty" << QByteArray() << "not found";
        QTest::newRow("not a module")
            << "text" << QByteArray("not a module\n") << PaintingModule::ModuleFile;
        QTest::newRow("a folder") << "folder" << QByteArray("<folder>") << "is a folder";
        QTest::newRow("a device") << "device" << QByteArray("<device>") << "is a special file";
        QTest::newRow("another build")
            << DRIMVALE_OTHER_BUILD_MODULE_DIR << QByteArray()
            << QStringLiteral("it is the module of another build (%1, not %2)")
                   .arg("io.github.drimvale.PaintingModule/0.9", DRIMVALE_PAINTING_MODULE_IID);
        // Built with what this build lacks (as a sanitizer build needs its run-time library):
        // refused when loaded, not ended at the first call into it.
        QTest::newRow("another configuration")
            << DRIMVALE_OTHER_CONFIGURATION_MODULE_DIR << QByteArray()
            << "drimvale_only_in_another_configuration";
    }

    void refusesWhatIsNoModuleOfThisBuild() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const QString path = QDir(folder_.path()).filePath(folder);
        const QString module = QDir(path).filePath(PaintingModule::ModuleFile);
        if (QDir::isRelativePath(folder)) {
            QVERIFY(QDir().mkpath(path));
            if (file == "<folder>")
                QVERIFY(QDir().mkpath(module));
            else if (file == "<device>")
                QVERIFY(QFile::link("/dev/null", module));
            else if (!file.isEmpty())
                QVERIFY(testing::WriteFile(module, file));
        }
        chooseModuleFolder(path);
        try {
            LoadedPaintingModule().pictureSvg({}, SvgPicture::Drawing);
            QFAIL("loaded");
        } catch (const ModuleUnavailable& e) {
            QCOMPARE(e.module, module);
            QVERIFY2(e.reason.contains(reason, Qt::CaseInsensitive), qPrintable(e.reason));
        }
        chooseModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        QVERIFY(LoadedPaintingModule().pictureSvg({}, SvgPicture::Drawing).contains("<svg"));
    }
};

QTEST_MAIN(TestPaintingModuleLoader)
#include "test_painting_module_loader.moc"
