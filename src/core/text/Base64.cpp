#include "text/Base64.h"

namespace dalvo {

namespace {

int sextet(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

// A byte is read as the letter of its value, as a message read byte by byte.
char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    return uchar(c);
}

// Whole groups of four of the alphabet, "=" only as the last group's padding:
// text that the strict and the lenient reading read alike.
template<typename View> bool isWellFormed(View encoded)
{
    const qsizetype size = encoded.size();
    if (size % 4 != 0)
        return false;
    qsizetype data = size;
    if (size > 0 && unit(encoded[size - 1]) == u'=')
        data = size > 1 && unit(encoded[size - 2]) == u'=' ? size - 2 : size - 1;
    for (qsizetype i = 0; i < data; ++i) {
        if (sextet(unit(encoded[i])) < 0)
            return false;
    }
    return true;
}

template<typename View> QByteArray decodeLeniently(View encoded)
{
    QByteArray out;
    out.reserve(encoded.size() * 3 / 4);
    int group[4];
    int filled = 0;
    bool padded = false;

    // A group's bytes are those its leading sextets fully determine: four give
    // three, three give two, two give one.
    const auto flush = [&] {
        if (filled >= 2)
            out.append(char((group[0] << 2) | (group[1] >> 4)));
        if (filled >= 3)
            out.append(char(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
        if (filled == 4)
            out.append(char(((group[2] & 0x03) << 6) | group[3]));
    };

    int position = 0; // place within the current group of four, padding counted
    for (const auto ch : encoded) {
        const char16_t c = unit(ch);
        if (c == u'=') {
            padded = true;
        } else {
            const int value = sextet(c);
            if (value < 0)
                continue;
            if (!padded)
                group[filled++] = value;
        }
        if (++position == 4) {
            flush();
            position = 0;
            filled = 0;
            padded = false;
        }
    }
    // Input should come in whole groups; a short last group still gives the
    // bytes it determines.
    flush();
    return out;
}

} // namespace

QString Base64::Encode(const QString &text)
{
    return EncodeBytes(text.toUtf8());
}

QString Base64::EncodeBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QString Base64::Decode(const QString &encoded)
{
    return QString::fromUtf8(DecodeToBytes(encoded));
}

QByteArray Base64::DecodeToBytes(const QString &encoded)
{
    if (isWellFormed(QStringView(encoded)))
        return QByteArray::fromBase64(encoded.toLatin1());
    return DecodeLeniently(encoded);
}

QByteArray Base64::DecodeToBytes(QByteArrayView encoded)
{
    if (isWellFormed(encoded))
        return QByteArray::fromBase64(QByteArray::fromRawData(encoded.data(), encoded.size()));
    return DecodeLeniently(encoded);
}

QByteArray Base64::DecodeLeniently(QStringView encoded)
{
    return decodeLeniently(encoded);
}

QByteArray Base64::DecodeLeniently(QByteArrayView encoded)
{
    return decodeLeniently(encoded);
}

} // namespace dalvo
