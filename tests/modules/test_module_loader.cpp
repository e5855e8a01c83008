// SPDX-License-Identifier: MIT
#include "design_sheet.h"
#include "examples.h"
#include "files.h"
#include "module_loader.h"
#include "painting_module.h"
#include "printing_module.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace drimvale;

namespace {

// A PDF carries the time it was written.
QByteArray withoutCreationDate(const QByteArray& pdf) {
    return QString::fromLatin1(pdf).remove(QRegularExpression("D:\\d{14}Z")).toLatin1();
}

// The sheet as `paint` paints it on an A4 PDF writer.
template <class Paint> QByteArray paintedPdf(Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        paint(writer);
    }
    return buffer.data();
}

} // namespace

Q_DECLARE_METATYPE(DesignInputs)
Q_DECLARE_METATYPE(BandwidthKind)

class TestModuleLoader : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void init() { SetModuleFolder(DRIMVALE_MODULE_BUILD_DIR); }

    // The painting module paints with the sheet library's code: the same bytes for the same
    // design, in a file and on a device it is given.
    void paintsAsTheSheetLibrary_data() {
        QTest::addColumn<DesignInputs>("inputs");
        QTest::addColumn<BandwidthKind>("kind");
        QTest::newRow("A") << examples::A << BandwidthKind::Circuit;
        QTest::newRow("B, 2:1 VSWR") << examples::B << BandwidthKind::Vswr2;
    }

    void paintsAsTheSheetLibrary() {
        QFETCH(DesignInputs, inputs);
        QFETCH(BandwidthKind, kind);
        SheetDesign design{inputs, {}, ",", kind};
        CalculateDesign(design.inputs, design.results);
        const PaintingModule& module = LoadedModule<PaintingModule>();
        QCOMPARE(module.drawingSvg(design), DrawingSvg(design));
        const QByteArray pdf = module.sheetPdf(design);
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(withoutCreationDate(pdf), withoutCreationDate(SheetPdf(design)));
        const QByteArray painted =
            paintedPdf([&](QPagedPaintDevice& device) { module.paintSheet(device, design); });
        QVERIFY(painted.startsWith("%PDF"));
        QCOMPARE(withoutCreationDate(painted),
                 withoutCreationDate(
                     paintedPdf([&](QPagedPaintDevice& device) { PaintSheet(device, design); })));
    }

    // A folder without a usable module: the error names the file tried and says why, and a
    // later call with the module in reach loads it. Each module by its own identifier.
    void refusesWhatIsNoModuleOfThisBuild_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("iid");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file"); // written as the module's file when not empty
        QTest::addColumn<QString>("reason");
        const struct {
            const char* name;
            QString file;
            QByteArray iid;
            const char* otherBuild;
        } modules[] = {
            {"painting", PaintingModule::ModuleFile, DRIMVALE_PAINTING_MODULE_IID,
             "io.github.drimvale.PaintingModule/0.9-otherbuild"},
            {"printing", PrintingModule::ModuleFile, DRIMVALE_PRINTING_MODULE_IID,
             "io.github.drimvale.PrintingModule/0.9-otherbuild"},
        };
        for (const auto& module : modules) {
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", module.name, name) << module.file << module.iid;
            };
            row("missing") << "empty" << QByteArray() << "not found";
            row("not a module") << "text" << QByteArray("not a module\n") << module.file;
            row("another build") << DRIMVALE_OTHER_BUILD_MODULE_DIR << QByteArray()
                                 << QStringLiteral("it is the module of another build (%1, not %2)")
                                        .arg(module.otherBuild, module.iid);
        }
    }

    void refusesWhatIsNoModuleOfThisBuild() {
        QFETCH(QString, module);
        QFETCH(QByteArray, iid);
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        const QString path = QDir(folder_.path()).filePath(folder);
        if (QDir::isRelativePath(folder)) {
            QVERIFY(QDir().mkpath(path));
            if (!file.isEmpty())
                QVERIFY(testing::WriteFile(QDir(path).filePath(module), file));
        }
        SetModuleFolder(path);
        QCOMPARE(ModuleCandidates(module), QStringList{QDir(path).filePath(module)});
        try {
            LoadedModuleInterface(module, iid.constData());
            QFAIL("loaded");
        } catch (const ModuleUnavailable& e) {
            QCOMPARE(e.module, QDir(path).filePath(module));
            QVERIFY2(e.reason.contains(reason, Qt::CaseInsensitive), qPrintable(e.reason));
        }
        SetModuleFolder(DRIMVALE_MODULE_BUILD_DIR);
        QVERIFY(LoadedModuleInterface(module, iid.constData()));
    }

    // Both modules are looked for in the same folders, each by its own file: the painting
    // module alone in a folder loads, the printing module is missing there.
    void eachModuleIsFoundByItsOwnFile() {
        QTemporaryDir paintingOnly;
        const QString painting = QDir(paintingOnly.path()).filePath(PaintingModule::ModuleFile);
        QVERIFY(QFile::copy(ModuleCandidates<PaintingModule>().value(0), painting));
        SetModuleFolder(paintingOnly.path());
        QVERIFY(LoadedModule<PaintingModule>().drawingSvg({}).contains("<svg"));
        try {
            LoadedModule<PrintingModule>();
            QFAIL("loaded");
        } catch (const ModuleUnavailable& e) {
            QCOMPARE(e.module, QDir(paintingOnly.path()).filePath(PrintingModule::ModuleFile));
        }
    }
};

QTEST_MAIN(TestModuleLoader)
#include "test_module_loader.moc"
