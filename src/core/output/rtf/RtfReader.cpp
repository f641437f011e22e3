#include "core/output/rtf/RtfReader.h"

#include "core/output/rtf/RtfColor.h"
#include "core/output/rtf/RtfControlWords.h"
#include "core/output/rtf/RtfFont.h"
#include "core/output/rtf/RtfModule.h"
#include "core/output/rtf/RtfState.h"
#include "core/output/rtf/RtfStream.h"
#include "core/output/rtf/RtfTarget.h"
#include "core/output/rtf/RtfTextConverter.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/RegularFile.h"

#include <QFileInfo>
#include <QHash>
#include <QList>

#include <optional>

namespace varnolt {

namespace {

using Action = RtfControlWords::Action;

// Whether text in state a looks the same as in state b: the encodings only matter for the
// decoding, which is done, and the background colour is shown nowhere.
bool sameLook(const RtfState &a, const RtfState &b)
{
    return a.font == b.font && a.textsize == b.textsize && a.foregroundcolor == b.foregroundcolor
           && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.expanded == b.expanded && a.outline == b.outline && a.shadow == b.shadow
           && a.alignment == b.alignment && a.capitals == b.capitals
           && a.smallcapitals == b.smallcapitals;
}

// One pass over one document: the group stack with a state per group, the document's tables,
// and the text waiting to go to the target.
class DocumentParser
{
public:
    DocumentParser(QByteArrayView document, const QStringList &installedFonts, RtfTarget &target)
        : m_stream(document)
        , m_installedFonts(installedFonts)
        , m_target(target)
    {
    }

    // Reads from the first "{" to the brace that closes it, or to the end of the bytes.
    void run();

private:
    struct Group
    {
        RtfState state;
        int unicodeSkip = 1; // \ucN: the fallback characters after each \uN
    };

    RtfState &state() { return m_groups.last().state; }

    void openGroup();
    void closeGroup();
    void controlWord();
    void setDocumentEncoding(QByteArrayView word, int parameter);
    void setFont(RtfState &state, std::optional<int> number);
    void applyDefaultFont();
    QString fontName(int number);
    void flushBytes();
    void emitText(QStringView text);
    void flushText();

    RtfStream m_stream;
    const QStringList &m_installedFonts;
    RtfTarget &m_target;

    RtfFont m_fonts;
    RtfColor m_colors;
    QHash<int, QString> m_fontNames; // getfont() by number, looked up once
    int m_documentEncoding = RtfTextConverter::MacRoman;
    std::optional<int> m_defaultFont;

    QList<Group> m_groups;
    int m_overflow = 0; // groups opened beyond MaxGroupDepth
    bool m_ended = false;
    int m_skip = 0; // fallback characters of a \uN still to pass over
    QByteArray m_word;

    QByteArray m_bytes;            // text bytes and byte escapes not decoded yet
    QString m_text;                // decoded text not given to the target yet
    std::optional<RtfState> m_given; // the state the target had last
    char16_t m_highSurrogate = 0;  // the first half of a pair of \uN escapes
};

void DocumentParser::run()
{
    while (!m_stream.atEnd() && !m_ended) {
        const char c = m_stream.read();
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (m_groups.isEmpty()) {
            continue; // blanks before the document's brace
        } else if (c == '\\') {
            controlWord();
        } else if (c == '\r' || c == '\n') {
            continue; // line ends in RTF source are not text
        } else if (m_skip > 0) {
            --m_skip;
        } else {
            m_bytes.append(c);
        }
    }
    if (!m_groups.isEmpty())
        flushBytes();
    if (m_highSurrogate != 0 && m_given) {
        m_text += QChar(QChar::ReplacementCharacter);
        m_highSurrogate = 0;
    }
    flushText();
}

void DocumentParser::openGroup()
{
    if (!m_groups.isEmpty())
        flushBytes();
    m_skip = 0;
    if (m_groups.isEmpty()) {
        Group root;
        root.state.nativeencoding = RtfTextConverter::Unicode; // the field holds Unicode text
        m_groups.append(root);
    } else if (m_groups.size() < RtfReader::MaxGroupDepth) {
        const Group inner = m_groups.last(); // a copy: appending may move the list
        m_groups.append(inner);
    } else {
        ++m_overflow;
    }
}

void DocumentParser::closeGroup()
{
    if (m_groups.isEmpty())
        return;
    flushBytes();
    m_skip = 0;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    m_groups.removeLast();
    m_ended = m_groups.isEmpty();
}

void DocumentParser::controlWord()
{
    qint32 parameter = 0;
    RtfModule::rtfParseCommand(m_stream, m_word, parameter);
    if (m_word == "'") {
        if (m_skip > 0)
            --m_skip;
        else
            m_bytes.append(char(parameter));
        return;
    }
    flushBytes();
    const RtfControlWords::Entry word = RtfControlWords::lookup(m_word);
    if (m_skip > 0) {
        // A control word in a fallback counts as one character.
        --m_skip;
        if (word.action == Action::Binary && parameter > 0)
            m_stream.setPosition(m_stream.position() + parameter);
        return;
    }

    RtfState &s = state();
    switch (word.action) {
    case Action::Ignore: break;
    case Action::Charset: setDocumentEncoding(m_word, parameter); break;
    case Action::AnsiCodePage: setDocumentEncoding("ansicp", parameter); break;
    case Action::DefaultFont:
        m_defaultFont = parameter;
        applyDefaultFont();
        break;
    case Action::FontTable:
        m_fonts.parse(m_stream);
        m_fontNames.clear();
        applyDefaultFont();
        closeGroup(); // parse() took the closing brace
        break;
    case Action::ColorTable:
        m_colors.parse(m_stream);
        closeGroup();
        break;
    case Action::Destination:
        RtfModule::rtfIgnoreGroup(m_stream);
        closeGroup();
        break;
    case Action::Font: setFont(s, parameter); break;
    case Action::FontSize: s.textsize = parameter / 2.0; break;
    case Action::Bold: s.bold = parameter != 0; break;
    case Action::Italic: s.italic = parameter != 0; break;
    case Action::Underline: s.underline = word.value == 0 && parameter != 0; break;
    case Action::Outline: s.outline = parameter != 0; break;
    case Action::Shadow: s.shadow = parameter != 0; break;
    case Action::Capitals: s.capitals = parameter != 0; break;
    case Action::SmallCapitals: s.smallcapitals = parameter != 0; break;
    case Action::Expand: s.expanded = parameter / 4.0; break;
    case Action::ExpandTwips: s.expanded = parameter / 20.0; break;
    case Action::Foreground: s.foregroundcolor = m_colors.getcolor(parameter); break;
    case Action::Background: s.backgroundcolor = m_colors.getcolor(parameter); break;
    case Action::Plain:
        s.setPlain();
        setFont(s, m_defaultFont);
        s.textsize = 12.0;
        s.foregroundcolor = {};
        break;
    case Action::ParagraphDefaults: s.alignment = 1; break;
    case Action::Alignment: s.alignment = word.value; break;
    case Action::Unicode:
        emitText(s.decodeUnicode(parameter));
        m_skip = m_groups.last().unicodeSkip;
        break;
    case Action::UnicodeSkip: m_groups.last().unicodeSkip = std::max(parameter, 0); break;
    case Action::Character: emitText(s.decodeUnicode(word.value)); break;
    case Action::Binary:
        // Binary data is never text; a negative count skips nothing.
        if (parameter > 0)
            m_stream.setPosition(m_stream.position() + parameter);
        break;
    }
}

void DocumentParser::setDocumentEncoding(QByteArrayView word, int parameter)
{
    RtfState probe;
    probe.encoding = m_documentEncoding;
    probe.setEncoding(word, parameter);
    m_documentEncoding = probe.encoding;
    state().encoding = m_documentEncoding;
}

// A font's own "\fcharset" overrides the document's character set while it is in use.
void DocumentParser::setFont(RtfState &state, std::optional<int> number)
{
    state.font = number ? fontName(*number) : QStringLiteral("System");
    state.encoding = m_documentEncoding;
    if (number && m_fonts.contains(*number))
        state.setEncoding("fcharset", m_fonts.getcharset(*number));
}

// "\deffN" names the font of text before any "\f", whichever of it and the font table comes
// first; so far only the table and its own group can be open.
void DocumentParser::applyDefaultFont()
{
    if (!m_defaultFont || !m_fonts.contains(*m_defaultFont))
        return;
    for (Group &group : m_groups)
        setFont(group.state, m_defaultFont);
}

QString DocumentParser::fontName(int number)
{
    auto it = m_fontNames.constFind(number);
    if (it == m_fontNames.constEnd())
        it = m_fontNames.insert(number, m_fonts.getfont(number, m_installedFonts));
    return *it;
}

// Bytes are decoded together, so that the two bytes of a character in a multi-byte set
// (Shift JIS, Big 5, ...) meet; everything that changes the state flushes them first.
void DocumentParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    emitText(state().decodeBytes(m_bytes));
    m_bytes.clear();
}

void DocumentParser::emitText(QStringView text)
{
    if (text.isEmpty())
        return;
    const RtfState &s = state();
    if (!m_given || !sameLook(*m_given, s)) {
        flushText();
        m_target.setState(s);
        m_given = s;
    }
    // \uN escapes carry a character beyond the first plane as two halves; a half without
    // its partner becomes U+FFFD rather than broken text.
    for (const QChar c : text) {
        if (m_highSurrogate != 0) {
            if (c.isLowSurrogate()) {
                m_text += QChar(m_highSurrogate);
                m_text += c;
                m_highSurrogate = 0;
                continue;
            }
            m_text += QChar(QChar::ReplacementCharacter);
            m_highSurrogate = 0;
        }
        if (c.isHighSurrogate())
            m_highSurrogate = c.unicode();
        else if (c.isLowSurrogate())
            m_text += QChar(QChar::ReplacementCharacter);
        else
            m_text += c;
    }
}

void DocumentParser::flushText()
{
    if (m_text.isEmpty())
        return;
    m_target.write(m_text);
    m_text.clear();
}

} // namespace

RtfReader::RtfReader(QStringList installedFonts)
    : m_installedFonts(std::move(installedFonts))
{
}

bool RtfReader::isRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

bool RtfReader::read(QByteArrayView document, RtfTarget &target)
{
    m_error.clear();
    if (!isRtf(document)) {
        m_error = QStringLiteral("The text is not an RTF document.");
        return false;
    }
    if (!target.preProcess()) {
        m_error = QStringLiteral("The document could not be taken in.");
        return false;
    }
    DocumentParser(document, m_installedFonts, target).run();
    if (!target.postProcess()) {
        m_error = QStringLiteral("The document could not be taken in.");
        return false;
    }
    return true;
}

bool RtfReader::readFile(const QString &path, RtfTarget &target)
{
    m_error.clear();
    QByteArray bytes;
    switch (RegularFile::read(path, MaxFileSize, &bytes, &m_error)) {
    case RegularFile::Status::Ok:
        break;
    case RegularFile::Status::TooLarge:
        m_error = QStringLiteral("The file %1 is too large to be an RTF pull list.")
                      .arg(quoted(QFileInfo(path).fileName()));
        return false;
    default:
        return false;
    }
    if (!isRtf(bytes)) {
        m_error = QStringLiteral("The file %1 is not an RTF document.")
                      .arg(quoted(QFileInfo(path).fileName()));
        return false;
    }
    return read(bytes, target);
}

} // namespace varnolt
