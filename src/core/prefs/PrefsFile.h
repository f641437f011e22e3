#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace varnolt {

// The byte format of "Varnolt 1.5 Preferences": the thirty fields joined by carriage returns,
// the tail "xxxxxxx", enciphered with Blowfish-ECB under the preferences key, then Base64 on
// one line ended by a line feed. The text is UTF-8; a file that is not valid UTF-8 is read as
// Latin-1.
namespace PrefsFile {

inline constexpr QLatin1StringView Tail{"xxxxxxx"};

// The build's preferences key (BuildConfig::PrefsKey).
QByteArrayView defaultKey();

// The whole file content for these fields. Carriage returns and line feeds inside a field are
// written as blanks (see storable()), so a field can never shift the ones after it. Empty
// when the cipher refuses the key.
QByteArray encode(const QStringList &fields, QByteArrayView key = defaultKey());

// The fields of a file's content, split at carriage returns (the caller pads or cuts them to
// thirty). Tolerant of what it cannot use: characters that are not Base64 are skipped, a
// trailing partial cipher block is dropped, and PKCS#5, ANSI X9.23, ISO 10126, zero or no
// padding is accepted. Returns nothing when the deciphered text does not end with the tail:
// a damaged file, one written with another key, or an empty one.
std::optional<QStringList> decode(const QByteArray &content, QByteArrayView key = defaultKey());

// A setting as it may be stored: carriage returns and line feeds become blanks.
QString storable(QString text);

} // namespace PrefsFile
} // namespace varnolt
