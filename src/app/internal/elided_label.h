// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace drimvale {

// A one-line label whose text, when wider than the label, shows cut in its middle with "…"
// (a file's name keeps its start and its suffix), the whole in its tooltip. Its width is
// left to its layout, never set by the text.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setWholeText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The whole text as far as the label's width holds it.
    void elide();

    QString wholeText_;
};

} // namespace drimvale
