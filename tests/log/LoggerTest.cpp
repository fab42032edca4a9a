/*
 * Checks how Logger stamps, cuts, counts and drops the entries it keeps in memory, and that
 * opening the log file leaves its contents alone. Logger is used through static calls, so its
 * state outlasts a test; init() clears it before each test and data row. Tests that compare stamps
 * lend it a ManualClock and take it back with setClock(nullptr). Lengths are counted in UTF-16
 * units, stamp and line end included, while the note on a cut entry gives the text's length in
 * UTF-8 bytes.
 */
#include "log/Logger.h"

#include "ClientLogLines.h"
#include "ManualClock.h"
#include "ThrowawayHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using dalvo::Logger;

class LoggerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The log file test empties debug.txt: never the person's own.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // When this fails, Qt Test runs none of the test functions, so debug.txt is not touched.
        QVERIFY2(dalvo::test::isThrowaway(documents),
                 qPrintable(documents + QStringLiteral(" is no throw-away folder: run this test through ctest")));
    }

    void init() { Logger::clear(); }

    void entryIsStampedWithTheClock()
    {
        // Given as local time, so the expected stamp reads the same whatever zone the machine is
        // in.
        dalvo::test::ManualClock clock(QDateTime(QDate(2026, 12, 23), QTime(8, 30, 5, 250)).toMSecsSinceEpoch());
        Logger::setClock(&clock);
        Logger::MemLog(QStringLiteral("connected"));
        Logger::Log(QStringLiteral("Send 1=1"));
        // QCOMPARE returns from the function when it fails, so the local clock is taken away from
        // Logger before the comparison.
        Logger::setClock(nullptr);

        QCOMPARE(Logger::CommLog(),
                 (QStringList {"2026-12-23 08:30:05.250 - connected", "2026-12-23 08:30:05.250 - Send 1=1\r\n"}));
    }

    void theStartOutlivesTheEntries()
    {
        dalvo::test::ManualClock clock(QDateTime(QDate(2026, 12, 23), QTime(8, 30, 5, 250)).toMSecsSinceEpoch());
        Logger::setClock(&clock);
        QVERIFY(!Logger::started());
        Logger::LogStart(QStringLiteral("1.2.3"));
        QCOMPARE(Logger::CommLog(), QStringList {"2026-12-23 08:30:05.250 - DalvoClient 1.2.3 started\r\n"});
        clock.advance(1000);
        // The start entry and these MaxEntries + 1 texts make 202 entries, one more than the log
        // holds, so the last one empties it and stands alone.
        for (int i = 0; i <= Logger::MaxEntries; ++i)
            Logger::MemLog(QString::number(i));
        Logger::setClock(nullptr);

        QCOMPARE(Logger::CommLog().size(), 1);
        QCOMPARE(Logger::started()->version, QStringLiteral("1.2.3"));
        // The clock moved on by 1000 ms after the start, so this tells the time of LogStart from
        // that of the later entries.
        QCOMPARE(Logger::started()->msecsSinceEpoch, clock.currentMSecsSinceEpoch() - 1000);
    }

    void neverHoldsMoreThan201Entries()
    {
        for (int i = 1; i <= 201; ++i)
            Logger::MemLog(QString::number(i));
        QCOMPARE(Logger::CommLog().size(), 201);
        QVERIFY(Logger::CommLog().last().endsWith(QStringLiteral(" - 201")));

        // The 202nd entry empties the list first: old entries go all at once.
        Logger::MemLog(QStringLiteral("202"));
        QCOMPARE(Logger::CommLog().size(), 1);
        QVERIFY(Logger::CommLog().first().endsWith(QStringLiteral(" - 202")));
    }

    // Each entry is "<23 characters of date and time> - <text>".
    void longTextsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asLine");
        QTest::addColumn<QString>("ending");
        // 26 is the 23 characters of the stamp and the 3 of " - ". The byte counts in the rows
        // rest on a MaxEntryLength of 4096: room is then 4070, and one character over makes 4071.
        const qsizetype room = Logger::MaxEntryLength - 26;
        QTest::newRow("entry fits exactly") << QString(room, u'x') << false << "xx";
        // Log adds \r\n, which counts towards the limit, so a line has room for 2 characters less.
        QTest::newRow("line fits exactly") << QString(room - 2, u'x') << true << "xx\r\n";
        QTest::newRow("one character over") << QString(room + 1, u'x') << false << "x\u2026 (4071 bytes)";
        QTest::newRow("line one over keeps its end") << QString(room - 1, u'x') << true << "x\u2026 (4069 bytes)\r\n";
        // 32 * 1024 * 1024 letters and the 4 characters of "Rec " make 33554436 bytes.
        QTest::newRow("message at the cap")
            << "Rec " + QString(32 * 1024 * 1024, u'a') << true << "a\u2026 (33554436 bytes)\r\n";
        // This character takes 2 bytes in UTF-8, so 5000 of them count as 10000.
        QTest::newRow("length counted in UTF-8") << QString(5000, QChar(0xE9)) << false << "\u2026 (10000 bytes)";
        // The emoji takes two UTF-16 units and 4 bytes of UTF-8, so the length is 1 + 3000 * 4 =
        // 12001.
        QTest::newRow("no half character")
            << "x" + QStringLiteral("\U0001F600").repeated(3000) << false << "\u2026 (12001 bytes)";
    }

    void longTextsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(bool, asLine);
        QFETCH(QString, ending);
        dalvo::test::ClientLogLines category;
        if (asLine)
            Logger::Log(text);
        else
            Logger::MemLog(text);
        const QString entry = Logger::CommLog().constLast();
        // The category gets the entry's text as kept, without stamp or line end.
        QCOMPARE(category.lines().size(), 1);
        QCOMPARE(category.lines().first().type, QtInfoMsg);
        // mid(26) drops the stamp and its separator, chopped(2) the \r\n that only Log adds.
        QCOMPARE(category.lines().first().text, entry.mid(26).chopped(asLine ? 2 : 0));
        QVERIFY(entry.size() <= Logger::MaxEntryLength);
        QVERIFY2(entry.endsWith(ending), qPrintable(entry.right(ending.size())));
        const bool cut = ending.contains(u'\u2026');
        QCOMPARE(Logger::CutEntries(), cut ? 1 : 0);
        // What is kept is the start of the text, whole characters only.
        const qsizetype keptEnd = cut ? entry.lastIndexOf(QStringLiteral("\u2026 (")) : entry.size() - (asLine ? 2 : 0);
        const QString kept = entry.mid(26, keptEnd - 26);
        QVERIFY(text.startsWith(kept));
        QVERIFY(!kept.back().isHighSurrogate());
        // A cut entry fills the limit but for one unit at most, which is lost when the cut would
        // split a surrogate pair.
        if (cut)
            QVERIFY(entry.size() >= Logger::MaxEntryLength - 1);
    }

    void aHeadAndTextLogAsTheirJoin_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        // Taken off are the stamp and separator (26), the \r\n (2) and the head "Rec " (4), which
        // leaves 4064 for the text.
        const qsizetype room = Logger::MaxEntryLength - 26 - 2 - 4;
        QTest::newRow("short") << "1=1,200000=2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("fits exactly") << QString(room, u'x') << false;
        QTest::newRow("one over") << QString(room + 1, u'x') << true;
        QTest::newRow("a pair at the cut") << "x" + QStringLiteral("\U0001F600").repeated(3000) << true;
        QTest::newRow("UTF-8 length") << QString(5000, QChar(0xE9)) << true;
    }

    void aHeadAndTextLogAsTheirJoin()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        dalvo::test::ManualClock clock(0);
        // A clock that stands still gives both entries the same stamp; real time could pass
        // between the two calls.
        Logger::setClock(&clock);
        Logger::Log(u"Rec ", text);
        Logger::Log(QStringLiteral("Rec ") + text);
        Logger::setClock(nullptr);
        QCOMPARE(Logger::CommLog().size(), 2);
        QCOMPARE(Logger::CommLog().at(0), Logger::CommLog().at(1));
        QCOMPARE(Logger::CutEntries(), cut ? 2 : 0);
    }

    void theLogStaysUnderAMegabyteOfText()
    {
        // Uncut, 201 of these would come to over 210 million characters; cut to 4096 each they
        // stay within 823296.
        const QString huge(1024 * 1024, u'm');
        for (int i = 0; i < 201; ++i)
            Logger::Log(huge);
        qsizetype held = 0;
        for (const QString &entry : Logger::CommLog())
            held += entry.size();
        QCOMPARE(Logger::CommLog().size(), 201);
        QVERIFY(held <= 201 * Logger::MaxEntryLength);
        QCOMPARE(Logger::CutEntries(), 201);

        // Emptying the log forgets the cut entries with it.
        Logger::Log(QStringLiteral("short"));
        // The short text was the 202nd entry and emptied the log, so the count covers just the
        // entries still held.
        QCOMPARE(Logger::CutEntries(), 0);
        Logger::Log(huge);
        Logger::clear();
        QCOMPARE(Logger::CutEntries(), 0);
    }

    void logFileIsOpenedForAppendingButNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("before"); // none: no file yet
        QTest::newRow("no file yet") << QByteArray();
        QTest::newRow("a file from an earlier run") << QByteArray("earlier run\r\n");
    }

    void logFileIsOpenedForAppendingButNeverWritten()
    {
        QFETCH(QByteArray, before);
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QStringLiteral("debug.txt"));
        // A file left by an earlier row or run would defeat the case that starts without one.
        QFile::remove(path);
        // A null array stands for no file at all, unlike an empty one. The QFile goes out of scope
        // at the end of this block, which writes out and closes it before Logger opens the same
        // path.
        if (!before.isNull()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write(before);
        }
        Logger::InitLogFile();
        Logger::Log(QStringLiteral("after opening"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Where there was no file, an empty one must exist by now: opening created it, and the
        // line logged afterwards stayed in memory.
        QCOMPARE(file.readAll(), before.isNull() ? QByteArray("") : before);
        QCOMPARE(Logger::CommLog().size(), 1);
    }
};

QTEST_GUILESS_MAIN(LoggerTest)
#include "LoggerTest.moc"
