// SPDX-License-Identifier: MIT
// Start-up without Qt's image-format plug-ins. Until a window has been painted, the only
// pictures decoded are Qt's own PNG files (the style's frames, the menu bar's overflow arrow).
// With the plug-ins in reach Qt loads every one of them, and libjpeg with them, only to ask
// whether it reads PNG; the built-in reader does, and the plug-ins are back once the first
// window is on the screen, before the user can ask for anything else.
#pragma once

#include <QObject>
#include <QStringList>

class QApplication;

namespace drimvale {

class PluginsAfterFirstPaint : public QObject {
public:
    // Chooses the application's style first, so that a style from a plug-in is still found.
    explicit PluginsAfterFirstPaint(QApplication& application);
    ~PluginsAfterFirstPaint() override;

    bool deferred() const { return deferred_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QStringList libraryPaths_;
    bool deferred_ = true;
};

} // namespace drimvale
