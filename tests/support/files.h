// SPDX-License-Identifier: MIT
// Reading and writing whole files in the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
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

// A named pipe nobody reads, made at `path`, and a reader that comes to it after a few seconds
// unless the test is done first, taking whatever arrives: a save that waits for a reader fails
// the test instead of hanging it.
class PipeWithoutReader {
public:
    explicit PipeWithoutReader(const QString& path);
    PipeWithoutReader(const PipeWithoutReader&) = delete;
    PipeWithoutReader& operator=(const PipeWithoutReader&) = delete;
    ~PipeWithoutReader();

    bool made() const { return made_; }

private:
    bool made_ = false;
    std::atomic<bool> done_ = false;
    std::thread rescue_;
};

} // namespace drimvale::testing
