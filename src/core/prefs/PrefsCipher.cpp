#include "core/prefs/PrefsCipher.h"

#include <gcrypt.h>

#include <mutex>

namespace varnolt::PrefsCipher {

namespace {

void initialiseGcrypt()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A program that uses libgcrypt must initialise it once before any other call.
        if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
            gcry_check_version(nullptr);
            gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
            gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        }
    });
}

// Runs one ECB pass over whole blocks; false when the cipher refuses the key or the data.
bool run(QByteArray &data, QByteArrayView key, bool encrypt)
{
    initialiseGcrypt();
    gcry_cipher_hd_t handle = nullptr;
    if (gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0) != 0)
        return false;
    bool ok = gcry_cipher_setkey(handle, key.data(), size_t(key.size())) == 0;
    if (ok && !data.isEmpty()) {
        auto *bytes = reinterpret_cast<unsigned char *>(data.data());
        const size_t n = size_t(data.size());
        ok = (encrypt ? gcry_cipher_encrypt(handle, bytes, n, nullptr, 0)
                      : gcry_cipher_decrypt(handle, bytes, n, nullptr, 0))
             == 0;
    }
    gcry_cipher_close(handle);
    return ok;
}

} // namespace

QByteArray encipher(QByteArrayView plain, QByteArrayView key)
{
    const int pad = BlockSize - int(plain.size() % BlockSize);
    QByteArray data = plain.toByteArray();
    data.append(pad, char(pad));
    if (!run(data, key, true))
        return {};
    return data;
}

QByteArray decipher(QByteArrayView cipher, QByteArrayView key)
{
    QByteArray data = cipher.first(cipher.size() - cipher.size() % BlockSize).toByteArray();
    if (!run(data, key, false))
        return {};
    return data;
}

} // namespace varnolt::PrefsCipher
