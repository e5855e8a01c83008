// SPDX-License-Identifier: MIT
#include "project_note_field.h"

#include "design_document.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace drimvale {

namespace {

// Two lines show a short note whole; a longer one scrolls.
constexpr int VisibleLines = 2;

} // namespace

QWidget* CreateProjectNoteField(DesignDocument& document, QWidget* parent) {
    auto* field = new QWidget(parent);
    auto* edit = new QPlainTextEdit(field);
    edit->setObjectName(QStringLiteral("projectNote"));
    edit->setTabChangesFocus(true);
    edit->setPlaceholderText(QStringLiteral("Сохраняется в проекте и печатается в листе расчёта"));
    const int margins = 2 * (edit->frameWidth() + qRound(edit->document()->documentMargin()));
    edit->setFixedHeight(VisibleLines * edit->fontMetrics().lineSpacing() + margins);
    edit->setPlainText(document.note());
    QObject::connect(edit, &QPlainTextEdit::textChanged, &document,
                     [edit, &document] { document.setNote(edit->toPlainText()); });
    // A note the document gets from elsewhere (an opened project) replaces the one shown; the
    // one typed here is the document's already.
    QObject::connect(&document, &DesignDocument::noteChanged, edit, [edit, &document] {
        if (edit->toPlainText() != document.note())
            edit->setPlainText(document.note());
    });
    auto* label = new QLabel(QStringLiteral("За&метка"), field);
    label->setBuddy(edit);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QHBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(edit, 1);
    return field;
}

} // namespace drimvale
