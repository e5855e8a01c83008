// SPDX-License-Identifier: MIT
// The help window: the help document in a read-only pane.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace drimvale {

class RichTextPane;

class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

private:
    // Reads the help document once, and lays it into the pane when the window is first
    // polished; a missing one is said by a message, any other fault by the error box; either
    // leaves the pane empty, and the program goes on.
    void FormCreate();

    RichTextPane* RichEdit1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QFrame* Panel2 = nullptr;
};

} // namespace drimvale
