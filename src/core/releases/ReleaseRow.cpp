#include "core/releases/ReleaseRow.h"

#include "core/platform/Val.h"

namespace varnolt {

namespace {

// Case folding as QString::toCaseFolded, with the common all-ASCII title done directly.
QString folded(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 128)
            return text.toCaseFolded();
        dst[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u | 0x20) : u);
    }
    return out;
}

} // namespace

ReleaseRow ReleaseRow::make(QString title, QString code, QString price)
{
    ReleaseRow row;
    row.foldedTitle = folded(title);
    row.priceCents = PriceCents(price);
    row.title = std::move(title);
    row.code = std::move(code);
    row.price = std::move(price);
    return row;
}

} // namespace varnolt
