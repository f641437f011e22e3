#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace varnolt {

class RtfTarget;

// Reads an RTF document into an RtfTarget, usually a styled field (RtfEditField): the text
// with its fonts, sizes, colours, bold, italic, underline, outline, shadow, spacing,
// capitals, small capitals and paragraph alignment. Text is decoded from the character set
// the document declares (Mac Roman, Windows and DOS code pages, Unicode escapes with their
// fallbacks skipped); the reader's states ask for Unicode text. Pictures, headers, footers,
// footnotes, the style sheet, field instructions and every "\*" destination are skipped.
//
// Any input is safe: bytes that are not RTF are refused before the target hears of them; a
// damaged document gives what can be read of it; the work is linear in the size of the input.
class RtfReader
{
public:
    // A font is shown by its own name when installedFonts holds it (ignoring case), else by
    // the stand-in of its family when that is installed, else as "System".
    explicit RtfReader(QStringList installedFonts = {});

    // Reads document into target: preProcess, a setState before each run of text in a new
    // style, the text, postProcess. False, with errorString(), when the bytes are not RTF
    // (the target then gets no call) or the target refused the document.
    bool read(QByteArrayView document, RtfTarget &target);
    // The same for a file; also false when it cannot be read or is larger than MaxFileSize.
    bool readFile(const QString &path, RtfTarget &target);

    // A sentence for the user; empty after a read that succeeded.
    const QString &errorString() const { return m_error; }

    // Whether bytes begin as an RTF document does: "{\rtf", after blanks and line ends.
    static bool isRtf(QByteArrayView bytes);

    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // Groups nested deeper than this still give their text, in the deepest group's style.
    static constexpr int MaxGroupDepth = 500;

private:
    QStringList m_installedFonts;
    QString m_error;
};

} // namespace varnolt
