// SPDX-License-Identifier: MIT
// The project file (.drimvale): the eight inputs exactly as typed, the choices made for the
// design (how the measured bandwidth was taken, the transmit power, where the full-wave check
// puts the antenna, the built antenna's measurement, the turns really wound, the line matched
// to) and a free note, as one versioned JSON document that the window and drimvale-calc both
// open. Its format is described in drimvale(1), PROJECT FILE (resources/man/drimvale.1).
#pragma once

#include "bounded_reading.h"
#include "design_choices.h"
#include "design_inputs.h"
#include "file_replacement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <tuple>
#include <variant>

namespace drimvale {

// The newest version this program reads and writes: 2 where the full-wave surroundings hold
// a feed line or the matching networks a line other than 50 ohm, which version 1 has not; a
// project with neither is written as version 1.
inline constexpr int ProjectFormatVersion = 2;
inline constexpr const char* ProjectFileSuffix = "drimvale";
// More than a project with the largest measurement takes.
inline constexpr qint64 MaxProjectFileBytes = 64 * 1024 * 1024;
// The texts a project holds are bounded when read, so that no window or report is handed a
// text of megabytes. An input's text is at most what a window's field holds (QLineEdit's
// default length), a longer one is damage; so is a longer note, which the user wrote and
// which is saved again as read, never cut. A measurement's file name longer than any file
// system gives (255) only labels the measurement: it is cut in its middle, "…" in its place.
inline constexpr qsizetype MaxInputTextLength = 32767;
inline constexpr qsizetype MaxProjectNoteLength = 1000000;
inline constexpr qsizetype MaxMeasurementFileNameLength = 255;

struct Project {
    // The inputs' texts as the user typed them, in DesignInputTable's order.
    std::array<QString, std::tuple_size_v<decltype(DesignInputTable)>> inputTexts;
    DesignChoices choices;
    QString note;

    // The text of `input`, one of DesignInputTable's.
    QString& inputText(const DesignInputDescription& input);
    const QString& inputText(const DesignInputDescription& input) const;
};

// Why a project file was refused. Each kind is said by the window in Russian and by the tool
// in English, with `detail`.
enum class ProjectProblem {
    CannotOpen,     // detail: the system's reason
    NotRegularFile, // a folder, a named pipe or a device, which is not read
    TooLarge,
    NotJson,      // line: where the text stops being JSON (from 1); detail: the parser's reason
    NotAProject,  // valid JSON, but no project's format mark
    NewerVersion, // detail: the version the file says
    Damaged,      // detail: the member that is missing or wrong, "measurement.points[3]"
};

struct ProjectError {
    ProjectProblem problem;
    int line = 0; // 0 where no one line is to blame
    QString detail;
};

using ProjectReading = std::variant<Project, ProjectError>;

// The document's bytes: UTF-8 JSON, indented.
QByteArray ProjectFileBytes(const Project& project);
// A document read whole, or refused; never a part of one.
ProjectReading ReadProject(QByteArrayView content);
ProjectReading ReadProjectFile(const QString& fileName,
                               PipeWriter pipeWriter = PipeWriter::Refused);
// Saves through ReplaceFileContent: the file that was there stays whole on failure. Throws
// FileError.
void SaveProjectFile(const QString& fileName, const Project& project,
                     PipeReader pipeReader = PipeReader::Awaited);

} // namespace drimvale
