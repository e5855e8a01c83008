// SPDX-License-Identifier: MIT
#include "project_file.h"

#include "bounded_reading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <iterator>

namespace drimvale {

namespace {

const char* const FormatMark = "drimvale-project";

std::size_t indexOf(const DesignInputDescription& input) {
    return std::size_t(&input - DesignInputTable.data());
}

QJsonObject surroundingsObject(const fullwave::Surroundings& where) {
    QJsonObject object{{"ground", fullwave::GroundName(where.ground)}};
    if (where.ground != fullwave::Ground::FreeSpace)
        object["heightM"] = where.heightM;
    const fullwave::FeedLine& line = where.feedLine;
    if (line.present())
        object["feedLine"] =
            QJsonObject{{"lengthM", line.lengthM},
                        {"end", line.end == fullwave::FeedLineEnd::Ground ? "ground" : "free"},
                        {"diameterMm", line.diameterMm},
                        {"chokeOhm", line.chokeOhm},
                        {"chokeReactanceOhm", line.chokeReactanceOhm}};
    return object;
}

// A point as [MHz, VSWR] or, with its impedance, [MHz, VSWR, R, X].
QJsonObject measurementObject(const LoadedMeasurement& loaded) {
    QJsonArray points;
    for (const MeasuredPoint& point : loaded.measurement.points) {
        QJsonArray values{point.frequencyMhz, point.vswr};
        if (point.impedance)
            values << point.impedance->real() << point.impedance->imag();
        points.append(values);
    }
    return {{"fileName", loaded.fileName},
            {"referenceOhms", loaded.measurement.referenceOhms},
            {"points", points}};
}

// Thrown where the document is not as its format says, naming the member; caught once.
struct Damage {
    QString member;
};

bool positiveFinite(double value) {
    return std::isfinite(value) && value > 0;
}

// The name of the member `name` of the object `path` names, as Damage gives it.
QString memberPath(const QString& path, const char* name) {
    return path.isEmpty() ? QString::fromLatin1(name) : path + '.' + name;
}

// The member `name` of `object`, which must be of `type`; `path` names the object.
QJsonValue member(const QJsonObject& object, const QString& path, const char* name,
                  QJsonValue::Type type) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.type() != type)
        throw Damage{memberPath(path, name)};
    return value;
}

double positiveMember(const QJsonObject& object, const QString& path, const char* name) {
    const double value = member(object, path, name, QJsonValue::Double).toDouble();
    if (!positiveFinite(value))
        throw Damage{memberPath(path, name)};
    return value;
}

// A feed line as surroundingsObject writes it; one the check would refuse outright is damage.
fullwave::FeedLine readFeedLine(const QJsonObject& object, fullwave::Ground ground) {
    const QString path = QStringLiteral("fullwave.feedLine");
    fullwave::FeedLine line;
    line.lengthM = member(object, path, "lengthM", QJsonValue::Double).toDouble();
    if (!(std::isfinite(line.lengthM) && line.lengthM >= 0))
        throw Damage{path + ".lengthM"};
    const QString end = member(object, path, "end", QJsonValue::String).toString();
    if (end != QLatin1String("free") && end != QLatin1String("ground"))
        throw Damage{path + ".end"};
    line.end = end == QLatin1String("ground") ? fullwave::FeedLineEnd::Ground
                                              : fullwave::FeedLineEnd::Free;
    if (line.end == fullwave::FeedLineEnd::Ground && ground == fullwave::Ground::FreeSpace)
        throw Damage{path + ".end"};
    line.diameterMm = positiveMember(object, path, "diameterMm");
    line.chokeOhm = member(object, path, "chokeOhm", QJsonValue::Double).toDouble();
    if (!(std::isfinite(line.chokeOhm) && line.chokeOhm >= 0))
        throw Damage{path + ".chokeOhm"};
    line.chokeReactanceOhm =
        member(object, path, "chokeReactanceOhm", QJsonValue::Double).toDouble();
    if (!std::isfinite(line.chokeReactanceOhm))
        throw Damage{path + ".chokeReactanceOhm"};
    return line;
}

fullwave::Surroundings readSurroundings(const QJsonObject& object) {
    const QString path = QStringLiteral("fullwave");
    fullwave::Surroundings where;
    if (!fullwave::GroundNamed(member(object, path, "ground", QJsonValue::String).toString(),
                               where.ground))
        throw Damage{path + ".ground"};
    if (where.ground != fullwave::Ground::FreeSpace) {
        where.heightM = member(object, path, "heightM", QJsonValue::Double).toDouble();
        if (!fullwave::HeightRepresentable(where.heightM))
            throw Damage{path + ".heightM"};
    }
    if (object.contains(QLatin1String("feedLine")))
        where.feedLine = readFeedLine(
            member(object, path, "feedLine", QJsonValue::Object).toObject(), where.ground);
    return where;
}

// The member `name` of `object`, a text of at most `longest` characters.
QString textMember(const QJsonObject& object, const QString& path, const char* name,
                   qsizetype longest) {
    QString text = member(object, path, name, QJsonValue::String).toString();
    if (text.size() > longest)
        throw Damage{memberPath(path, name)};
    return text;
}

// A file name cut to MaxMeasurementFileNameLength in its middle, which keeps its start and
// its suffix; never between the halves of a surrogate pair.
QString boundedFileName(const QString& name) {
    if (name.size() <= MaxMeasurementFileNameLength)
        return name;
    const qsizetype kept = MaxMeasurementFileNameLength - 1; // and the ellipsis
    qsizetype head = kept / 2, tail = kept - head;
    if (name[head - 1].isHighSurrogate())
        --head;
    if (name[name.size() - tail].isLowSurrogate())
        --tail;
    return name.first(head) + QChar(0x2026) + name.last(tail);
}

// One point, checked as the measurement's reader checks what a file gives.
MeasuredPoint readPoint(const QJsonValue& value, const QString& path) {
    const QJsonArray values = value.toArray();
    if (!value.isArray() || (values.size() != 2 && values.size() != 4))
        throw Damage{path};
    for (const QJsonValue& number : values)
        if (!number.isDouble())
            throw Damage{path};
    MeasuredPoint point{values[0].toDouble(), values[1].toDouble(), std::nullopt};
    if (!positiveFinite(point.frequencyMhz) || !(point.vswr >= 1) || !std::isfinite(point.vswr))
        throw Damage{path};
    if (values.size() == 4) {
        point.impedance.emplace(values[2].toDouble(), values[3].toDouble());
        if (!positiveFinite(point.impedance->real()) || !std::isfinite(point.impedance->imag()))
            throw Damage{path};
    }
    return point;
}

LoadedMeasurement readMeasurement(const QJsonObject& object) {
    const QString path = QStringLiteral("measurement");
    LoadedMeasurement loaded;
    loaded.fileName =
        boundedFileName(member(object, path, "fileName", QJsonValue::String).toString());
    loaded.measurement.referenceOhms = positiveMember(object, path, "referenceOhms");
    const QJsonArray points = member(object, path, "points", QJsonValue::Array).toArray();
    if (points.isEmpty() || points.size() > MaxMeasuredPoints)
        throw Damage{path + ".points"};
    loaded.measurement.points.reserve(std::size_t(points.size()));
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString pointPath = QStringLiteral("%1.points[%2]").arg(path).arg(i);
        const MeasuredPoint point = readPoint(points[i], pointPath);
        // Kept as the reader left them: ascending, no frequency twice.
        if (i > 0 && !(point.frequencyMhz > loaded.measurement.points.back().frequencyMhz))
            throw Damage{pointPath};
        loaded.measurement.points.push_back(point);
    }
    return loaded;
}

Project readContent(const QJsonObject& root) {
    Project project;
    const QJsonObject inputs = member(root, {}, "inputs", QJsonValue::Object).toObject();
    for (const DesignInputDescription& input : DesignInputTable)
        project.inputText(input) =
            textMember(inputs, QStringLiteral("inputs"), input.name, MaxInputTextLength);
    if (root.contains(QLatin1String("bandwidthKind"))) {
        const std::optional<BandwidthKind> kind = BandwidthKindNamed(
            member(root, {}, "bandwidthKind", QJsonValue::String).toString().toStdString());
        if (!kind)
            throw Damage{QStringLiteral("bandwidthKind")};
        project.choices.bandwidthKind = *kind;
    }
    if (root.contains(QLatin1String("transmitPowerW")))
        project.choices.transmitPowerW = positiveMember(root, {}, "transmitPowerW");
    if (root.contains(QLatin1String("builtTurns")))
        project.choices.builtTurns = positiveMember(root, {}, "builtTurns");
    if (root.contains(QLatin1String("matchingZ0Ohm")))
        project.choices.matchingZ0Ohm = positiveMember(root, {}, "matchingZ0Ohm");
    if (root.contains(QLatin1String("fullwave")))
        project.choices.surroundings =
            readSurroundings(member(root, {}, "fullwave", QJsonValue::Object).toObject());
    if (root.contains(QLatin1String("measurement")))
        project.choices.measurement =
            readMeasurement(member(root, {}, "measurement", QJsonValue::Object).toObject());
    if (root.contains(QLatin1String("note")))
        project.note = textMember(root, {}, "note", MaxProjectNoteLength);
    return project;
}

// A feed line and a line to match other than the default are what version 1 has not: a
// project with neither is written as version 1, which every earlier program reads.
bool needsVersion2(const DesignChoices& choices) {
    return (choices.surroundings && choices.surroundings->feedLine.present()) ||
           choices.matchingZ0Ohm != DefaultMatchingZ0Ohm;
}

// The line, from 1, of the byte at `offset`.
int lineAt(QByteArrayView content, qsizetype offset) {
    const QByteArrayView before = content.first(std::min(offset, content.size()));
    return int(std::count(before.begin(), before.end(), '\n')) + 1;
}

} // namespace

QString& Project::inputText(const DesignInputDescription& input) {
    return inputTexts.at(indexOf(input));
}

const QString& Project::inputText(const DesignInputDescription& input) const {
    return inputTexts.at(indexOf(input));
}

QByteArray ProjectFileBytes(const Project& project) {
    QJsonObject inputs;
    for (const DesignInputDescription& input : DesignInputTable)
        inputs[QLatin1String(input.name)] = project.inputText(input);
    QJsonObject root{{"format", FormatMark},
                     {"version", needsVersion2(project.choices) ? ProjectFormatVersion : 1},
                     {"inputs", inputs},
                     {"bandwidthKind", DefinitionOf(project.choices.bandwidthKind).name},
                     {"transmitPowerW", project.choices.transmitPowerW},
                     {"note", project.note}};
    if (project.choices.builtTurns)
        root["builtTurns"] = *project.choices.builtTurns;
    if (project.choices.matchingZ0Ohm != DefaultMatchingZ0Ohm)
        root["matchingZ0Ohm"] = project.choices.matchingZ0Ohm;
    if (project.choices.surroundings)
        root["fullwave"] = surroundingsObject(*project.choices.surroundings);
    if (project.choices.measurement)
        root["measurement"] = measurementObject(*project.choices.measurement);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ProjectReading ReadProject(QByteArrayView content) {
    QJsonParseError parsing{};
    const QJsonDocument document = QJsonDocument::fromJson(content.toByteArray(), &parsing);
    if (parsing.error != QJsonParseError::NoError)
        return ProjectError{ProjectProblem::NotJson, lineAt(content, parsing.offset),
                            parsing.errorString()};
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")) != QLatin1String(FormatMark))
        return ProjectError{ProjectProblem::NotAProject, 0, {}};
    // A version is a whole number from 1; a newer one may mean anything.
    const QJsonValue version = root.value(QLatin1String("version"));
    const double number = version.toDouble();
    if (!version.isDouble() || !(number >= 1) || number != std::floor(number))
        return ProjectError{ProjectProblem::Damaged, 0, QStringLiteral("version")};
    if (number > ProjectFormatVersion)
        return ProjectError{ProjectProblem::NewerVersion, 0, QString::number(number)};
    try {
        return readContent(root);
    } catch (const Damage& damage) {
        return ProjectError{ProjectProblem::Damaged, 0, damage.member};
    }
}

ProjectReading ReadProjectFile(const QString& fileName, PipeWriter pipeWriter) {
    const BoundedRead file = ReadRegularFile(fileName, MaxProjectFileBytes, pipeWriter);
    switch (file.problem) {
    case ReadProblem::None:
        return ReadProject(file.bytes);
    case ReadProblem::CannotOpen:
    case ReadProblem::CannotRead:
        return ProjectError{ProjectProblem::CannotOpen, 0, file.reason};
    case ReadProblem::NotRegular:
        return ProjectError{ProjectProblem::NotRegularFile, 0, {}};
    case ReadProblem::TooLarge:
        break;
    }
    return ProjectError{ProjectProblem::TooLarge, 0, {}};
}

void SaveProjectFile(const QString& fileName, const Project& project, PipeReader pipeReader) {
    ReplaceFileContent(fileName, ProjectFileBytes(project), pipeReader);
}

} // namespace drimvale
