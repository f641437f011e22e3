#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace varnolt {

// Blowfish in ECB mode, as the preferences file uses it (libgcrypt underneath).
namespace PrefsCipher {

inline constexpr int BlockSize = 8;

// Enciphers plain with key, completing the last block with PKCS#5 padding (1 to 8 bytes of
// the pad length, so a whole last block gets a block of 8s). Returns an empty array only when
// the cipher cannot be set up (a key libgcrypt refuses).
QByteArray encipher(QByteArrayView plain, QByteArrayView key);

// Deciphers the whole blocks of cipher with key; a trailing partial block is dropped and no
// padding is removed (the caller knows what the plain text ends with). Never fails: an
// unusable key gives an empty array.
QByteArray decipher(QByteArrayView cipher, QByteArrayView key);

} // namespace PrefsCipher
} // namespace varnolt
