#pragma once

#include <QString>

namespace dalvo::sim {

// Checks a log-on answer: Base64 of a 10-character header (the scaled
// challenge, then digits, cut to 10), the password and a 10-digit tail.
class LogOnCheck final
{
public:
    LogOnCheck() = delete;

    enum class Verdict { Accepted, TooShort, WrongHeader, WrongTail, WrongPassword };

    static constexpr int HeaderLength = 10;
    static constexpr int TailLength = 10;

    // challenge * factor with 32-bit wrapping, in decimal.
    static QString scaledChallenge(qint32 challenge, qint32 factor);
    static Verdict check(const QString &answer, qint32 challenge, qint32 factor, const QString &password);
    // Says what was wrong without quoting the answer.
    static QString describe(Verdict verdict);
};

} // namespace dalvo::sim
