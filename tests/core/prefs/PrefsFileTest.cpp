/*
 * Tests the preferences file format. PrefsFile::decode must read fixture files made by another
 * writer with several paddings, and an outside Python tool must read what PrefsFile::encode
 * writes. Line breaks inside fields must not shift the record. Damaged content must yield either
 * the full record or no value. PrefsCipher must pad with PKCS#5 and decipher whole blocks only.
 * fullRecord is both the expected content of most fixtures and the input of the round trips.
 */
#include "core/prefs/PrefsCipher.h"
#include "core/prefs/PrefsFile.h"
#include "core/prefs/PrefsRecord.h"

#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "PrefsTool.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

// The record the fixture script writes into full-*.prefs (its FULL_RECORD).
QStringList fullRecord()
{
    // Thirty fields with non-ASCII text, negative numbers and an empty field at index 13; the
    // tests below rely on indices 17, 24, 25 and 29.
    return {QStringLiteral("Zo\u00eb \u00c5ngstr\u00f6m"), "3", "true", "false", "false", "true",
            "true", "900", "700", "-12", "-340", "reserved one", "reserved two", "",
            "reserved four", "false", "false", "8.25", "10", "true", "false", "true", "false",
            "false", "zoe@example.org", "smtp.example.org", "true", "zoe",
            QStringLiteral("s3cr\u00e9t pass"), QStringLiteral("Zo\u00eb \u00c5.")};
}

QStringList exactRecord()
{
    QStringList fields = fullRecord();
    fields.last() += QStringLiteral("..."); // grown by the script to fill whole blocks
    return fields;
}

struct FixtureCase
{
    const char *file;
    // Called once per case, so the table stays a constant array of plain entries.
    QStringList (*expected)();
};

QStringList shortRecord()
{
    return {"Short Name", "5", "true"};
}

// Files written by an independent Blowfish implementation with every common padding.
TEST(PrefsFileFormat, ReadsTheIndependentWritersFilesWhateverThePadding)
{
    // The exact-none fixture carries no padding at all, so decode must give the same fields
    // whether the last block holds padding or record text.
    const FixtureCase cases[] = {
        {"full-pkcs5.prefs", fullRecord},  {"full-x923.prefs", fullRecord},
        {"full-zero.prefs", fullRecord},   {"exact-none.prefs", exactRecord},
        {"exact-pkcs5.prefs", exactRecord}, {"short-pkcs5.prefs", shortRecord},
    };
    for (const FixtureCase &c : cases) {
        const QByteArray content = test::readDataFile(QStringLiteral("prefs/") + c.file);
        // ASSERT stops the whole test, so a missing fixture is reported as such and not as a
        // decode failure.
        ASSERT_FALSE(content.isEmpty()) << c.file;
        const std::optional<QStringList> fields = PrefsFile::decode(content);
        ASSERT_TRUE(fields.has_value()) << c.file;
        EXPECT_EQ(*fields, c.expected()) << c.file;
    }
}

TEST(PrefsFileFormat, IndependentReaderReadsWhatWeWrite)
{
    const test::PrefsTool tool;
    if (!tool.available())
        GTEST_SKIP() << "python3 with PyCryptodome is not installed";
    TempHome home;
    const QStringList fields = fullRecord();
    const QString path = home.write(QStringLiteral("written.prefs"), PrefsFile::encode(fields));

    QString error;
    const std::optional<QStringList> read = tool.decode(path, &error);
    ASSERT_TRUE(read.has_value()) << qPrintable(error);
    EXPECT_EQ(*read, fields);

    const QByteArray content = home.read(path);
    // One line ending in a newline: the file holds exactly one '\n', and it is at the end.
    EXPECT_TRUE(content.endsWith('\n'));
    EXPECT_EQ(content.count('\n'), 1) << "the Base64 text is one line";
}

TEST(PrefsFileFormat, LineBreaksInASettingCannotShiftTheFieldsAfterIt)
{
    QStringList fields = fullRecord();
    // Each CR and LF must become one space, so the CRLF in field 24 turns into two spaces and the
    // record keeps its field count.
    fields[17] = QStringLiteral("8\r25");
    fields[24] = QStringLiteral("zoe@example.org\r\nBcc: x@example.org");
    fields[29] = QStringLiteral("Zo\u00eb\n");

    const std::optional<QStringList> read = PrefsFile::decode(PrefsFile::encode(fields));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), PrefsRecord::FieldCount);
    EXPECT_EQ((*read)[17], "8 25");
    EXPECT_EQ((*read)[24], "zoe@example.org  Bcc: x@example.org");
    EXPECT_EQ((*read)[25], "smtp.example.org") << "the field after it stays in place";
    EXPECT_EQ((*read)[29], QStringLiteral("Zo\u00eb "));
}

// Damaged files never fail the reader; those whose deciphered text lacks the tail are
// reported as unusable, the others are read from whatever whole blocks they hold.
TEST(PrefsFileFormat, DamagedContent)
{
    const QByteArray good = test::readDataFile(QStringLiteral("prefs/full-pkcs5.prefs"));
    const QByteArray cipher = QByteArray::fromBase64(good);
    // The raw ciphertext is whole blocks, so cutting 3 bytes leaves a partial last block, and the
    // stray "abc" added below forms one.
    ASSERT_EQ(cipher.size() % PrefsCipher::BlockSize, 0);

    struct Case
    {
        const char *name;
        QByteArray content;
        bool readable;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), false},
        {"no Base64 at all", QByteArray("%%%% not base64 !!!\n"), false},
        {"written with another key", test::readDataFile(QStringLiteral("prefs/other-key.prefs")),
         false},
        {"cut inside the last block", cipher.first(cipher.size() - 3).toBase64(), false},
        {"last whole block missing", cipher.first(cipher.size() - 8).toBase64(), false},
        {"a stray partial block after the last", (cipher + "abc").toBase64(), true},
        {"Base64 wrapped and ended with CRLF",
         [&] {
             QByteArray b = cipher.toBase64();
             // Each insert shifts later bytes by two, so stepping by 66 puts a CRLF after every 64
             // Base64 characters: at 64, then 130, then 196.
             for (qsizetype i = 64; i < b.size(); i += 66)
                 b.insert(i, "\r\n");
             return b + "\r\n";
         }(),
         true},
        {"stray characters among the Base64", "*" + good.first(40) + "#" + good.sliced(40), true},
    };
    for (const Case &c : cases) {
        const std::optional<QStringList> fields = PrefsFile::decode(c.content);
        EXPECT_EQ(fields.has_value(), c.readable) << c.name;
        if (fields && c.readable) {
            EXPECT_EQ(*fields, fullRecord()) << c.name;
        }
    }
}

TEST(PrefsCipher, PadsWithPkcs5AndDeciphersWholeBlocksOnly)
{
    const QByteArrayView key = PrefsFile::defaultKey();
    ASSERT_EQ(key.size(), 23);
    for (int length : {0, 1, 7, 8, 9, 16}) {
        const QByteArray plain(length, 'p');
        const QByteArray cipher = PrefsCipher::encipher(plain, key);
        // The pad is 1 to 8 and never 0: lengths 0 and 8 get a whole block of 8, 7 gets 1, and 9
        // gets 7.
        const int pad = 8 - length % 8;
        ASSERT_EQ(cipher.size(), length + pad) << length;
        // decipher leaves the padding in place, and each pad byte holds the pad count.
        EXPECT_EQ(PrefsCipher::decipher(cipher, key), plain + QByteArray(pad, char(pad)))
            << length;
        // The trailing three bytes make no whole block and are ignored.
        EXPECT_EQ(PrefsCipher::decipher(cipher + "xyz", key).size(), cipher.size()) << length;
    }
}

} // namespace
