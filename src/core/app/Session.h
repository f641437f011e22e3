#pragma once

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Prompter.h"
#include "core/platform/SoundPlayer.h"
#include "core/prefs/PrefsRecord.h"
#include "core/releases/DataFilesUi.h"
#include "core/selection/TitleOrder.h"

#include <QObject>

namespace varnolt {

// Everything one run of the program holds: where its files are, the settings, the main
// window's lists and texts, the hidden data window and the module-wide values that the
// Globals operations read and write. Created once by the program entry (and afresh by every
// test) and passed to whatever needs it; there are no hidden globals.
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

    // Module-wide values of Globals.
    double tax = 1.0;      // tax factor: percent / 100 + 1
    double discount = 1.0; // discount factor: percent / 100 + 1
    QString ProperDate;     // year-month-day of the week last derived
    QString ShippingDate;   // this week's date as read from the distributor's page
    // Whether the full loaders tick the remembered titles; they refresh it from the
    // RememSelectionsCheckValue setting each time they run.
    bool RememberSelections = false;
    int PanelValue = 0;     // preferences pane shown when that window last closed (0..4)
    bool quitStarted = false; // set by DoQuit, which runs once per run

    // The rows of the eight lists in title order, kept for the recount and the snapshots.
    TitleOrder titleOrder{main};

    // The outside world as the core sees it; never null. The windows replace the silent
    // defaults with real ones, tests with fakes. The session does not own what is set.
    Prompter &prompter() const { return *m_prompter; }
    SoundPlayer &sounds() const { return *m_sounds; }
    DataFilesUi &dataFilesUi() const { return *m_dataFilesUi; }
    void setPrompter(Prompter *prompter) { m_prompter = prompter ? prompter : &m_nullPrompter; }
    void setSoundPlayer(SoundPlayer *sounds) { m_sounds = sounds ? sounds : &m_nullSounds; }
    void setDataFilesUi(DataFilesUi *ui) { m_dataFilesUi = ui ? ui : &m_nullDataFilesUi; }

    // Plays a feedback sound when the "use sounds" setting is on.
    void playSound(Sound sound) const;
    void beep() const { m_sounds->beep(); }

private:
    Prompter m_nullPrompter;
    SoundPlayer m_nullSounds;
    Prompter *m_prompter = &m_nullPrompter;
    SoundPlayer *m_sounds = &m_nullSounds;
    DataFilesUi m_nullDataFilesUi;
    DataFilesUi *m_dataFilesUi = &m_nullDataFilesUi;
};

} // namespace varnolt
