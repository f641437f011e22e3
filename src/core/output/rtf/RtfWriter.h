#pragma once

#include "core/output/rtf/RtfColor.h"
#include "core/output/rtf/RtfFont.h"
#include "core/output/rtf/RtfState.h"
#include "core/output/rtf/RtfTarget.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace varnolt {

// The RtfTarget that turns an export walk into an RTF document: one line of 7-bit ASCII,
// "{\rtf1\mac", a font table, a colour table, the body and "}". The body is built in memory;
// postProcess() writes the whole file at once through AtomicFile, so a failed write leaves an
// existing file as it was. A writer serves one document.
//
// Text is escaped as RTF wants it: carriage return -> "\par ", tab -> "\tab ", line feed
// and every other control character (NUL to 31, DEL) dropped, "\", "{" and "}" behind a
// backslash, characters of the Macintosh character set above 127 as
// "\'XX", and characters outside it as "\uN" followed by the fallback "?" written as "\'3F"
// (one per UTF-16 unit, N signed 16-bit).
class RtfWriter : public RtfTarget
{
public:
    // The file postProcess() writes (created, or replaced whole).
    void setExportFolderItem(const QString &path) { m_path = path; }

    // Starts a new document with an empty body and empty tables; false (with errorString())
    // when no file was given.
    bool preProcess() override;
    // Appends the control words of the attributes that differ from the previous state (all
    // ten for the first run) and one blank.
    void setState(const RtfState &state) override;
    void write(QStringView text) override;
    void writeStretch(QStringView text) override { write(text); }
    // Writes document() to the file; false, with errorString() naming the file and the
    // reason, when it could not be written.
    bool postProcess() override;

    // The whole document as it stands: header, tables, body and the closing brace.
    QByteArray document() const;
    const QByteArray &body() const { return m_body; }
    const RtfFont &fonts() const { return m_fonts; }
    const RtfColor &colors() const { return m_colors; }

    // Empty until preProcess() or postProcess() failed.
    const QString &errorString() const { return m_error; }

private:
    // The document as written: start, font table, colour table, body, closing brace.
    std::array<QByteArrayView, 5> pieces(const QByteArray &fonts, const QByteArray &colors) const;

    QString m_path;
    QByteArray m_body;
    std::optional<RtfState> m_oldState;
    RtfFont m_fonts;
    RtfColor m_colors;
    QString m_error;
};

} // namespace varnolt
