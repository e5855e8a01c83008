// SPDX-License-Identifier: MIT
// A measured antenna as an analyser saves it: a Touchstone 1-port file (version 1) or a CSV
// file as analyser programs export it, read into points sorted by frequency, or refused with
// the line that is wrong and why.
#pragma once

#include "bounded_reading.h"

#include <QByteArrayView>
#include <QString>

#include <complex>
#include <optional>
#include <variant>
#include <vector>

namespace drimvale {

struct MeasuredPoint {
    double frequencyMhz = 0;
    double vswr = 1; // against the measurement's reference resistance
    // Ohm; absent where the file gives VSWR alone.
    std::optional<std::complex<double>> impedance;
};

struct Measurement {
    std::vector<MeasuredPoint> points; // ascending frequency, no two alike, at least one
    double referenceOhms = 50;
    // What the reader changed to make the points passive, English, translatable; empty where
    // it changed nothing. Not kept in a project: the points it left are.
    QString warning;
};

// Calibration noise lets an analyser report a reflection a little above 1 off resonance: up to
// this magnitude it is read, clamped to MaxReadReflection; above it the file is refused.
inline constexpr double MostNoisyReflection = 1.1;
inline constexpr double MaxReadReflection = 0.999;

// Why a file was refused; `line` counts from 1, 0 where no one line is to blame (the file
// cannot be opened, is too large, holds no points). The reason is English, translatable.
struct MeasurementError {
    int line = 0;
    QString reason;
};

using MeasurementReading = std::variant<Measurement, MeasurementError>;

// The return loss in dB that a VSWR of `vswr` stands for: |reflection| = (s - 1) / (s + 1), and
// -20 lg of it; infinite for a match.
double ReturnLossDb(double vswr);

// The impedance between the measured points at `mhz`, linearly; none outside the sweep or
// where the file gives VSWR alone.
std::optional<std::complex<double>> MeasuredImpedanceAt(const std::vector<MeasuredPoint>& points,
                                                        double mhz);

// A measurement as the user loaded it: its points and the name of the file they came from,
// which the plot's legend and a project file keep.
struct LoadedMeasurement {
    QString fileName; // as the user chose it, without folders
    Measurement measurement;
};

// A measurement file's name as a message, a report or a picture shows it: a name may hold any
// byte but '/', so its control characters are written as \xNN.
QString PrintableFileName(const QString& fileName);

// The largest measurement read; a file longer than any such measurement could be is refused
// before it is read whole.
inline constexpr int MaxMeasuredPoints = 100000;
inline constexpr qint64 MaxMeasurementFileBytes = 32 * 1024 * 1024;

enum class MeasurementFormat { Touchstone, Csv };

// The format a file's name says (.s1p, .csv; .s2p and the like are Touchstone too, and
// refused as not 1-port); a name that says none is taken by its content: a file whose first
// non-blank character is '!' or '#' is Touchstone.
MeasurementFormat MeasurementFormatOf(const QString& fileName, QByteArrayView content);

MeasurementReading ReadTouchstone(QByteArrayView content);
MeasurementReading ReadMeasurementCsv(QByteArrayView content);

// The file read in the format MeasurementFormatOf finds, and refused where it has fewer than
// three points.
MeasurementReading ReadMeasurementFile(const QString& fileName,
                                       PipeWriter pipeWriter = PipeWriter::Refused);

// A reflection an analyser measured, against 50 ohm.
struct MeasuredReflection {
    double frequencyMhz = 0;
    std::complex<double> s11;
};

// An analyser's sweep, in ascending frequency, as the measurement a file of it would give, and
// refused as that file would be; `line` counts the points from 1.
MeasurementReading MeasurementOfSweep(const std::vector<MeasuredReflection>& sweep);

// The first of the points of lowest VSWR, which the analysis takes for the resonance; `points`
// are not empty.
std::size_t LowestVswrPoint(const std::vector<MeasuredPoint>& points);

} // namespace drimvale
