// SPDX-License-Identifier: MIT
// Start-up without what the first paint does not need, given back once the first window is on
// the screen, before the user can ask for anything else:
// - Qt's image-format plug-ins. Until a window has been painted, the only pictures decoded are
//   Qt's own PNG files (the style's frames, the menu bar's overflow arrow). With the plug-ins
//   in reach Qt loads every one of them, and libjpeg with them, only to ask whether it reads
//   PNG; the built-in reader does.
// - All but one thread of Qt's global thread pool. Qt's raster painting hands each large
//   gradient fill (the report pane's scroll bar, the group boxes' frames) to that pool in
//   segments, and at start-up every segment starts a thread of its own: six threads for
//   microseconds of work. One thread does the segments in turn.
#pragma once

#include <QObject>
#include <QStringList>

class QApplication;

namespace drimvale {

class UntilFirstPaint : public QObject {
public:
    // Chooses the application's style first, so that a style from a plug-in is still found.
    explicit UntilFirstPaint(QApplication& application);
    ~UntilFirstPaint() override;

    bool deferred() const { return deferred_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QStringList libraryPaths_;
    int poolThreads_;
    bool deferred_ = true;
};

} // namespace drimvale
