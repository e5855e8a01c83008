// SPDX-License-Identifier: MIT
// Reading and writing whole files in the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <optional>
#include <thread>

namespace drimvale::testing {

// The file's bytes, or "<missing>" when it cannot be read.
QByteArray FileContents(const QString& path);
// Creates or replaces the file with `bytes`; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& bytes);

// A PDF's text as a viewer extracts it (pdftotext), every space and line break dropped: the
// extraction puts those where it likes, the characters stay. Empty when it fails.
QString PdfText(const QString& path);

// Source text → translation, from a translation file, whatever the contexts; empty when it
// cannot be read.
std::map<QString, QString> TranslationsIn(const QString& tsPath);
// The texts `lupdate` finds marked for translation in `sources` (folders or files), as
// TranslationsIn gives them; empty when it fails.
std::map<QString, QString> MarkedForTranslation(const QString& lupdate, const QStringList& sources);
// The texts marked in `sources` that the translation file `tsPath` gives no translation; and
// how many were marked, which a failed lupdate makes 0.
struct UntranslatedTexts {
    QStringList texts;
    std::size_t marked = 0;
};
UntranslatedTexts WithoutTranslation(const QString& lupdate, const QStringList& sources,
                                     const QString& tsPath);

// A named pipe made at `path` whose other end nobody opens, and a rescuer that comes to it
// after a few seconds unless the test is done first: what waits on the pipe fails the test
// instead of hanging it.
class RescuedPipe {
public:
    RescuedPipe(const RescuedPipe&) = delete;
    RescuedPipe& operator=(const RescuedPipe&) = delete;
    ~RescuedPipe();

    bool made() const { return made_; }

protected:
    // `rescue` runs on a thread of its own with the pipe's name, until the test is done.
    using Rescue = void (*)(const QByteArray& name, const std::atomic<bool>& done);
    RescuedPipe(const QString& path, Rescue rescue);

private:
    bool made_ = false;
    std::atomic<bool> done_ = false;
    std::thread rescue_;
};

// Nobody reads; the rescuer takes whatever arrives: a save that waits for a reader fails.
class PipeWithoutReader : public RescuedPipe {
public:
    explicit PipeWithoutReader(const QString& path);
};

// Nobody writes; the rescuer opens and goes at once: a read that waits for a writer gets an
// empty file, late.
class PipeWithoutWriter : public RescuedPipe {
public:
    explicit PipeWithoutWriter(const QString& path);
};

// What a reader is given in place of a file, of a kind that AddNotRegularFileRows() adds to a
// test's table as the column "kind": a named pipe nobody writes to, a link to /dev/zero, a
// folder.
void AddNotRegularFileRows();
class NotRegularFile {
public:
    NotRegularFile(const QString& kind, const QString& path);
    bool made() const { return made_; }

private:
    std::optional<PipeWithoutWriter> pipe_;
    bool made_ = false;
};

} // namespace drimvale::testing
