/*
 * Makes the log-on answer in two steps: the challenge is scaled first, and the result is then
 * coded together with the password and the time. The functions keep no state, so the answer
 * depends on the arguments and the clock.
 */
#include "hub/LogOnAnswer.h"

#include "text/Base64.h"
#include "text/TextNumber.h"
#include "time/Clock.h"

#include <algorithm>

namespace dalvo {

namespace {

// Reversed, the fastest-changing digits come first and survive the cut to PieceLength.
QString reversedTime(const Clock &clock)
{
    return LogOnAnswer::reverseString(QString::number(clock.currentMSecsSinceEpoch()));
}

} // namespace

QString LogOnAnswer::ScaleChallenge(const QString &challenge, qint32 factor)
{
    // Unsigned, because signed overflow is undefined: 2147483647 times 2 gives 4294967294, read
    // back as -2.
    const quint32 product = quint32(TextNumber::toInt32(challenge)) * quint32(factor);
    return QString::number(qint32(product));
}

QString LogOnAnswer::Encry4PW(const QString &password, const QString &scaledChallenge, const Clock &clock)
{
    const QString header = GetTimeHeader(scaledChallenge, clock);
    return Base64::Encode(header + password + GetTail(clock));
}

QString LogOnAnswer::GetTimeHeader(const QString &scaledChallenge, const Clock &clock)
{
    return (scaledChallenge + reversedTime(clock)).left(PieceLength);
}

QString LogOnAnswer::GetTail(const Clock &clock)
{
    return reversedTime(clock).left(PieceLength);
}

QString LogOnAnswer::reverseString(const QString &text)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

} // namespace dalvo
