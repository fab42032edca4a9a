#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dalvo {

// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is lenient the
// way the home server's peers expect: characters outside the alphabet are
// skipped and "=" ends the output of its group of four.
class Base64 final
{
public:
    Base64() = delete;

    // The UTF-8 bytes of the text, encoded.
    static QString Encode(const QString &text);
    static QString EncodeBytes(const QByteArray &bytes);
    // The decoded bytes read as UTF-8.
    static QString Decode(const QString &encoded);
    static QByteArray DecodeToBytes(const QString &encoded);
    // The bytes of a message read byte by byte: each is the letter of its value.
    static QByteArray DecodeToBytes(QByteArrayView encoded);
    // The lenient reading of any text, character by character; DecodeToBytes
    // gives the same bytes, well-formed text taking Qt's faster way.
    static QByteArray DecodeLeniently(QStringView encoded);
    static QByteArray DecodeLeniently(QByteArrayView encoded);
};

} // namespace dalvo
