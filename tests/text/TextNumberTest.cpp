/*
 * Pins down how text turns into whole and real numbers, and how strings sort by UTF-16 code unit.
 * Both number readers refuse exponents and trailing letters but differ in what they give then:
 * toInt32 gives 0, toReal gives NaN. The number tests take their rows from the _data slots, while
 * the sort test carries its own list.
 */
#include "text/TextNumber.h"

#include "text/CodeUnitOrder.h"

#include <QTest>

#include <cmath>

using dalvo::TextNumber;

class TextNumberTest : public QObject
{
    Q_OBJECT

private slots:
    void toInt32_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "200000" << 200000;
        QTest::newRow("blanks around") << " \t12\r\n" << 12;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("minus sign") << "-1" << -1;
        QTest::newRow("fraction cut") << "2.7" << 2;
        QTest::newRow("negative fraction cut toward zero") << "-2.7" << -2;
        QTest::newRow("trailing point") << "5." << 5;
        QTest::newRow("leading point") << ".9" << 0;
        QTest::newRow("leading zeros") << "01" << 1;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank") << "   " << 0;
        // Text that is no number gives 0 as a whole; the leading 12 is not kept. The result alone
        // cannot be told from a real 0.
        QTest::newRow("letters after digits") << "12a" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("blank inside") << "1 2" << 0;
        QTest::newRow("exponent is no decimal number") << "1e3" << 0;
        QTest::newRow("hex is no decimal number") << "0x1A" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // The smallest int is written as a difference because 2147483648 does not fit an int, so
        // the minus would apply to a wider type.
        QTest::newRow("one past largest wraps") << "2147483648" << int(-2147483647 - 1);
        QTest::newRow("2^32 + 1 wraps to 1") << "4294967297" << 1;
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("one below smallest wraps") << "-2147483649" << 2147483647;
        // The text is 0x56BC75E2D63100000; its low 32 bits, 0x63100000, are 1661992960. Going
        // through a 64-bit integer would already overflow.
        QTest::newRow("longer than 64 bits wraps") << "100000000000000000000" << 1661992960;
        QTest::newRow("non-ASCII digits are no number") << QString::fromUtf8("١٢") << 0;
    }

    void toInt32()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(TextNumber::toInt32(text), value);
    }

    void toReal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "72" << 72.0;
        QTest::newRow("fraction") << "72.9" << 72.9;
        QTest::newRow("negative") << "-3.5" << -3.5;
        QTest::newRow("blanks around") << " 68 " << 68.0;
        // Empty and blank text count as 0, not as NaN, which matches how toInt32 reads them.
        QTest::newRow("empty is zero") << "" << 0.0;
        QTest::newRow("blank is zero") << "  " << 0.0;
    }

    void toReal()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a tiny relative difference, so 72.9 need not match to the last
        // bit.
        QCOMPARE(TextNumber::toReal(text), value);
    }

    void toRealNotANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "warm";
        QTest::newRow("trailing letters") << "70F";
        QTest::newRow("two points") << "1.2.3";
        QTest::newRow("exponent") << "1.5e2";
        // The word must give NaN, not infinity, which rules out handing the text unchecked to a
        // parser that knows such names.
        QTest::newRow("spelled infinity") << "inf";
        QTest::newRow("spelled nan") << "nan";
    }

    void toRealNotANumber()
    {
        QFETCH(QString, text);
        QVERIFY(std::isnan(TextNumber::toReal(text)));
    }

    void sortsByCodeUnit()
    {
        QStringList texts {QStringLiteral("basement"),
                           QStringLiteral("Outside"),
                           QStringLiteral("Ärea"),
                           QStringLiteral("Basement"),
                           QString::fromUtf8("\U0001F3E0 Home"),
                           QStringLiteral("First Floor")};
        // Sorts in place. Language-aware collation would usually put Ärea near the start and
        // basement beside Basement.
        dalvo::sortByCodeUnit(texts);
        // Upper case before lower case; a surrogate pair (0xD83C) sorts before 0xFFxx but after Latin-1.
        const QStringList expected {QStringLiteral("Basement"), QStringLiteral("First Floor"),
                                    QStringLiteral("Outside"),  QStringLiteral("basement"),
                                    QStringLiteral("Ärea"),     QString::fromUtf8("\U0001F3E0 Home")};
        QCOMPARE(texts, expected);
    }
};

QTEST_GUILESS_MAIN(TextNumberTest)
#include "TextNumberTest.moc"
