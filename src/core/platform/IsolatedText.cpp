#include "core/platform/IsolatedText.h"

namespace varnolt {

namespace {

constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

} // namespace

QString isolated(const QString &text)
{
    QString shown;
    shown.reserve(text.size() + 2);
    bool open = false; // ours
    qsizetype inner = 0; // the text's own isolates not yet closed
    const auto close = [&] {
        if (open)
            shown += QString(inner + 1, PopDirectionalIsolate);
        open = false;
        inner = 0;
    };
    // Every mark of the bidi algorithm is a single UTF-16 unit.
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirB:
            close();
            shown += c;
            continue;
        case QChar::DirPDI:
            if (inner == 0)
                continue;
            --inner;
            break;
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++inner;
            break;
        default:
            break;
        }
        if (!open)
            shown += FirstStrongIsolate;
        open = true;
        shown += c;
    }
    close();
    return shown;
}

QString quoted(const QString &name)
{
    return u'\u201C' + isolated(name) + u'\u201D';
}

} // namespace varnolt
