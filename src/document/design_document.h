// SPDX-License-Identifier: MIT
// The design the antenna window shows, as one document: the inputs and results of the last
// report, the builder's choices, what the analysis and the measurement say of it, and the
// full-wave check run in the background. The widgets edit it and show it; it says what
// changed, and a change computes again only what depends on it, once.
#pragma once

#include "completed_check.h"
#include "design_choices.h"
#include "fullwave_check.h"
#include "measurement_analysis.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

template <typename T> class QFutureWatcher;

namespace drimvale {

// A design the model completed, as its report wrote it, and what is said of it.
struct DocumentDesign {
    DesignInputs inputs;
    DesignResults results;
    QString decimalSeparator;
    DesignAnalysis analysis;                     // for the chosen bandwidth kind and power
    std::optional<MeasurementAnalysis> measured; // of the measurement, against this design
};

// Where the full-wave check of the design stands.
enum class FullwaveState {
    Idle,      // nothing to show: no design, or a check owed until checks are wanted
    Running,   // asked for; its result comes with fullwaveChanged
    Cancelled, // stopped by the user
    Finished,  // fullwaveResult() holds what it gave, a failure too
};

class DesignDocument : public QObject {
    Q_OBJECT

public:
    // `engine`: how the full-wave check runs the NEC-2 engine.
    explicit DesignDocument(fullwave::EngineOptions engine = {}, QObject* parent = nullptr);
    // Cancels a check still running and waits for it: a cancelled engine ends at once.
    ~DesignDocument() override;

    const fullwave::EngineOptions& engine() const { return engine_; }

    // The design whose report was just written, its figures with the report's separator.
    void setDesign(const DesignInputs& inputs, const DesignResults& results,
                   const QString& decimalSeparator);
    // No report to follow: before the first calculation, or after one that stopped.
    void clearDesign();
    // None without a design.
    const std::optional<DocumentDesign>& design() const { return design_; }

    const DesignChoices& choices() const { return choices_; }
    // Every choice at once, as a project file gives them.
    void setChoices(DesignChoices choices);
    void setBandwidthKind(BandwidthKind kind);
    void setTransmitPowerW(double watts);
    void setSurroundings(const fullwave::Surroundings& surroundings);
    void setMeasurement(std::optional<LoadedMeasurement> measurement);
    void setBuiltTurns(std::optional<double> turns);
    void setMatchingZ0Ohm(double ohms);

    // The builder's free note on the project, kept in its file.
    const QString& note() const { return note_; }
    void setNote(const QString& note);

    // The project file last saved or opened; empty before either.
    const QString& projectFile() const { return projectFile_; }
    // Whether anything a project keeps changed since it was last saved or opened: a choice or
    // the note, which the document sees change, or the typed fields, which the main window
    // marks.
    bool isModified() const { return modified_; }
    void markModified();
    // Saved to or opened from `file`: nothing is unsaved.
    void markSaved(const QString& file);

    // Checks run only while they are wanted (while the window is open); one owed meanwhile
    // starts when they are wanted again, and one running when they stop being is cancelled
    // and owed.
    void setFullwaveWanted(bool wanted);
    void rerunFullwave();
    void cancelFullwave();
    FullwaveState fullwaveState() const { return fullwaveState_; }
    // What the last check of this design gave, once Finished; where it was solved.
    const std::optional<fullwave::FullwaveResult>& fullwaveResult() const {
        return fullwaveResult_;
    }
    const fullwave::Surroundings& fullwaveSurroundings() const { return checkedIn_; }
    // The check of this design where it succeeded; none before or where it failed.
    const std::optional<fullwave::CompletedCheck>& fullwaveCheck() const { return fullwaveCheck_; }

signals:
    // A design came or went.
    void designChanged();
    // A choice changed (also when set here, for the widgets that show it).
    void choicesChanged();
    // The analysis of the design or of its measurement changed, or the line it is matched to.
    void analysisChanged();
    void fullwaveChanged();
    void noteChanged();
    // The project file or whether something is unsaved changed.
    void projectStateChanged();

private:
    // What a change makes stale.
    enum Stale : unsigned {
        DesignFigures = 1,
        MeasurementFigures = 2,
        MeasurementAgainstDesign = 4,
        FullwaveCheck = 8,
        // What the networks matching the antenna are computed from, which the analysis shows.
        Matching = 16,
        Everything = 31,
    };
    // Sets one choice; a value equal to the one there changes nothing.
    template <typename Value>
    void setChoice(Value DesignChoices::*choice, Value value, unsigned stale);
    void recompute(unsigned stale);
    // The analysis' tuning at the antenna as the finished check has it resonate.
    void tuneAtTheCheck();
    void restartFullwave();
    // Marks the check running and starts it when control returns to the event loop, so that
    // changes made together start one run.
    void startSoon();
    void launch();
    void stopRun();
    void fullwaveFinished();

    std::optional<DocumentDesign> design_;
    DesignChoices choices_;
    // The measurement's figures of its own, which no design changes.
    std::optional<MeasurementAnalysis> measurementAlone_;
    QString note_;
    QString projectFile_;
    bool modified_ = false;

    fullwave::EngineOptions engine_;
    bool fullwaveWanted_ = false;
    bool fullwaveOwed_ = false;
    bool startQueued_ = false;
    FullwaveState fullwaveState_ = FullwaveState::Idle;
    std::optional<fullwave::FullwaveResult> fullwaveResult_;
    std::optional<fullwave::CompletedCheck> fullwaveCheck_;
    fullwave::Surroundings checkedIn_;
    // The run whose result is awaited; a stopped run is cancelled and forgotten.
    std::shared_ptr<fullwave::CancelToken> cancel_;
    QFutureWatcher<fullwave::FullwaveResult>* watcher_ = nullptr;
    QThreadPool pool_; // declared last: destroyed first, it waits for every run
};

} // namespace drimvale
