#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace varnolt {

// The thirty settings, all text, in the order of the preferences file. Flags hold "true" or
// "false" and are tested with isTrue(); numbers are text converted with Val where used.
struct PrefsRecord
{
    static constexpr int FieldCount = 30;

    QString UserName;                    // 1: heads the pull list; no control edits it
    QString TabChoicePopupValue;         // 2: start-up tab, "0".."7"
    QString AppUpdateCheckValue;         // 3
    QString FileUpdateCheckValue;        // 4
    QString UseSoundsCheckValue;         // 5
    QString RememSizeCheckValue;         // 6
    QString RememPosCheckValue;          // 7
    QString wWide;                       // 8: main window geometry as read at start-up
    QString wHigh;                       // 9
    QString wTop;                        // 10
    QString wLeft;                       // 11
    std::array<QString, 4> reserved;     // 12..15: carried unchanged
    QString SelectFavsCheckValue;        // 16
    QString DivideByPubCheckValue;       // 17
    QString TaxRateFieldValue;           // 18: percent, free text
    QString DiscountFieldValue;          // 19: percent, free text
    QString CloseFavsCheckValue;         // 20
    QString IncludePriceCheckValue;      // 21
    QString IncludeCodeCheckValue;       // 22
    QString IncludeSummaryCheckValue;    // 23
    QString RememSelectionsCheckValue;   // 24
    QString EmailAddressFieldValue;      // 25
    QString SMTPServerFieldValue;        // 26
    QString UseAuthenticationCheckValue; // 27
    QString aUsernameFieldValue;         // 28
    QString aPasswordFieldValue;         // 29
    QString EmailNameFieldValue;         // 30

    // The settings when there is no preferences file; the geometry fields come from the
    // main window as it stands.
    static PrefsRecord defaults(int width, int height, int top, int left,
                                const QString &userName = {});

    // The thirty fields in file order, and back (missing trailing fields become empty,
    // extra ones are ignored).
    QStringList fields() const;
    void setFields(const QStringList &fields);

    // A flag is on when it equals "true", ignoring case; any other text is off.
    static bool isTrue(const QString &flag);
};

} // namespace varnolt
