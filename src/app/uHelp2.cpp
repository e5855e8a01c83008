// SPDX-License-Identifier: MIT
#include "uHelp2.h"

#include "close_button.h"
#include "help_document.h"
#include "message_boxes.h"
#include "rich_text_pane.h"
#include "when_first_polished.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace drimvale {

namespace {

QFrame* raisedPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));

    RichEdit1 = new RichTextPane(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setMinimumSize(550, 300);

    Panel1 = raisedPanel(this, "Panel1");
    Panel1->setFixedWidth(303);
    Image1 = new QLabel(Panel1); // a picture area with no picture
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(303, 159);
    Panel2 = raisedPanel(Panel1, "Panel2");
    Panel2->setFixedHeight(41);
    BitBtn1 = CreateCloseButton(this, Panel2);
    BitBtn1->setGeometry(102, 10, 91, 25);

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 1, 1);
    column->setSpacing(0);
    column->addWidget(Image1);
    column->addStretch();
    column->addWidget(Panel2);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(RichEdit1, 1);

    // The pane's minimum beside the left column sets the window's: 853 x 300.
    resize(873, 515);
    setTabOrder(RichEdit1, BitBtn1);
    RichEdit1->setFocus();

    FormCreate();
}

void TForm3::FormCreate() {
    // Only no document where it is looked for is a missing one: any other fault (memory run
    // out while it is shown) reaches the error box as every fault does.
    Guarded([this] {
        std::optional<QByteArray> content = ReadHelpDocument();
        if (!content) {
            ShowSimpleMessage(QStringLiteral("Не найден файл справки"));
            return;
        }
        // Read now, laid into the pane once the window is about to be shown: reading rich
        // text and laying it out is work the main window's first paint need not wait for.
        new WhenFirstPolished(this, Guarded([this, content = std::move(*content)] {
                                  ShowHelpDocument(content, *RichEdit1);
                              }));
    })();
}

} // namespace drimvale
