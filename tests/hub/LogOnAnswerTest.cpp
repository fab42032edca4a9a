/*
 * Checks the answer the hub gives to a server's log-on challenge. The challenge is multiplied by a
 * factor, and the result, the password and digits of the reversed clock time are joined and Base64
 * encoded. The data functions supply the rows, and Qt Test runs the matching test once for each of
 * them.
 */
#include "hub/LogOnAnswer.h"

#include "ManualClock.h"
#include "text/Base64.h"

#include <QTest>

using dalvo::LogOnAnswer;

class LogOnAnswerTest : public QObject
{
    Q_OBJECT

private slots:
    void scaledChallenge_data()
    {
        QTest::addColumn<QString>("challenge");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("scaled");
        QTest::newRow("plain") << "12" << 7919 << "95028";
        QTest::newRow("no number counts as 0") << "abc" << 7919 << "0";
        QTest::newRow("blanks around") << " 3 " << 2 << "6";
        QTest::newRow("negative") << "-4" << 5 << "-20";
        // 2147483647 * 2 = 4294967294, which is -2 as a signed 32-bit number.
        QTest::newRow("product wraps at 32 bits") << "2147483647" << 2 << "-2";
        // The full product is 977654312091; its low 32 bits are 2696735899, or -1598231397 when
        // signed.
        QTest::newRow("large product wraps") << "123456789" << 7919 << "-1598231397";
    }

    void scaledChallenge()
    {
        QFETCH(QString, challenge);
        QFETCH(int, factor);
        QFETCH(QString, scaled);
        QCOMPARE(LogOnAnswer::ScaleChallenge(challenge, factor), scaled);
    }

    void answerDecodesToHeaderPasswordAndTail_data()
    {
        QTest::addColumn<QString>("scaled");
        QTest::addColumn<QString>("password");
        // The header is 10 characters: 95028 is filled up with 32100, the first digits of the
        // reversed time.
        QTest::addColumn<QString>("header");
        // The clock reads 1766476800123 ms: reversed, "3210086746671".
        QTest::newRow("short challenge takes time digits") << "95028"
                                                           << "secret"
                                                           << "9502832100";
        QTest::newRow("ten characters fill the header alone") << "1234567890"
                                                              << "secret"
                                                              << "1234567890";
        // 11 characters with the minus sign, so the last digit is lost.
        QTest::newRow("longer challenge is cut") << "-1598231397"
                                                 << "secret"
                                                 << "-159823139";
        QTest::newRow("empty password") << "95028"
                                        << ""
                                        << "9502832100";
        QTest::newRow("non-ASCII password") << "7" << QString::fromUtf8("pässwört") << "7321008674";
    }

    void answerDecodesToHeaderPasswordAndTail()
    {
        QFETCH(QString, scaled);
        QFETCH(QString, password);
        QFETCH(QString, header);
        dalvo::test::ManualClock clock(1766476800123);
        const QString decoded = dalvo::Base64::Decode(LogOnAnswer::Encry4PW(password, scaled, clock));
        // The tail is the first 10 of the 13 reversed digits and does not depend on how many the
        // header used.
        QCOMPARE(decoded, header + password + QStringLiteral("3210086746"));
    }

    void reverse()
    {
        QCOMPARE(LogOnAnswer::reverseString(QStringLiteral("1766476800123")), QStringLiteral("3210086746671"));
        QCOMPARE(LogOnAnswer::reverseString(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(LogOnAnswerTest)
#include "LogOnAnswerTest.moc"
