// SPDX-License-Identifier: MIT
// The antenna window's measurement of the antenna as built: the commands that load it from
// the analyser's file and remove it, the turns really wound, and the measurement itself. A
// file that cannot be read is refused with one message naming the file, the line and why,
// and the measurement there was stays.
#pragma once

#include "measurement_analysis.h"
#include "measurement_reading.h"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QPushButton;

namespace drimvale {

class MeasurementPanel : public QWidget {
    Q_OBJECT

public:
    explicit MeasurementPanel(QWidget* parent = nullptr);

    const std::optional<LoadedMeasurement>& measurement() const { return measurement_; }
    void setMeasurement(std::optional<LoadedMeasurement> measurement);
    // The turns really wound; none where the field is empty (the report's Turns then).
    std::optional<double> builtTurns() const;
    void setBuiltTurns(std::optional<double> turns);

    // Reads the file at `path` and keeps it as the measurement; false, the measurement
    // unchanged, after the message that says why it could not be read.
    bool loadFile(const QString& path);
    // The field of the turns really wound with its caption, for the window to lay out where
    // there is room (the panel's own row has none).
    QWidget* turnsField() const { return turnsField_; }

    // Loads a measurement file dropped onto `watched`, a window that accepts drops and has
    // this panel filter its events.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The measurement or the turns really wound changed.
    void changed();

private:
    // "Загрузить измерение…": asks for the file to read.
    void chooseFile();
    void showMeasurement();

    QPushButton* remove_ = nullptr;
    QLabel* fileName_ = nullptr;
    QWidget* turnsField_ = nullptr;
    QDoubleSpinBox* builtTurns_ = nullptr;
    QFileDialog* dialog_ = nullptr; // made on first use
    std::optional<LoadedMeasurement> measurement_;
};

// What the measurement says against the design it was built to, for the window's verdict:
// its file, its figures and its sentences, the trim advice last.
QString MeasurementVerdictHtml(const LoadedMeasurement& measurement,
                               const MeasurementAnalysis& analysis, const BuiltDesign& design,
                               const QString& decimalSeparator);

} // namespace drimvale
