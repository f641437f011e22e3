/*
 * Benchmarks of the RTF reader on generated documents: a pull list made by the writer from an edit
 * field, and hostile shapes (a long control word with a long numeric parameter, deep group
 * nesting, large font and colour tables). Each benchmark builds its document once and hands it to
 * readInto, which reads it repeatedly and reports the Arg as the complexity N and the document's
 * size as bytes processed.
 */
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfReader.h"
#include "core/output/rtf/RtfWriter.h"

#include <benchmark/benchmark.h>

using namespace varnolt;

namespace {

void readInto(benchmark::State &state, const QByteArray &document)
{
    for (auto _ : state) {
        // A new field and reader each pass, so every read starts from empty state and its cost
        // includes their construction.
        RtfEditField field;
        RtfReader reader;
        benchmark::DoNotOptimize(reader.read(document, field));
        benchmark::DoNotOptimize(field.text().size());
    }
    // N is the Arg, not the byte count; for BM_ReadLongControlWord a document holds about twice
    // the Arg in bytes.
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(qint64(state.iterations()) * document.size());
}

// A pull list as the save command writes it: one item line per ticked title, some with
// accented titles and characters outside the Macintosh set.
QByteArray pullList(int lines)
{
    RtfEditField field;
    QString text = QStringLiteral("Reader's Pull List For 07-13-2005.\r\r");
    for (int i = 0; i < lines; ++i) {
        text += i % 10 == 0 ? QStringLiteral("Caf\u00E9 \u4E2D Squad #%1, $3.99\r").arg(i)
                            : QStringLiteral("Amazing Spider-Man #%1, $2.99\r").arg(i);
    }
    field.setText(text);
    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/unused"));
    field.exportTo(writer);
    return writer.document();
}

} // namespace

static void BM_ReadPullList(benchmark::State &state)
{
    readInto(state, pullList(int(state.range(0))));
}
// Arg: item lines. 2,000 is a full week with every tenth title ticked.
BENCHMARK(BM_ReadPullList)->RangeMultiplier(4)->Range(512, 32768)->Complexity(benchmark::oN);

// Hostile shapes stay linear in the size of the document.
static void BM_ReadLongControlWord(benchmark::State &state)
{
    // A control word of n letters, then a numeric parameter of n digits.
    readInto(state, "{\\rtf1 \\" + QByteArray(state.range(0), 'a') + " x\\fs"
                        + QByteArray(state.range(0), '9') + " y}");
}
BENCHMARK(BM_ReadLongControlWord)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

static void BM_ReadDeepNesting(benchmark::State &state)
{
    const qsizetype n = state.range(0);
    // n groups nested inside each other, e.g. Arg 4096 gives 4096 opening braces before the bold
    // run and 4096 closing ones after it.
    readInto(state, "{\\rtf1 " + QByteArray(n, '{') + "\\b x" + QByteArray(n, '}') + "}");
}
BENCHMARK(BM_ReadDeepNesting)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

static void BM_ReadManyFontsAndRuns(benchmark::State &state)
{
    const int n = int(state.range(0));
    QByteArray document = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < n; ++i)
        document += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 Font" + QByteArray::number(i) + ";}";
    document += "}{\\colortbl;";
    for (int i = 0; i < n; ++i)
        document += "\\red" + QByteArray::number(i % 256) + "\\green0\\blue0;";
    document += "}";
    // Each run switches font and colour to its own table entry and alternates bold on and off, so
    // n runs refer to n distinct fonts and colours.
    for (int i = 0; i < n; ++i)
        document += "\\f" + QByteArray::number(i) + "\\cf" + QByteArray::number(i) + (i % 2 ? "\\b " : "\\b0 ") + "x\\'e9";
    document += "}";
    readInto(state, document);
}
BENCHMARK(BM_ReadManyFontsAndRuns)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);
