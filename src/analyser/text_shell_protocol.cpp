// SPDX-License-Identifier: MIT
// The text command shell of the original NanoVNA firmware and of its -H/-H4 descendants: a
// command and CR, its echo and CR LF, the reply's lines, then the prompt "ch> ".
#include "device_protocol.h"

#include <QList>
#include <QRegularExpression>
#include <QtEndian>

#include <bit>

namespace drimvale::analyser {

namespace {

using namespace std::chrono_literals;

constexpr QByteArrayView Prompt = "ch> ";
constexpr std::uint16_t FrequencyAndS11 = 1 | 2;
constexpr std::uint16_t BinaryOutput = 0x80;

class TextShell final : public DeviceProtocol {
public:
    using DeviceProtocol::DeviceProtocol;

    AnalyserIdentity identify() override;
    std::vector<MeasuredReflection> sweepSegment(std::uint64_t firstHz, std::uint64_t lastHz,
                                                 int points, std::stop_token stop) override;
    void leave() noexcept override;

private:
    // Sends `line` and takes its echo; what follows is the reply.
    void send(const QByteArray& line, std::stop_token stop);
    // The reply's text before the prompt, the wait for its first byte `first`.
    QByteArray replyText(std::chrono::milliseconds first, std::stop_token stop = {});
    QByteArray command(const QByteArray& line) {
        send(line, {});
        return replyText(timeouts_.reply);
    }
    std::chrono::milliseconds scanWait(int points) const {
        return timeouts_.reply + timeouts_.scanPerPoint * points;
    }
    [[noreturn]] void refused(const QByteArray& reply) const;
    std::vector<MeasuredReflection> textScan(int points, std::stop_token stop);
    std::vector<MeasuredReflection> binaryScan(int points, std::stop_token stop);

    bool binary_ = false;
    bool scanned_ = false;
    // A reply left unread by a cancelled scan, its prompt still to come.
    std::optional<std::chrono::milliseconds> unread_;
};

// The first line of `info` names the board: "Board: NanoVNA-H 4", or "NanoVNA" alone.
QString boardName(const QByteArray& info) {
    QString first = QString::fromLatin1(info.left(info.indexOf('\r'))).trimmed();
    if (first.startsWith(QLatin1String("Board:")))
        first = first.mid(6).trimmed();
    return first;
}

// "1.2.52 [p:401, IF:12k, ...]": the version, and the most points, where the firmware says.
std::pair<QString, std::optional<int>> versionLine(const QByteArray& info) {
    static const QRegularExpression version(QStringLiteral("Version:\\s*([^\\s\\[]+)"));
    static const QRegularExpression points(QStringLiteral("\\[p:(\\d+)"));
    const QString text = QString::fromLatin1(info);
    const auto found = version.match(text);
    const auto limit = points.match(text);
    return {found.hasMatch() ? found.captured(1) : QString(),
            limit.hasMatch() ? std::optional(limit.captured(1).toInt()) : std::nullopt};
}

} // namespace

void TextShell::send(const QByteArray& line, std::stop_token stop) {
    if (unread_) {
        link_->readThrough(Prompt, *std::exchange(unread_, std::nullopt), timeouts_.reply, stop);
    }
    // Stale prompts and echoes would shift the reading of this reply.
    link_->drain(5ms);
    link_->write(line + '\r');
    const QByteArray echo = link_->readThrough("\r\n", timeouts_.reply, timeouts_.reply, stop, 256);
    if (!echo.chopped(2).endsWith(line))
        throw AnalyserError(
            tr("the device on %1 answers \"%2\" to \"%3\": not what a NanoVNA "
               "says")
                .arg(link_->location(), ShownReply(echo), QString::fromLatin1(line)));
}

QByteArray TextShell::replyText(std::chrono::milliseconds first, std::stop_token stop) {
    try {
        return link_->readThrough(Prompt, first, timeouts_.reply, stop).chopped(Prompt.size());
    } catch (const SweepCancelled&) {
        unread_ = first;
        throw;
    }
}

AnalyserIdentity TextShell::identify() {
    AnalyserIdentity identity;
    identity.family = AnalyserFamily::TextShell;
    const QByteArray info = command("info");
    identity.name = boardName(info);
    if (identity.name.startsWith(QLatin1String("tinySA"), Qt::CaseInsensitive))
        throw AnalyserError(tr("the device on %1 is a %2, a spectrum analyser: it measures no "
                               "reflection")
                                .arg(link_->location(), identity.name));
    if (!identity.name.contains(QLatin1String("NanoVNA"), Qt::CaseInsensitive))
        throw AnalyserError(tr("the device on %1 calls itself \"%2\": not a NanoVNA firmware "
                               "this program knows")
                                .arg(link_->location(), ShownReply(identity.name.toLatin1())));
    auto [version, points] = versionLine(info);
    identity.firmware =
        version.isEmpty() ? QString::fromLatin1(command("version").trimmed()) : version;
    // Without the firmware's word, the smallest limit any of them has.
    identity.maxPoints = points.value_or(101);
    const QList<QByteArray> commands = command("help").simplified().split(' ');
    if (commands.value(0) != "Commands:" || !commands.contains("scan"))
        throw AnalyserError(tr("the firmware of the %1 on %2 has no scan command: update it")
                                .arg(identity.name, link_->location()));
    identity.binaryScan = binary_ = commands.contains("scan_bin");
    return identity;
}

void TextShell::refused(const QByteArray& reply) const {
    throw AnalyserError(tr("the analyser refuses the sweep: %1").arg(ShownReply(reply.trimmed())));
}

std::vector<MeasuredReflection> TextShell::sweepSegment(std::uint64_t firstHz, std::uint64_t lastHz,
                                                        int points, std::stop_token stop) {
    const QByteArray line = QByteArray(binary_ ? "scan_bin " : "scan ") +
                            QByteArray::number(firstHz) + ' ' + QByteArray::number(lastHz) + ' ' +
                            QByteArray::number(points) + ' ' + QByteArray::number(FrequencyAndS11);
    send(line, stop);
    scanned_ = true;
    return binary_ ? binaryScan(points, stop) : textScan(points, stop);
}

std::vector<MeasuredReflection> TextShell::textScan(int points, std::stop_token stop) {
    const QByteArray reply = replyText(scanWait(points), stop);
    const QList<QByteArray> lines = reply.trimmed().split('\n');
    std::vector<MeasuredReflection> sweep;
    for (const QByteArray& line : lines) {
        // One firmware setting writes a decimal comma.
        const QList<QByteArray> fields = line.trimmed().replace(',', '.').split(' ');
        bool frequencyRead = false, realRead = false, imaginaryRead = false;
        if (fields.size() != 3)
            refused(reply);
        const double hz = fields[0].toULongLong(&frequencyRead);
        const double real = fields[1].toDouble(&realRead);
        const double imaginary = fields[2].toDouble(&imaginaryRead);
        if (!(frequencyRead && realRead && imaginaryRead))
            refused(reply);
        sweep.push_back({hz / 1e6, {real, imaginary}});
    }
    if (int(sweep.size()) != points)
        refused(reply);
    return sweep;
}

std::vector<MeasuredReflection> TextShell::binaryScan(int points, std::stop_token stop) {
    QByteArray header;
    try {
        header = link_->readExactly(4, scanWait(points), stop);
    } catch (const SweepCancelled&) {
        unread_ = scanWait(points);
        throw;
    }
    // A refusal comes as a line of text where the header would be.
    if (qFromLittleEndian<std::uint16_t>(header.constData()) != (FrequencyAndS11 | BinaryOutput) ||
        qFromLittleEndian<std::uint16_t>(header.constData() + 2) != points)
        refused(header + replyText(timeouts_.reply));
    constexpr int Record = 4 + 2 * 4;
    const QByteArray records = link_->readExactly(qsizetype(points) * Record, timeouts_.reply);
    if (link_->readExactly(Prompt.size(), timeouts_.reply) != Prompt)
        throw AnalyserError(
            tr("the device on %1 ends its binary scan without its prompt").arg(link_->location()));
    std::vector<MeasuredReflection> sweep;
    for (int i = 0; i < points; ++i) {
        const char* record = records.constData() + qsizetype(i) * Record;
        const auto real = std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(record + 4));
        const auto imaginary = std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(record + 8));
        const auto hz = qFromLittleEndian<std::uint32_t>(record);
        sweep.push_back({hz / 1e6, {real, imaginary}});
    }
    return sweep;
}

void TextShell::leave() noexcept {
    // A scan leaves the device paused, its screen frozen. One stopped halfway is still
    // measuring, and waiting for it here would hold up the disconnection for as long.
    if (!scanned_ || unread_)
        return;
    try {
        command("resume");
    } catch (...) {
        // The device is gone or silent: nothing left to restart.
    }
}

std::unique_ptr<DeviceProtocol> TextShellProtocol(std::unique_ptr<SerialLink> link,
                                                  const AnalyserTimeouts& timeouts) {
    return std::make_unique<TextShell>(std::move(link), timeouts);
}

} // namespace drimvale::analyser
