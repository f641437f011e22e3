#include "core/platform/TextFile.h"

#include "core/platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <new>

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

QStringView decodeLine(QByteArrayView bytes, QString &buffer)
{
    // Nearly every line of a list file is ASCII: widen it in place, no decoder.
    buffer.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(buffer.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            buffer = decodeUtf8OrLatin1(bytes);
            break;
        }
        out[i] = byte;
    }
    return buffer;
}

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
    QByteArray bytes;
    if (RegularFile::read(path, MaxBytes, &bytes, error) != RegularFile::Status::Ok)
        return false;
    try {
        *text = decode(bytes);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = RegularFile::outOfMemoryText(path);
        return false;
    }
    return true;
}

namespace {

bool walkRawLines(const QString &path, const std::function<void(QByteArrayView)> &line,
                  QString *error)
{
    QFile file;
    if (!openForReading(path, file, error))
        return false;
    // A small buffer, refilled: a week's list is a megabyte, and fresh memory is slow to touch.
    constexpr qsizetype ChunkSize = 64 * 1024;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    QByteArray pending; // the start of a line that runs on into the next chunk
    bool first = true;
    bool afterCr = false; // the last chunk ended in CR: a LF that follows belongs to it
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(chunk.data(), ChunkSize);
        if (got < 0) {
            if (error)
                *error = file.errorString();
            return false;
        }
        if (got == 0)
            break;
        total += got;
        if (total > MaxBytes) { // it grew while it was read
            if (error)
                *error = RegularFile::tooLargeText(path);
            return false;
        }
        QByteArrayView bytes(chunk.constData(), got);
        if (first) {
            first = false;
            // One byte-order mark is dropped; a second one is text. (A chunk holds it whole.)
            if (bytes.startsWith("\xEF\xBB\xBF"))
                bytes = bytes.sliced(3);
        }
        qsizetype start = 0;
        if (afterCr && !bytes.isEmpty() && bytes[0] == '\n')
            start = 1;
        afterCr = false;
        // The next LF and the next CR, each found with memchr and kept until passed: most
        // files use only one of them, which is then searched for once per chunk.
        const char *const data = bytes.data();
        const qsizetype size = bytes.size();
        const auto next = [&](char c, qsizetype from) {
            const void *found = from < size ? std::memchr(data + from, c, size_t(size - from)) : nullptr;
            return found ? static_cast<const char *>(found) - data : size;
        };
        qsizetype lf = next('\n', start);
        qsizetype cr = next('\r', start);
        while (std::min(lf, cr) < size) {
            qsizetype end = std::min(lf, cr);
            const QByteArrayView piece = bytes.sliced(start, end - start);
            if (pending.isEmpty()) {
                line(piece);
            } else {
                pending.append(piece);
                line(pending);
                pending.clear();
            }
            if (end == cr) {
                if (end + 1 == size)
                    afterCr = true;
                else if (data[end + 1] == '\n')
                    ++end;
            }
            start = end + 1;
            if (lf < start)
                lf = next('\n', start);
            if (cr < start)
                cr = next('\r', start);
        }
        pending.append(bytes.sliced(start));
    }
    if (!pending.isEmpty())
        line(pending);
    return true;
}

} // namespace

bool forEachRawLine(const QString &path, const std::function<void(QByteArrayView)> &line,
                    QString *error)
{
    try {
        return walkRawLines(path, line, error);
    } catch (const std::bad_alloc &) {
        // Whatever line() built so far is its own to drop, as after any failed read.
        if (error)
            *error = RegularFile::outOfMemoryText(path);
        return false;
    }
}

bool forEachLine(const QString &path, const std::function<void(QStringView)> &line,
                 QString *error)
{
    QString decoded;
    return forEachRawLine(
        path, [&](QByteArrayView bytes) { line(decodeLine(bytes, decoded)); }, error);
}

bool readLines(const QString &path, QStringList *lines, QString *error)
{
    QString text;
    if (!readText(path, &text, error))
        return false;
    try {
        QStringList result;
        for (QStringView line : lineViews(text))
            result.append(line.toString());
        *lines = std::move(result);
    } catch (const std::bad_alloc &) {
        if (error)
            *error = RegularFile::outOfMemoryText(path);
        return false;
    }
    return true;
}

} // namespace varnolt::TextFile
