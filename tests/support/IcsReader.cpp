/*
 * Reads a calendar file by running a Python script on it and turning the JSON the script prints
 * into an IcsContent; eventsOn then picks events by their start.
 */
#include "IcsReader.h"

#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace varnolt::test {

QList<IcsEvent> IcsContent::eventsOn(const QString &isoDate) const
{
    QList<IcsEvent> found;
    for (const IcsEvent &event : events) {
        // Exact text comparison: a start with a time of day never matches a date alone.
        if (event.dtstart == isoDate)
            found.append(event);
    }
    return found;
}

std::optional<IcsContent> readIcs(const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) -> std::optional<IcsContent> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    // Debian's interpreter: its python3-icalendar is what the test scripts install.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {dataFile(QStringLiteral("calendar/read_ics.py")), path});
    // A run that does not finish within SystemViewBoundMs, or that crashes, is a failure; a
    // non-zero exit gives the script's standard error as the reason.
    if (!process.waitForFinished(SystemViewBoundMs) || process.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("python3 did not run: ") + process.errorString());
    if (process.exitCode() != 0)
        return fail(QString::fromUtf8(process.readAllStandardError()));

    // Output that is not a JSON object yields an empty object, and missing keys read as empty, 0
    // or false, so such output comes back as empty content rather than a failure.
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    IcsContent content;
    content.calendarName = root[u"calendar"][u"name"].toString();
    for (const QJsonValue &name : root[u"components"].toArray())
        content.components.append(name.toString());
    for (const QJsonValue &value : root[u"events"].toArray()) {
        const QJsonObject e = value.toObject();
        content.events.append({e[u"uid"].toString(), e[u"summary"].toString(),
                               e[u"dtstart"].toString(), e[u"dtend"].toString(),
                               e[u"all_day"].toBool(), e[u"marker"].toString(),
                               e[u"properties"].toObject()});
    }
    content.longLines = root[u"long_lines"].toInt();
    content.splitCharacters = root[u"split_characters"].toInt();
    return content;
}

} // namespace varnolt::test
