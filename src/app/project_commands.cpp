// SPDX-License-Identifier: MIT
// The main window's project commands: saving what it holds as a project file, and opening one.
#include "uInterface.h"

#include "design_document.h"
#include "design_inputs.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "project_file.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace drimvale {

namespace {

// Why the project `fileName` was refused, in the window's words.
QString refusalText(const QString& fileName, const ProjectError& error) {
    const QString name = QFileInfo(fileName).fileName();
    switch (error.problem) {
    case ProjectProblem::CannotOpen:
        return QStringLiteral("Не удалось открыть проект «%1»: %2.").arg(name, error.detail);
    case ProjectProblem::NotRegularFile:
        return QStringLiteral("«%1» — не обычный файл (папка, именованный канал или устройство), "
                              "проект из него не читается.")
            .arg(name);
    case ProjectProblem::TooLarge:
        return QStringLiteral("Файл «%1» слишком велик для проекта.").arg(name);
    case ProjectProblem::NotJson:
        return QStringLiteral("Проект «%1» повреждён: строка %2 не читается (%3).")
            .arg(name, QString::number(error.line), error.detail);
    case ProjectProblem::NotAProject:
        return QStringLiteral("Файл «%1» — не проект Drimvale.").arg(name);
    case ProjectProblem::NewerVersion:
        return QStringLiteral("Проект «%1» сохранён более новой версией программы (формат %2; "
                              "эта версия читает форматы до %3).")
            .arg(name, error.detail, QString::number(ProjectFormatVersion));
    case ProjectProblem::Damaged:
        break;
    }
    return QStringLiteral("Проект «%1» повреждён: значение %2 отсутствует или неверно.")
        .arg(name, error.detail);
}

} // namespace

void TForm1::saveProject() {
    saveProjectTo({});
}

bool TForm1::saveProjectTo(QString file) {
    if (file.isEmpty()) {
        // The proposal is the project saved or opened last.
        file = document_->projectFile();
        if (!chooseFileToWrite(projectSaveDialog_, "projectSaveDialog",
                               QString::fromLatin1(ProjectFileSuffix), FileKind::Project, file))
            return false;
    }
    SaveProjectFile(file, currentProject(), PipeReader::Required);
    document_->markSaved(file);
    return true;
}

void TForm1::openProject() {
    // Made on first use, as the save dialogs are.
    if (!projectOpenDialog_)
        projectOpenDialog_ = CreateOpenDialog(this, "projectOpenDialog", QString(),
                                              {QStringLiteral("*.") + ProjectFileSuffix});
    if (const QString chosen = ChooseInLastFolder(*projectOpenDialog_, FileKind::Project);
        !chosen.isEmpty())
        openProjectFile(chosen);
}

void TForm1::openProjectFile(const QString& fileName) {
    const ProjectReading reading = ReadProjectFile(fileName);
    if (const auto* error = std::get_if<ProjectError>(&reading)) {
        ShowSimpleMessage(refusalText(fileName, *error));
        return;
    }
    RememberFolderOf(FileKind::Project, fileName);
    applyProject(std::get<Project>(reading));
    document_->markSaved(fileName);
    // The measurement is what the builder opens such a project for: it is in the antenna
    // window.
    if (document_->choices().measurement)
        showAntennaWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool mayClose = !document_->isModified();
    // A save that fails is said, and the program stays open with what it holds.
    if (!mayClose)
        Guarded([&] { mayClose = settleUnsavedChanges(); })();
    if (mayClose)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

bool TForm1::settleUnsavedChanges() {
    const QString& file = document_->projectFile();
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    file.isEmpty() ? QStringLiteral("Сохранить проект перед выходом?")
                                   : QStringLiteral("Сохранить изменения в проекте «%1» перед "
                                                    "выходом?")
                                         .arg(QFileInfo(file).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Если не сохранить, изменения будут потеряны."));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveProjectTo(file);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

Project TForm1::currentProject() const {
    Project project;
    for (const DesignInputDescription& input : DesignInputTable)
        project.inputText(input) = inputField(input.member)->text();
    project.choices = document_->choices();
    project.note = document_->note();
    return project;
}

void TForm1::applyProject(const Project& project) {
    for (const DesignInputDescription& input : DesignInputTable)
        inputField(input.member)->setText(project.inputText(input));
    // The check these choices ask for starts once, for the design calculated below.
    document_->setChoices(project.choices);
    document_->setNote(project.note);
    BitBtn1Click(); // as Enter in a field does
}

} // namespace drimvale
