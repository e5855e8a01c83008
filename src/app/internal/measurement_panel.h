// SPDX-License-Identifier: MIT
// The antenna window's measurement of the antenna as built: the commands that load it from
// the analyser's file into the design document and remove it, and the turns really wound. A
// file that cannot be read is refused with one message naming the file, the line and why,
// and the measurement there was stays.
#pragma once

#include "measurement_analysis.h"
#include "measurement_reading.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QFileDialog;
class QPushButton;

namespace drimvale {

class DesignDocument;
class ElidedLabel;

// The measurement readers and the analyser give their reasons in English; the window, Russian
// whatever the locale, says them in Russian. Installed on first use, so that start-up never
// loads them.
void SayLibraryReasonsInRussian();

class MeasurementPanel : public QWidget {
    Q_OBJECT

public:
    explicit MeasurementPanel(DesignDocument& document, QWidget* parent = nullptr);

    // Reads the file at `path` and keeps it as the measurement; false, the measurement
    // unchanged, after the message that says why it could not be read.
    bool loadFile(const QString& path);
    // The field of the turns really wound with its caption, for the window to lay out where
    // there is room (the panel's own row has none).
    QWidget* turnsField() const { return turnsField_; }

    // Loads a measurement file dropped onto `watched`, a window that accepts drops and has
    // this panel filter its events.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Загрузить измерение…": asks for the file to read.
    void chooseFile();
    // The document's measurement and turns wound, the field empty for the report's turns.
    void showMeasurement();

    DesignDocument& document_;
    QPushButton* remove_ = nullptr;
    ElidedLabel* fileName_ = nullptr;
    QWidget* turnsField_ = nullptr;
    QDoubleSpinBox* builtTurns_ = nullptr;
    QFileDialog* dialog_ = nullptr; // made on first use
};

// What the measurement says against the design it was built to, for the window's verdict:
// its file, its figures and its sentences, the trim advice last.
QString MeasurementVerdictHtml(const LoadedMeasurement& measurement,
                               const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator);

} // namespace drimvale
