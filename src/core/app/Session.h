#pragma once

#include "core/favorites/KeywordStore.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListSource.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Feedback.h"
#include "core/platform/Prompter.h"
#include "core/prefs/PrefsRecord.h"
#include "core/releases/DataFilesUi.h"
#include "core/selection/SelectionState.h"

#include <QObject>

namespace varnolt {

// Everything one run of the program holds: where its files are, the settings, the main
// window's lists and week flags, the selection engine's state, the hidden data window and
// the module-wide values of Globals. Created once by the program entry (and afresh by every
// test) and passed to whatever needs it; there are no hidden globals. The Globals operations
// (core/app/Globals.h) take it whole; the subsystems below take only the parts they use.
class Session : public QObject
{
    Q_OBJECT

public:
    explicit Session(AppPaths paths, QObject *parent = nullptr);
    ~Session() override;

    AppPaths paths;
    PrefsRecord prefs;
    MainWindowState main;
    PrintWindow printWindow;
    SelectionState selection{main};
    // The keyword lists with their files "Comic Favorites" and "Comic Exclusions" (the hidden
    // data window's FavoritesList and ExclusionsList): the one copy that the selection passes,
    // the favorites manager, the import, the export and the delete confirmation all use.
    KeywordStore FavoritesList{paths.favoritesFile()};
    KeywordStore ExclusionsList{paths.exclusionsFile()};

    // Module-wide values of Globals.
    double tax = 1.0;         // tax factor: percent / 100 + 1
    double discount = 1.0;    // discount factor: percent / 100 + 1
    QString ProperDate;       // year-month-day of the week last derived
    bool quitStarted = false; // set by DoQuit, which runs once per run
    // What start-up has read; the quit writes back only what was read, so a quit during
    // start-up never puts empty settings or selections over the stored ones.
    bool prefsRead = false;       // set by Globals::PrefsRead
    bool rememberedRead = false;  // set by Globals::LoadRememData

    // The outside world as the core sees it; never null. The windows replace the silent
    // defaults with real ones, tests with fakes. The session does not own what is set.
    Prompter &prompter() const { return *m_prompter; }
    SoundPlayer &sounds() const { return m_feedback.player(); }
    DataFilesUi &dataFilesUi() const { return *m_dataFilesUi; }
    void setPrompter(Prompter *prompter) { m_prompter = prompter ? prompter : &m_nullPrompter; }
    void setSoundPlayer(SoundPlayer *sounds) { m_feedback.setPlayer(sounds); }
    void setDataFilesUi(DataFilesUi *ui) { m_dataFilesUi = ui ? ui : &m_nullDataFilesUi; }

    // The beep, and the feedback sounds that follow the "use sounds" setting.
    const Feedback &feedback() const { return m_feedback; }
    void playSound(Sound sound) const { m_feedback.play(sound); }
    void beep() const { m_feedback.beep(); }

    // The parts of the session that the pull-list commands read and write.
    PullListSource pullListSource() { return {main, selection, prefs, printWindow}; }

Q_SIGNALS:
    // The quit sequence is about to write what it keeps (Globals::DoQuit,
    // Globals::KeepBeforeForcedEnd): a window holding edits not yet in the session puts them
    // there now. Emitted once per run.
    void quitStarting();

private:
    Prompter m_nullPrompter;
    Prompter *m_prompter = &m_nullPrompter;
    DataFilesUi m_nullDataFilesUi;
    DataFilesUi *m_dataFilesUi = &m_nullDataFilesUi;
    Feedback m_feedback{[this] { return PrefsRecord::isTrue(prefs.UseSoundsCheckValue); }};
};

} // namespace varnolt
