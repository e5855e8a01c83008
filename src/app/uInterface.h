// SPDX-License-Identifier: MIT
// The main window: the eight design values, the Calculate button, the report pane, the menu.
#pragma once

#include "design_model.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCloseEvent;
class QFileDialog;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace drimvale {

class AntennaWindow;
class DesignDocument;
enum class FileKind;
struct InputField;
struct Project;
class RichTextPane;
struct SheetDesign;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The calculate command: reads the eight fields, warns of a pitch below the wire
    // diameter, calculates and writes the report.
    void BitBtn1Click();
    // Saves the report pane's text to a file the user picks.
    void N2Click();
    // Shared by the eight fields: Enter runs the calculate command.
    void EC15KeyPress(QObject* sender, const QKeyEvent& key);
    // "Выход": closes the main window, which ends the program.
    void N3Click();
    // "О Программе" and "Помощь": show the about and the help window.
    void N6Click();
    void N5Click();
    // "Чертёж и характеристика": shows the antenna window, made on first use.
    void showAntennaWindow();
    // "Экспорт в PDF…" and "Печать…": the design sheet of the report in the pane, to a PDF
    // file the user picks or on a printer.
    void exportSheet();
    void printSheet();
    // "Сохранить проект…" and "Открыть проект…": the fields as typed, the antenna window's
    // choices and the built antenna's measurement, to and from a project file the user picks.
    // Ctrl+S and Ctrl+O, here and in the antenna window.
    void saveProject();
    void openProject();
    // Opens the project `fileName` as the menu does, also at start-up: fills the fields, sets
    // the antenna window's choices and note, calculates as Enter does and, for a project with a
    // measurement, shows the antenna window. A file that cannot be read is said in a message
    // and changes nothing.
    void openProjectFile(const QString& fileName);

signals:
    // The calculate command has just written the report of this design into the pane. (The
    // types in full: moc records them by name for queued connections.)
    void reportWritten(const drimvale::DesignInputs& inputs, const drimvale::DesignResults& results,
                       const QString& decimalSeparator);
    // The pane has just been emptied: whatever follows it has no report for now.
    void reportCleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // With something unsaved, asks whether to save it first; Cancel keeps the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    QWidget* createInputPanel();
    void fitMinimumSizeToContent();
    // The input field `field` with its caption, in `row` of `group`.
    void addLabelledEdit(QGroupBox* group, int row, const InputField& field);

    // The input field of the design value `member`.
    QLineEdit* inputField(double DesignInputs::*member) const;
    bool ReadField(double& target, QLineEdit* field);
    SheetDesign sheetDesign() const;
    // Asks for a file of `kind` to write with `dialog`, proposing `file` in the folder of the
    // last of its kind and keeping the choice there; false when the user cancels.
    bool chooseFileToWrite(QFileDialog*& dialog, const char* name, const QString& suffix,
                           FileKind kind, QString& file);
    void WriteReport();

    // What the window holds as a project, and the window set as a project says.
    Project currentProject() const;
    void applyProject(const Project& project);
    // Saves the project to `file`, first asking for one where it is empty; false when the
    // user cancels. Throws FileError.
    bool saveProjectTo(QString file);
    // The question closing asks with something unsaved: true where closing may go on.
    bool settleUnsavedChanges();

    QFrame* Panel1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    RichTextPane* RichEdit1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    QAction* N3 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QLabel* Label1 = nullptr;

    // The design of the report in the pane, with the choices made for it; the antenna window
    // shows it and goes first.
    std::unique_ptr<DesignDocument> document_;
    std::unique_ptr<AntennaWindow> antennaWindow_;

    DesignInputs inputs_;
    DesignResults results_;
    QString lastSavedFile_; // proposed again by the next save of this run
    QFileDialog* sheetDialog_ = nullptr;
    QString decimalSeparator_; // the user's locale's, read at start and on a locale change
    QAction* saveProjectAction_ = nullptr;
    QAction* openProjectAction_ = nullptr;
    QFileDialog* projectSaveDialog_ = nullptr;
    QFileDialog* projectOpenDialog_ = nullptr;
};

} // namespace drimvale
