/*
 * Checks the texts DebugLogView makes from Logger's entries, one for display and one for copying.
 * showLog() takes a snapshot: the display area and the notice about cut lines follow the log on
 * that call, not when something is logged. copyText() needs no showLog() before it and puts the
 * version and start time on top. All tests share one clock that stands still and one fixed time
 * zone, so entries start with the same Stamp.
 */
#include "messages/DebugLogView.h"

#include "ManualClock.h"
#include "log/Logger.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

using dalvo::DebugLogView;
using dalvo::Logger;

namespace {

// What the fixed clock reads in the zone set by initTestCase, followed by the separator.
const QString Stamp = QStringLiteral("2026-12-23 08:30:05.250 - ");

} // namespace

class DebugLogViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Newfoundland's half hour behind UTC, written as a POSIX rule so no
        // time zone data is needed: the start time's offset shows its sign
        // and minutes.
        qputenv("TZ", "NST+3:30");
        // Makes the C library read TZ again. In POSIX notation a plus sign means west of
        // Greenwich, so +3:30 is UTC-03:30.
        tzset();
        // The clock member is built before this function sets the zone, so its time is given in
        // UTC: 12:00:05.250 less 3:30 is 08:30:05.250, whatever zone the machine had.
        Logger::setClock(&m_clock);
    }
    // The clock belongs to this test object, so Logger has to let go of it before the object is
    // destroyed.
    void cleanupTestCase() { Logger::setClock(nullptr); }
    // Also forgets the logged start; otherwise the row without a start would inherit it from the
    // rows before.
    void init() { Logger::clear(); }

    void theAreaIsEmptyUntilAsked()
    {
        Logger::Log(QStringLiteral("written before"));
        const DebugLogView view;
        QCOMPARE(view.kind(), dalvo::Screen::Kind::Log);
        QCOMPARE(view.displayArea(), QString());
    }

    // Each entry as MemLog (false) or Log (true) writes it.
    void showLogJoinsTheEntriesWithCommas_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("asLines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty log") << QStringList {} << QList<bool> {} << QString();
        QTest::newRow("one entry") << QStringList {"connected"} << QList<bool> {false} << Stamp + "connected";
        // Log's \r\n is part of the entry and the comma comes after it, so the second entry's line
        // begins with the comma.
        QTest::newRow("lines end before the comma")
            << QStringList {"Send 1=1", "Receive 4=2"} << QList<bool> {true, true}
            << Stamp + "Send 1=1\r\n," + Stamp + "Receive 4=2\r\n";
        // A comma inside an entry is not marked in any way and looks just like one between
        // entries.
        QTest::newRow("MemLog entries run on") << QStringList {"a", "b, c", "d"} << QList<bool> {false, false, true}
                                               << Stamp + "a," + Stamp + "b, c," + Stamp + "d\r\n";
    }

    void showLogJoinsTheEntriesWithCommas()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, asLines);
        QFETCH(QString, expected);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (asLines[i])
                Logger::Log(texts[i]);
            else
                Logger::MemLog(texts[i]);
        }
        DebugLogView view;
        view.showLog();
        QCOMPARE(view.displayArea(), expected);
    }

    void eachCallShowsTheLogAsItIsThen()
    {
        DebugLogView view;
        QSignalSpy changes(&view, &DebugLogView::displayAreaChanged);
        Logger::MemLog(QStringLiteral("first"));
        view.showLog();
        Logger::MemLog(QStringLiteral("second"));
        // The second entry is in the log by now, but the area keeps its text until showLog() runs
        // again.
        QCOMPARE(view.displayArea(), Stamp + "first");
        view.showLog();
        QCOMPARE(view.displayArea(), Stamp + "first," + Stamp + "second");
        Logger::clear();
        view.showLog();
        QCOMPARE(view.displayArea(), QString());
        // One signal for each showLog(), as each of the three changed the text; logging and
        // clearing raise none.
        QCOMPARE(changes.size(), 3);
    }

    void cutLinesAreNoticed_data()
    {
        QTest::addColumn<int>("longLines");
        QTest::addColumn<QString>("notice");
        QTest::newRow("none cut") << 0 << QString();
        QTest::newRow("one cut") << 1 << "1 line was cut; it ends with its full length.";
        QTest::newRow("three cut") << 3 << "3 lines were cut; each ends with its full length.";
    }

    void cutLinesAreNoticed()
    {
        QFETCH(int, longLines);
        QFETCH(QString, notice);
        Logger::Log(QStringLiteral("short"));
        for (int i = 0; i < longLines; ++i)
            Logger::Log(QString(10000, u'x'));
        DebugLogView view;
        view.showLog();
        QCOMPARE(view.cutNotice(), notice);
        // Three cut lines and the short one are four entries of at most 4096 characters with three
        // commas between them: 16387 at most, just below the bound of 16388.
        QVERIFY(view.displayArea().size() < (longLines + 1) * Logger::MaxEntryLength + longLines + 1);
        Logger::clear();
        view.showLog();
        QCOMPARE(view.cutNotice(), QString());
    }

    void copyTextHasTheRunOnTopAndOneEntryALine_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("moreEntries");
        QTest::addColumn<QString>("expected");
        // Entry stamps carry no offset, so the UTC-03:30 in this header is what ties them to a
        // moment in time.
        const QString top = QStringLiteral("DalvoClient 1.2.3\nStarted 2026-12-23 08:30:05.250 UTC-03:30\n\n");
        // An entry's closing \r\n becomes a single \n, and an entry without a line end gets one
        // too. The \r\n inside "Rec \r\n1=1" stays as it is.
        QTest::newRow("fresh start") << true << 0
                                     << top + Stamp + "DalvoClient 1.2.3 started\n" + Stamp + "a\n" + Stamp
                + "Rec \r\n1=1\n";
        // The first line has gone with the emptied log; the header has not.
        QTest::newRow("log emptied since")
            << true << Logger::MaxEntries << top + Stamp + "a\n" + Stamp + "Rec \r\n1=1\n";
        QTest::newRow("no start logged") << false << 0
                                         << "DalvoClient\nStart not logged\n\n" + Stamp + "a\n" + Stamp
                + "Rec \r\n1=1\n";
    }

    void copyTextHasTheRunOnTopAndOneEntryALine()
    {
        QFETCH(bool, started);
        QFETCH(int, moreEntries);
        if (started)
            Logger::LogStart(QStringLiteral("1.2.3"));
        // In the emptied row the start, MaxEntries numbers and "a" make 202 entries, so "a"
        // empties the log, and it and the line after it are all that is left to copy.
        for (int i = 0; i < moreEntries; ++i)
            Logger::MemLog(QString::number(i));
        Logger::MemLog(QStringLiteral("a"));
        Logger::Log(QStringLiteral("Rec \r\n1=1"));
        const DebugLogView view;
        QTEST(view.copyText(), "expected");
        // Copying leaves the area as it was.
        QCOMPARE(view.displayArea(), QString());
    }

private:
    // 08:30:05.250 in the test's time zone.
    dalvo::test::ManualClock m_clock {
        QDateTime(QDate(2026, 12, 23), QTime(12, 0, 5, 250), Qt::UTC).toMSecsSinceEpoch()};
};

QTEST_GUILESS_MAIN(DebugLogViewTest)
#include "DebugLogViewTest.moc"
