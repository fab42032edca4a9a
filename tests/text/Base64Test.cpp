/*
 * Checks the Base64 coder in both directions, for text and for raw bytes. Qt Test runs each slot
 * once per row that its _data twin adds, and the fuzz inputs join the fixed rows as extra ones.
 * Fixed results pin the decoding rules first; the later tests compare two ways of reading the same
 * input, so they need no expected bytes.
 */
#include "text/Base64.h"

#include <QDir>
#include <QFile>
#include <QTest>

using dalvo::Base64;

namespace {

// The fuzz inputs, by name.
QList<std::pair<QString, QByteArray>> corpus()
{
    const QDir folder(QStringLiteral(BASE64_CORPUS));
    QList<std::pair<QString, QByteArray>> inputs;
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            inputs.append({name, file.readAll()});
    }
    return inputs;
}

} // namespace

class Base64Test : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one byte, two pads") << "A"
                                            << "QQ==";
        QTest::newRow("two bytes, one pad") << "AB"
                                            << "QUI=";
        QTest::newRow("whole group") << "ABC"
                                     << "QUJD";
        // The ü takes two bytes in UTF-8, so five letters make six bytes and eight characters
        // without padding.
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("Küche") << "S8O8Y2hl";
        QTest::newRow("alphabet's last two") << QString::fromLatin1("\xfb\xff") << "w7vDvw==";
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(Base64::Encode(text), encoded);
        QCOMPARE(Base64::Decode(encoded), text);
    }

    void bytes()
    {
        // The length is given because the first byte is zero, where a plain literal would end.
        const QByteArray bytes("\x00\xff\x10\x80", 4);
        QCOMPARE(Base64::EncodeBytes(bytes), QStringLiteral("AP8QgA=="));
        QCOMPARE(Base64::DecodeToBytes(QStringLiteral("AP8QgA==")), bytes);
        // The values 62, 63, 62, 63 give the bits 11111011 11111111 10111111, which are these
        // three bytes.
        QCOMPARE(Base64::DecodeToBytes(QStringLiteral("+/+/")), QByteArray("\xfb\xff\xbf"));
    }

    void decodingRules_data()
    {
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("line breaks and blanks skipped") << "QU\r\nJD QU\tI=" << QByteArray("ABCAB");
        QTest::newRow("foreign characters skipped") << "Q*U!J-D" << QByteArray("ABC");
        // QQ holds 12 bits: eight make the A and four are left over. The character after the pad
        // adds nothing.
        QTest::newRow("padding ends the group's output") << "QQ=A" << QByteArray("A");
        QTest::newRow("groups after padding read on") << "QQ==QUJD" << QByteArray("AABC");
        QTest::newRow("short last group gives what it holds") << "QUJDQUI" << QByteArray("ABCAB");
        // One character carries six bits, too few for a byte.
        QTest::newRow("a lone last character gives nothing") << "QUJDQ" << QByteArray("ABC");
        QTest::newRow("only padding") << "====" << QByteArray();
    }

    void decodingRules()
    {
        QFETCH(QString, encoded);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Base64::DecodeToBytes(encoded), bytes);
    }

    void invalidUtf8DecodesToReplacement()
    {
        // The text holds the single byte 0xFF, which cannot occur in UTF-8.
        QCOMPARE(Base64::Decode(QStringLiteral("/w==")), QString(QChar::ReplacementCharacter));
    }

    // Every fuzz input, read as the link reads it, and its bytes encoded:
    // the fast way for well-formed text gives what the lenient reading gives.
    void wellFormedTextReadsAsLeniently_data()
    {
        QTest::addColumn<QString>("encoded");
        // R is 17, or 010001: the byte needs only its top two bits, and the low four are not all
        // zero as an encoder leaves them.
        QTest::newRow("unused low bits set, two pads") << "QR==";
        QTest::newRow("unused low bits set, one pad") << "QUN=";
        QTest::newRow("padding inside") << "QQ==QUJD";
        QTest::newRow("three pads") << "Q===";
        // U+0141 ends in the byte 0x41, the letter A, so cutting the character to eight bits would
        // bring it into the alphabet.
        QTest::newRow("a wide character") << QString::fromUtf16(u"QU\u0141D");
        const QList<std::pair<QString, QByteArray>> inputs = corpus();
        // Without this an empty or misplaced corpus folder would leave just the fixed rows and
        // still pass.
        QVERIFY(!inputs.isEmpty());
        for (const auto &[name, bytes] : inputs) {
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(bytes);
            QTest::newRow(qPrintable(name + QStringLiteral(" encoded"))) << QString::fromLatin1(bytes.toBase64());
        }
    }

    void wellFormedTextReadsAsLeniently()
    {
        QFETCH(QString, encoded);
        QCOMPARE(Base64::DecodeToBytes(encoded), Base64::DecodeLeniently(encoded));
    }

    // A message's bytes decode as the text they are read as, byte by byte
    // or as UTF-8: every byte past ASCII is outside the alphabet either way.
    void bytesReadAsTheirText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("well-formed") << QByteArray("QUJD");
        QTest::newRow("UTF-8 letters inside") << QByteArray("QU\xc3\xa9JD\xe2\x82\xac");
        // The literal is split because a D right after \xff would be read as part of the hex
        // escape.
        QTest::newRow("Latin-1 letters inside") << QByteArray("Q\xe9UJ\xff" "D");
        QTest::newRow("bad UTF-8 at the end") << QByteArray("QUJD\xc3");
        const QList<std::pair<QString, QByteArray>> inputs = corpus();
        QVERIFY(!inputs.isEmpty());
        for (const auto &[name, bytes] : inputs) {
            QTest::newRow(qPrintable(name)) << bytes;
            QTest::newRow(qPrintable(name + QStringLiteral(" encoded"))) << bytes.toBase64();
        }
    }

    void bytesReadAsTheirText()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray decoded = Base64::DecodeToBytes(QByteArrayView(bytes));
        QCOMPARE(decoded, Base64::DecodeToBytes(QString::fromLatin1(bytes)));
        // The UTF-8 reading is compared for valid bytes only; the Latin-1 reading above maps each
        // byte to one character and so works for all input.
        if (QByteArrayView(bytes).isValidUtf8())
            QCOMPARE(decoded, Base64::DecodeToBytes(QString::fromUtf8(bytes)));
        QCOMPARE(Base64::DecodeLeniently(QByteArrayView(bytes)), Base64::DecodeLeniently(QString::fromLatin1(bytes)));
    }
};

QTEST_GUILESS_MAIN(Base64Test)
#include "Base64Test.moc"
