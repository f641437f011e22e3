/*
 * Maps the thirty named settings to and from the file's field list through one visitor,
 * forEachField, so fields() and setFields() walk the same order. defaults() builds the record used
 * when there is no file, and isTrue() reads a flag.
 */
#include "core/prefs/PrefsRecord.h"

namespace varnolt {

namespace {

// Serves both const and non-const records, so this one list fixes the order for reading and for
// writing. It visits 11 named fields, the 4 reserved ones and 15 more, thirty in all.
template <typename Record, typename Visit>
void forEachField(Record &r, Visit visit)
{
    visit(r.UserName);
    visit(r.TabChoicePopupValue);
    visit(r.AppUpdateCheckValue);
    visit(r.FileUpdateCheckValue);
    visit(r.UseSoundsCheckValue);
    visit(r.RememSizeCheckValue);
    visit(r.RememPosCheckValue);
    visit(r.wWide);
    visit(r.wHigh);
    visit(r.wTop);
    visit(r.wLeft);
    for (auto &field : r.reserved)
        visit(field);
    visit(r.SelectFavsCheckValue);
    visit(r.DivideByPubCheckValue);
    visit(r.TaxRateFieldValue);
    visit(r.DiscountFieldValue);
    visit(r.CloseFavsCheckValue);
    visit(r.IncludePriceCheckValue);
    visit(r.IncludeCodeCheckValue);
    visit(r.IncludeSummaryCheckValue);
    visit(r.RememSelectionsCheckValue);
    visit(r.EmailAddressFieldValue);
    visit(r.SMTPServerFieldValue);
    visit(r.UseAuthenticationCheckValue);
    visit(r.aUsernameFieldValue);
    visit(r.aPasswordFieldValue);
    visit(r.EmailNameFieldValue);
}

} // namespace

PrefsRecord PrefsRecord::defaults(int width, int height, int top, int left,
                                  const QString &userName)
{
    const QString t = QStringLiteral("true");
    const QString f = QStringLiteral("false");
    // Fields not set here stay empty: the reserved ones, the tax rate, the discount and the mail
    // settings.
    PrefsRecord r;
    r.UserName = userName;
    r.TabChoicePopupValue = QStringLiteral("0");
    r.AppUpdateCheckValue = f;
    r.FileUpdateCheckValue = t;
    r.UseSoundsCheckValue = t;
    r.RememSizeCheckValue = f;
    r.RememPosCheckValue = f;
    r.wWide = QString::number(width);
    r.wHigh = QString::number(height);
    r.wTop = QString::number(top);
    r.wLeft = QString::number(left);
    r.SelectFavsCheckValue = t;
    r.DivideByPubCheckValue = t;
    r.CloseFavsCheckValue = f;
    r.IncludePriceCheckValue = t;
    r.IncludeCodeCheckValue = f;
    r.IncludeSummaryCheckValue = t;
    r.RememSelectionsCheckValue = t;
    r.UseAuthenticationCheckValue = f;
    return r;
}

QStringList PrefsRecord::fields() const
{
    QStringList result;
    result.reserve(FieldCount);
    forEachField(*this, [&](const QString &field) { result.append(field); });
    return result;
}

void PrefsRecord::setFields(const QStringList &fields)
{
    qsizetype k = 0;
    forEachField(*this, [&](QString &field) {
        // Each field takes the next list entry, or an empty text once the list has run out.
        // Entries past the thirtieth are never reached.
        field = k < fields.size() ? fields[k] : QString();
        ++k;
    });
}

bool PrefsRecord::isTrue(const QString &flag)
{
    // "TRUE" and "True" count as on, but " true" with a blank before it does not.
    return flag.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

} // namespace varnolt
