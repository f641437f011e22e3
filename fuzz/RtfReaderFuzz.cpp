// The RTF reader on any bytes: it never crashes or hangs, refuses what is not RTF without
// touching its target, and gives a field with well-formed text and usable styles. That field,
// saved by the writer and read again, comes back the same.
#include "FuzzCheck.h"

#include "core/output/rtf/RtfColor.h"
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfFont.h"
#include "core/output/rtf/RtfModule.h"
#include "core/output/rtf/RtfReader.h"
#include "core/output/rtf/RtfStream.h"
#include "core/output/rtf/RtfWriter.h"

using namespace varnolt;

namespace {

const QStringList InstalledFonts = {QStringLiteral("Times"), QStringLiteral("Helvetica"),
                                    QStringLiteral("Courier"), QStringLiteral("Geneva")};

void checkWellFormed(const RtfEditField &field)
{
    const QString &text = field.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            FUZZ_CHECK(i + 1 < text.size() && text[i + 1].isLowSurrogate());
            ++i;
        } else {
            FUZZ_CHECK(!text[i].isLowSurrogate());
        }
    }
    qsizetype length = 0;
    for (const RtfEditField::Run &run : field.runs()) {
        FUZZ_CHECK(run.length > 0);
        FUZZ_CHECK(run.style.size >= 1 && run.style.size <= 1638);
        FUZZ_CHECK(run.style.alignment >= 0 && run.style.alignment <= 3);
        FUZZ_CHECK(!(run.style.extend && run.style.condense));
        length += run.length;
    }
    FUZZ_CHECK(length == text.size());
}

// The field as the writer keeps it: line feeds dropped, font names compared without regard
// to case (the export walk joins runs that differ only there), default alignment as left.
RtfEditField asWritten(const RtfEditField &field)
{
    RtfEditField copy;
    qsizetype at = 0;
    for (const RtfEditField::Run &run : field.runs()) {
        CharStyle style = run.style;
        style.font = style.font.toLower();
        if (style.alignment == 0)
            style.alignment = 1;
        // The writer drops line feeds and every control character but tab and return.
        QString text;
        for (QChar c : field.text().mid(at, run.length)) {
            if (c == u'\t' || c == u'\r' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
                text += c;
        }
        copy.append(text, style);
        at += run.length;
    }
    return copy;
}

// For the report of a failed check: each run's style and text.
QString describe(const RtfEditField &field)
{
    QString s;
    qsizetype at = 0;
    for (const RtfEditField::Run &run : field.runs()) {
        const CharStyle &st = run.style;
        s += QStringLiteral("[%1 %2 b%3i%4u%5o%6s%7e%8c%9").arg(st.font).arg(st.size).arg(st.bold)
                 .arg(st.italic).arg(st.underline).arg(st.outline).arg(st.shadow).arg(st.extend)
                 .arg(st.condense);
        s += QStringLiteral(" a%1 #%2,%3,%4 bg%5,%6,%7]").arg(st.alignment).arg(st.color.red)
                 .arg(st.color.green).arg(st.color.blue).arg(st.background.red)
                 .arg(st.background.green).arg(st.background.blue);
        s += field.text().mid(at, run.length);
        at += run.length;
    }
    return s;
}

void checkRoundTrip(const RtfEditField &field)
{
    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/nonexistent/pull list.rtf"));
    field.exportTo(writer);
    const QByteArray document = writer.document();

    RtfEditField again;
    RtfReader reader(InstalledFonts);
    FUZZ_CHECK(reader.read(document, again));
    const RtfEditField expected = asWritten(field);
    const RtfEditField actual = asWritten(again);
    bool same = actual.text() == expected.text() && actual.runs().size() == expected.runs().size();
    for (qsizetype i = 0; same && i < actual.runs().size(); ++i) {
        same = actual.runs()[i].length == expected.runs()[i].length
               && actual.runs()[i].style == expected.runs()[i].style;
    }
    if (!same) {
        std::fprintf(stderr, "written:\n%s\nread back:\n%s\ndocument:\n%s\n",
                     qPrintable(describe(expected)), qPrintable(describe(actual)), document.constData());
    }
    FUZZ_CHECK(same);
}

void readDocument(const QByteArray &document)
{
    RtfEditField field;
    field.setText(QStringLiteral("before"));
    RtfReader reader(InstalledFonts);
    const bool read = reader.read(document, field);
    FUZZ_CHECK(read == RtfReader::isRtf(document));
    if (!read) {
        FUZZ_CHECK(field.text() == QStringLiteral("before"));
        return;
    }
    checkWellFormed(field);
    checkRoundTrip(field);
}

// The table parsers and the tokenizer alone: they end at the end of the stream.
void readPieces(const QByteArray &bytes)
{
    {
        RtfStream stream(bytes);
        RtfFont fonts;
        if (!fonts.parse(stream))
            FUZZ_CHECK(stream.atEnd());
        fonts.getfont(0, InstalledFonts);
    }
    {
        RtfStream stream(bytes);
        RtfColor colors;
        FUZZ_CHECK(colors.parse(stream));
        colors.getcolor(1);
    }
    RtfStream stream(bytes);
    QByteArray word;
    while (!stream.atEnd()) {
        const qint64 before = stream.position();
        qint32 parameter = 0;
        RtfModule::rtfParseCommand(stream, word, parameter);
        FUZZ_CHECK(stream.position() > before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    readDocument(input);
    // Most inputs are not RTF; read each once more as the body of a document.
    readDocument("{\\rtf1" + input);
    readPieces(input);
    return 0;
}
