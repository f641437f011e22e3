#include "core/output/rtf/RtfWriter.h"

#include "core/output/rtf/MacRoman.h"
#include "core/platform/AtomicFile.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace varnolt {

namespace {

QByteArray number(double value)
{
    return QByteArray::number(qint64(std::llround(value)));
}

const char *alignmentWord(int alignment)
{
    switch (alignment) {
    case 0:
    case 1: return "\\ql";
    case 2: return "\\qc";
    case 3: return "\\qr";
    case 4: return "\\qj";
    default: return "";
    }
}

// Printable ASCII that RTF takes as it stands.
bool isPlain(char16_t u)
{
    return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}';
}

// Appends text, all of it isPlain(), as its bytes.
void appendNarrowed(QByteArray &bytes, QStringView text)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + text.size());
    char *out = bytes.data() + at;
    const char16_t *in = text.utf16();
    for (qsizetype k = 0; k < text.size(); ++k)
        out[k] = char(in[k]);
}

} // namespace

bool RtfWriter::preProcess()
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("No file was chosen to save the pull list in.");
        return false;
    }
    m_error.clear();
    m_body.clear();
    m_oldState.reset();
    m_fonts = RtfFont();
    m_colors = RtfColor();
    return true;
}

void RtfWriter::setState(const RtfState &state)
{
    const RtfState *old = m_oldState ? &*m_oldState : nullptr;
    QByteArray run;
    if (!old || state.alignment != old->alignment)
        run += alignmentWord(state.alignment);
    if (!old || state.font.compare(old->font, Qt::CaseInsensitive) != 0) {
        if (m_fonts.getid(state.font) == 0)
            m_fonts.addfont(state.font);
        run += "\\f" + QByteArray::number(m_fonts.getid(state.font));
    }
    if (!old || state.textsize != old->textsize)
        run += "\\fs" + number(state.textsize * 2);
    if (!old || !(state.foregroundcolor == old->foregroundcolor)) {
        if (m_colors.getid(state.foregroundcolor) == 0)
            m_colors.addcolor(state.foregroundcolor);
        run += "\\cf" + QByteArray::number(m_colors.getid(state.foregroundcolor));
    }
    if (!old || state.bold != old->bold)
        run += state.bold ? "\\b" : "\\b0";
    if (!old || state.italic != old->italic)
        run += state.italic ? "\\i" : "\\i0";
    if (!old || state.underline != old->underline)
        run += state.underline ? "\\ul" : "\\ulnone";
    if (!old || state.expanded != old->expanded)
        run += "\\expnd" + number(state.expanded * 4);
    if (!old || state.outline != old->outline)
        run += state.outline ? "\\outl" : "\\outl0";
    if (!old || state.shadow != old->shadow)
        run += state.shadow ? "\\shad" : "\\shad0";
    m_body += run;
    m_body += ' ';
    m_oldState = state;
}

void RtfWriter::write(QStringView text)
{
    // Room for a whole stretch at once: an ASCII line grows by its "\par " only, and room
    // never touched costs nothing. More escapes than that grow the body as usual.
    const qsizetype room = m_body.size() + text.size() + text.size() / 2;
    if (room > m_body.capacity())
        m_body.reserve(std::max(room, 2 * m_body.capacity()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Printable ASCII, the bulk of a pull list, goes in as it is: each run of it narrowed
        // straight into the body.
        qsizetype end = i;
        while (end < text.size() && isPlain(text[end].unicode()))
            ++end;
        if (end > i) {
            appendNarrowed(m_body, text.sliced(i, end - i));
            i = end;
            if (i == text.size())
                break;
        }
        const QChar ch = text[i];
        char32_t c = ch.unicode();
        bool pair = false;
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, text[i + 1]);
            pair = true;
        }
        switch (c) {
        case '\r': m_body += "\\par "; continue;
        case '\n': continue;
        case '\\': m_body += "\\\\"; continue;
        case '{': m_body += "\\{"; continue;
        case '}': m_body += "\\}"; continue;
        case '\t': m_body += "\\tab "; continue;
        default: break;
        }
        // Other control characters are no text: raw in the file, unrtf drops the rest of the
        // word or line after them (a NUL in a title took its price with it).
        if (c < 0x20 || c == 0x7F)
            continue;
        if (const auto code = MacRoman::fromUnicode(c)) {
            if (*code < 0x80) {
                m_body += char(*code);
            } else {
                m_body += "\\'";
                m_body += QByteArray::number(*code, 16).toUpper();
            }
            continue;
        }
        // Outside the Macintosh set: one \uN per UTF-16 unit (two for a character beyond the
        // first plane), N as a signed 16-bit number, each followed by the "?" that readers
        // without Unicode show. The "?" is written as \'3F: pandoc and unrtf both drop the
        // text after a bare "?" fallback (pandoc one character, unrtf the rest of the word).
        m_body += "\\u" + QByteArray::number(qint16(text[i].unicode())) + "\\'3F";
        if (pair) {
            ++i;
            m_body += "\\u" + QByteArray::number(qint16(text[i].unicode())) + "\\'3F";
        }
    }
}

std::array<QByteArrayView, 5> RtfWriter::pieces(const QByteArray &fonts, const QByteArray &colors) const
{
    return {QByteArrayView("{\\rtf1\\mac"), fonts, colors, m_body, QByteArrayView("}")};
}

QByteArray RtfWriter::document() const
{
    const QByteArray fonts = m_fonts.getstring();
    const QByteArray colors = m_colors.getstring();
    const auto all = pieces(fonts, colors);
    qsizetype size = 0;
    for (QByteArrayView piece : all)
        size += piece.size();
    QByteArray document;
    document.reserve(size);
    for (QByteArrayView piece : all)
        document.append(piece);
    return document;
}

bool RtfWriter::postProcess()
{
    // The pieces straight to the file: the body of a large pull list runs to megabytes, and a
    // copy of it would be as much fresh memory again.
    const QByteArray fonts = m_fonts.getstring();
    const QByteArray colors = m_colors.getstring();
    const auto writeAll = [&](QIODevice &device) {
        for (QByteArrayView piece : pieces(fonts, colors)) {
            if (device.write(piece.data(), piece.size()) != piece.size())
                return false;
        }
        return true;
    };
    // The user picked the file in the save dialog: a link there leads where they keep it.
    return AtomicFile::write(m_path, writeAll, &m_error, {}, AtomicFile::Links::FollowChosen);
}

} // namespace varnolt
