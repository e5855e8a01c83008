// SPDX-License-Identifier: MIT
// drimvale-calc's painting module: the design sheet and the drawing on Qt Gui and Svg, and the
// GUI application they need, loaded only by a call that paints.
#include "design_sheet.h"
#include "painting_module.h"

#include <QGuiApplication>
#include <QObject>

namespace drimvale {

namespace {

QtMessageHandler otherMessages = nullptr;

// Qt's start-up looks for a Wayland socket in the user's runtime folder even on the offscreen
// platform, and warns where XDG_RUNTIME_DIR is unset (cron, ssh): about nothing the tool uses.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (otherMessages)
        otherMessages(type, context, message);
}

} // namespace

class SheetPainting : public QObject, public PaintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIMVALE_PAINTING_MODULE_IID)
    Q_INTERFACES(drimvale::PaintingModule)

public:
    QByteArray sheetPdf(const SheetDesign& design, SheetPages pages) const override {
        return SheetPdf(design,
                        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                        pages);
    }

    QByteArray pictureSvg(const SheetDesign& design, SvgPicture picture) const override {
        return PictureSvg(design, picture);
    }

    QCoreApplication* createPaintingApplication(int& argc, char** argv) const override {
        // The tool shows nothing: it paints offscreen whatever display the environment names,
        // which might be unreachable (an expired ssh -X, a compositor gone) or no platform at all.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        otherMessages = qInstallMessageHandler(withoutRuntimeFolderWarning);
        auto* application = new QGuiApplication(argc, argv);
        qInstallMessageHandler(otherMessages);
        return application;
    }
};

} // namespace drimvale

#include "sheet_painting.moc"
