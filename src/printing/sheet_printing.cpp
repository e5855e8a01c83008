// SPDX-License-Identifier: MIT
// The printing module: the print dialog and the print job on Qt Widgets and Print Support,
// loaded by the window program to print. The sheet itself is painted by the painting module.
#include "printing_module.h"

#include <QObject>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace drimvale {

class SheetPrinting : public QObject, public PrintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DRIMVALE_PRINTING_MODULE_IID)
    Q_INTERFACES(drimvale::PrintingModule)

public:
    void printSheet(const std::function<void(QPagedPaintDevice&)>& paintSheet,
                    QWidget* parent) const override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(QStringLiteral("ЕН антенна"));
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("printDialog"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        paintSheet(printer);
    }
};

} // namespace drimvale

#include "sheet_printing.moc"
