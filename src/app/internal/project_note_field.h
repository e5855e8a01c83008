// SPDX-License-Identifier: MIT
// The project's note in the antenna window: the builder's own words on the design, kept in the
// project file and printed on the design sheet.
#pragma once

class QWidget;

namespace drimvale {

class DesignDocument;

// A small captioned text field that edits the note of `document` and shows it as it changes.
QWidget* CreateProjectNoteField(DesignDocument& document, QWidget* parent);

} // namespace drimvale
