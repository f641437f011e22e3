#pragma once

namespace varnolt {

class MainWindowState;
class PrintWindow;
class SelectionState;
struct PrefsRecord;

// What the pull-list commands read and write: the eight lists with their ticks, the recount's
// figures for the summary, the settings (layout, user name, summary) and the hidden data
// window (staging lists, FormattedDate, OutputField). The session hands out one
// (Session::pullListSource()); tests build their own.
struct PullListSource
{
    const MainWindowState &main;
    const SelectionState &selection;
    const PrefsRecord &prefs;
    PrintWindow &printWindow;
};

} // namespace varnolt
