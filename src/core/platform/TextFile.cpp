#include "core/platform/TextFile.h"

#include "core/platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

namespace varnolt::TextFile {

namespace {

// UTF-8 when the bytes are valid UTF-8, else Latin-1. A byte-order mark is text here.
QString decodeUtf8OrLatin1(QByteArrayView bytes, bool *wasUtf8 = nullptr)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (wasUtf8)
        *wasUtf8 = !utf8.hasError();
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool openForReading(const QString &path, QFile &file, QString *error)
{
    return RegularFile::open(path, MaxBytes, file, error) == RegularFile::Status::Ok;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // One byte-order mark is dropped; a second one is text.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);

    bool wasUtf8 = false;
    QString text = decodeUtf8OrLatin1(view, &wasUtf8);
    if (wasUtf8)
        return text;
    // One stray byte must not turn a whole UTF-8 file to Latin-1: each line is decoded on
    // its own. Line ends are ASCII in both encodings, so they are copied as they stand.
    text.clear();
    text.reserve(view.size());
    qsizetype start = 0;
    while (start < view.size()) {
        qsizetype end = start;
        while (end < view.size() && !isLineEnd(view[end]))
            ++end;
        text += decodeUtf8OrLatin1(view.sliced(start, end - start));
        while (end < view.size() && isLineEnd(view[end]))
            text += QLatin1Char(view[end++]);
        start = end;
    }
    return text;
}

QList<QStringView> lineViews(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start));
    return lines;
}

QStringList splitLines(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    QStringList lines;
    for (QStringView line : lineViews(text))
        lines.append(line.toString());
    return lines;
}

bool readText(const QString &path, QString *text, QString *error)
{
    QFile file;
    if (!openForReading(path, file, error))
        return false;
    // The file as it is now (it may have grown since it was opened): read(MaxBytes + 1) would
    // take room for the whole cap at every read.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (bytes.size() > MaxBytes) {
        if (error)
            *error = RegularFile::tooLargeText(path);
        return false;
    }
    *text = decode(bytes);
    return true;
}

bool readLines(const QString &path, QStringList *lines, QString *error)
{
    QString text;
    if (!readText(path, &text, error))
        return false;
    QStringList result;
    for (QStringView line : lineViews(text))
        result.append(line.toString());
    *lines = std::move(result);
    return true;
}

} // namespace varnolt::TextFile
