#pragma once

#include <QString>

namespace dalvo {

class Clock;

// The answer to the server's log-on challenge: a header made from the scaled
// challenge and the time, the password, and a tail made from the time, all
// Base64-coded.
class LogOnAnswer final
{
public:
    LogOnAnswer() = delete;

    static constexpr int PieceLength = 10;

    // The challenge read as a 32-bit number, multiplied by the shared factor
    // with 32-bit wrapping, as decimal text.
    static QString ScaleChallenge(const QString &challenge, qint32 factor);
    static QString Encry4PW(const QString &password, const QString &scaledChallenge, const Clock &clock);
    static QString GetTimeHeader(const QString &scaledChallenge, const Clock &clock);
    static QString GetTail(const Clock &clock);
    static QString reverseString(const QString &text);
};

} // namespace dalvo
