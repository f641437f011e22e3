#include "core/platform/IsolatedText.h"

#include <QList>

namespace varnolt {

namespace {

constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// Whether a character can turn the text around it: a right-to-left letter, an Arabic digit, or
// a mark or control of direction. A text without any reads the same set apart or not.
bool turnsText(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirRLE:
    case QChar::DirPDF:
    case QChar::DirLRO:
    case QChar::DirRLO:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return c == 0x200E; // LEFT-TO-RIGHT MARK, of the class of the letters it stands for
    }
}

} // namespace

bool turnsText(const QString &text)
{
    for (const char32_t c : text.toUcs4())
        if (turnsText(c))
            return true;
    return false;
}

QString isolated(const QString &text)
{
    // The isolate's marks are drawn from a fallback font, whose taller lines loosen every line
    // holding a name, and ride along in a copy; a name that cannot turn anything goes in as it is.
    if (!turnsText(text))
        return text;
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
