#pragma once

#include "core/output/rtf/RtfEditField.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>

namespace varnolt {

// The hidden data window ("Secret Print Window"): the in-memory store through which the
// subsystems hand lists, dates and the pull-list text to one another. Never shown.
//
// The one-column lists are plain string lists, sorted where kept sorted by TextOrder; the
// stored ticks of the weeks are in title order, as the recount lists them.
// Timer1 is single shot, 1 ms, armed at creation and re-armed by the week switches; when it
// fires it emits timer1Fired(), and the owner derives the week's date strings from
// CurrentDate (the same rule as FormatDate).
class PrintWindow : public QObject
{
    Q_OBJECT

public:
    explicit PrintWindow(QObject *parent = nullptr);

    QString CurrentDate;   // the week caption of the list shown
    QString FormattedDate; // month-day-year of the week last derived

    RtfEditField OutputField; // the pull-list text

    QStringList DataListBox;    // the plain builders' sort buffer
    QStringList ThisWeek;       // this week's stored ticks
    QStringList NextWeek;       // next week's stored ticks
    QStringList ArchiveWeek;    // the ticks of the archived week shown, kept apart from both
    QStringList RememList;      // remembered titles of both weeks
    QStringList RememUnshown;   // remembered titles no full load of a week has shown yet

    // Staging of the divided builder, by publisher group N = list-box number (index N - 1).
    std::array<QStringList, 8> ListBox;
    std::array<bool, 8> CheckBox{};
    // The group captions ("DARK HORSE", ...); nothing changes them.
    static QString listBoxText(int group);

    QTimer Timer1;
    void armTimer1() { Timer1.start(); }

Q_SIGNALS:
    void timer1Fired();
};

} // namespace varnolt
