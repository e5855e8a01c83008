// SPDX-License-Identifier: MIT
// The main window's project commands: saving what it holds as a project file, and opening one.
#include "uInterface.h"

#include "design_document.h"
#include "design_inputs.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "project_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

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
            .arg(name)
            .arg(error.line)
            .arg(error.detail);
    case ProjectProblem::NotAProject:
        return QStringLiteral("Файл «%1» — не проект Drimvale.").arg(name);
    case ProjectProblem::NewerVersion:
        return QStringLiteral("Проект «%1» сохранён более новой версией программы (формат %2; "
                              "эта версия читает форматы до %3).")
            .arg(name, error.detail)
            .arg(ProjectFormatVersion);
    case ProjectProblem::Damaged:
        break;
    }
    return QStringLiteral("Проект «%1» повреждён: значение %2 отсутствует или неверно.")
        .arg(name, error.detail);
}

} // namespace

void TForm1::saveProject() {
    if (chooseFileToWrite(projectSaveDialog_, "projectSaveDialog",
                          QString::fromLatin1(ProjectFileSuffix), lastProjectFile_))
        SaveProjectFile(lastProjectFile_, currentProject(), PipeReader::Required);
}

void TForm1::openProject() {
    // Made on first use, as the save dialogs are.
    if (!projectOpenDialog_)
        projectOpenDialog_ = CreateOpenDialog(this, "projectOpenDialog", QString(),
                                              {QStringLiteral("*.") + ProjectFileSuffix});
    if (projectOpenDialog_->exec() == QDialog::Accepted)
        openProjectFile(projectOpenDialog_->selectedFiles().value(0));
}

void TForm1::openProjectFile(const QString& fileName) {
    const ProjectReading reading = ReadProjectFile(fileName);
    if (const auto* error = std::get_if<ProjectError>(&reading)) {
        ShowSimpleMessage(refusalText(fileName, *error));
        return;
    }
    lastProjectFile_ = fileName;
    applyProject(std::get<Project>(reading));
}

Project TForm1::currentProject() const {
    Project project;
    for (const DesignInputDescription& input : DesignInputTable)
        project.inputText(input) = inputField(input.member)->text();
    project.choices = document_->choices();
    project.note = projectNote_;
    return project;
}

void TForm1::applyProject(const Project& project) {
    for (const DesignInputDescription& input : DesignInputTable)
        inputField(input.member)->setText(project.inputText(input));
    // The check these choices ask for starts once, for the design calculated below.
    document_->setChoices(project.choices);
    projectNote_ = project.note;
    BitBtn1Click(); // as Enter in a field does
}

} // namespace drimvale
