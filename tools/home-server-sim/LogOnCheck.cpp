/*
 * Compares a decoded log-on answer with the challenge that was sent and the expected password.
 * check() tests the length, header, tail and password in that order and returns the first failure,
 * which describe() puts into words.
 */
#include "LogOnCheck.h"

#include "text/Base64.h"

#include <algorithm>

namespace dalvo::sim {

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString LogOnCheck::scaledChallenge(qint32 challenge, qint32 factor)
{
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour.
    return QString::number(qint32(quint32(challenge) * quint32(factor)));
}

// The length test comes first so that the slices below stay in range; exactly 20 characters mean
// an empty password. Challenge 100000 with factor 50000 wraps to 705032704, nine characters, so
// one digit must fill the header. A product such as -2147483648 has eleven characters and loses
// its last.
LogOnCheck::Verdict LogOnCheck::check(const QString &answer, qint32 challenge, qint32 factor, const QString &password)
{
    const QString text = Base64::Decode(answer);
    if (text.size() < HeaderLength + TailLength)
        return Verdict::TooShort;
    const QStringView header = QStringView(text).left(HeaderLength);
    const QString scaled = scaledChallenge(challenge, factor).left(HeaderLength);
    if (!header.startsWith(scaled) || !allDigits(header.mid(scaled.size())))
        return Verdict::WrongHeader;
    if (!allDigits(QStringView(text).right(TailLength)))
        return Verdict::WrongTail;
    if (QStringView(text).mid(HeaderLength, text.size() - HeaderLength - TailLength) != password)
        return Verdict::WrongPassword;
    return Verdict::Accepted;
}

QString LogOnCheck::describe(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Accepted:
        return QStringLiteral("accepted");
    case Verdict::TooShort:
        return QStringLiteral("too short for header and tail");
    case Verdict::WrongHeader:
        return QStringLiteral("header does not match the challenge");
    case Verdict::WrongTail:
        return QStringLiteral("tail is not ten digits");
    case Verdict::WrongPassword:
        return QStringLiteral("wrong password");
    }
    return {};
}

} // namespace dalvo::sim
