#include "core/prefs/PrefsFile.h"

#include "core/platform/TextFile.h"
#include "core/prefs/PrefsCipher.h"
#include "core/BuildConfig.h"

namespace varnolt::PrefsFile {

namespace {

// The length of the plain text inside the deciphered bytes, or -1 when none of the usual
// paddings leaves a text that ends with the tail. A padding byte is a control character, so
// it can never be mistaken for the tail's last "x".
qsizetype plainLength(QByteArrayView bytes)
{
    const QByteArrayView tail(Tail.data(), Tail.size());
    if (bytes.isEmpty())
        return -1;
    // PKCS#5, ANSI X9.23 and ISO 10126 all end with the pad length.
    const int last = static_cast<unsigned char>(bytes.back());
    if (last >= 1 && last <= PrefsCipher::BlockSize && last <= bytes.size()
        && bytes.first(bytes.size() - last).endsWith(tail))
        return bytes.size() - last;
    // Zero padding, or none.
    qsizetype n = bytes.size();
    while (n > 0 && bytes[n - 1] == '\0' && bytes.size() - n < PrefsCipher::BlockSize)
        --n;
    if (bytes.first(n).endsWith(tail))
        return n;
    return -1;
}

} // namespace

QByteArrayView defaultKey()
{
    return QByteArrayView(BuildConfig::PrefsKey);
}

QString storable(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray encode(const QStringList &fields, QByteArrayView key)
{
    QStringList clean;
    clean.reserve(fields.size());
    for (const QString &field : fields)
        clean.append(storable(field));
    const QByteArray plain = clean.join(u'\r').toUtf8() + QByteArray(Tail.data(), Tail.size());
    const QByteArray cipher = PrefsCipher::encipher(plain, key);
    if (cipher.isEmpty())
        return {};
    return cipher.toBase64() + '\n';
}

std::optional<QStringList> decode(const QByteArray &content, QByteArrayView key)
{
    // The default decoder skips whatever is not Base64 (the line end included).
    const QByteArray bytes = PrefsCipher::decipher(QByteArray::fromBase64(content), key);
    const qsizetype n = plainLength(bytes);
    if (n < 0)
        return std::nullopt;
    const QString text = TextFile::decode(bytes.first(n - Tail.size()));
    return text.split(u'\r');
}

} // namespace varnolt::PrefsFile
