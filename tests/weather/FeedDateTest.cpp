/*
 * Checks how the feed's dates, such as "Wed, 21 Dec 2026 9:52 pm PST", become a normalised text
 * and an instant. Rows come from the _data functions, and Qt Test runs the function of the same
 * name once per row. The text is put together even from words that make no date; only the instant
 * tells whether the date is real. Too few words is the one case here that throws.
 */
#include "weather/FeedDate.h"

#include "weather/WeatherError.h"

#include <QLocale>
#include <QTest>

using namespace dalvo;

class FeedDateTest : public QObject
{
    Q_OBJECT

private slots:
    // Names must read as English whatever the system's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void parseDate_data()
    {
        QTest::addColumn<QString>("feedDate");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("utc"); // ISO form of the instant; empty: invalid

        // 9 pm becomes 21, and an offset of -0800 means adding 8 hours to reach UTC: 21:52 turns
        // into 05:52 on the next day.
        QTest::newRow("evening") << "Wed, 21 Dec 2026 9:52 pm PST"
                                 << "Wed Dec 21 21:52:00 UTC-0800 2026"
                                 << "2026-12-22T05:52:00Z";
        // The hour 12 is the exception in both halves: am turns it into 0, and pm in the next row
        // leaves it at 12.
        QTest::newRow("12:00 am is midnight") << "Thu, 22 Dec 2026 12:00 am EST"
                                              << "Thu Dec 22 00:00:00 UTC-0500 2026"
                                              << "2026-12-22T05:00:00Z";
        QTest::newRow("12:30 pm is noon") << "Thu, 22 Dec 2026 12:30 pm CET"
                                          << "Thu Dec 22 12:30:00 UTC+0100 2026"
                                          << "2026-12-22T11:30:00Z";
        // Half-hour offsets count in full: 13:05 plus 3:30 is 16:35, and in the next row 09:52
        // less 6:30 is 03:22.
        QTest::newRow("1:05 pm") << "Thu, 22 Dec 2026 1:05 pm NT"
                                 << "Thu Dec 22 13:05:00 UTC-0330 2026"
                                 << "2026-12-22T16:35:00Z";
        QTest::newRow("9:52 am gets a leading zero") << "Thu, 22 Dec 2026 9:52 am MMT"
                                                     << "Thu Dec 22 09:52:00 UTC+0630 2026"
                                                     << "2026-12-22T03:22:00Z";
        // An unknown zone gets +0000 and no error, so 15:15 stays 15:15 in UTC.
        QTest::newRow("a zone not in the table is UTC") << "Mon, 4 Jul 2026 3:15 pm EDT"
                                                        << "Mon Jul 4 15:15:00 UTC+0000 2026"
                                                        << "2026-07-04T15:15:00Z";
        QTest::newRow("seconds after a second colon are dropped") << "Mon, 4 Jul 2026 3:15:59 pm WET"
                                                                  << "Mon Jul 4 15:15:00 UTC+0000 2026"
                                                                  << "2026-07-04T15:15:00Z";
        // The fewest words that pass. Without am or pm the hour is taken as it stands, and without
        // a zone the offset is +0000.
        QTest::newRow("five words: no half, no zone") << "Mon, 4 Jul 2026 15:15"
                                                      << "Mon Jul 4 15:15:00 UTC+0000 2026"
                                                      << "2026-07-04T15:15:00Z";
        // From here on the text is still built, with the month, day or time unchecked, but the
        // instant is invalid.
        QTest::newRow("a month that is no English abbreviation") << "Mon, 4 Juli 2026 3:15 pm WET"
                                                                 << "Mon Juli 4 15:15:00 UTC+0000 2026"
                                                                 << "";
        QTest::newRow("a day the month has not") << "Mon, 31 Feb 2026 3:15 pm WET"
                                                 << "Mon Feb 31 15:15:00 UTC+0000 2026"
                                                 << "";
        QTest::newRow("a time that is no number") << "Mon, 4 Jul 2026 noon pm WET"
                                                  << "Mon Jul 4 NaN::00 UTC+0000 2026"
                                                  << "";
    }

    void parseDate()
    {
        QFETCH(QString, feedDate);
        QFETCH(QString, normalised);
        QFETCH(QString, utc);
        QCOMPARE(FeedDate::parseDate(feedDate), normalised);
        const QDateTime instant = FeedDate::instant(feedDate);
        // An empty utc column stands for an invalid instant, so validity is compared first and the
        // text only where there is one.
        QCOMPARE(instant.isValid(), !utc.isEmpty());
        if (instant.isValid())
            QCOMPARE(instant.toUTC().toString(Qt::ISODate), utc);
    }

    void fewerThanFiveWordsFail_data()
    {
        QTest::addColumn<QString>("feedDate");
        QTest::newRow("empty") << "";
        QTest::newRow("four words") << "Wed, 21 Dec 2026";
        // Split at each blank, this gives three words: "Wed,", an empty one and "21".
        QTest::newRow("double spaces are words too, but not enough") << "Wed,  21";
    }

    void fewerThanFiveWordsFail()
    {
        QFETCH(QString, feedDate);
        QVERIFY_THROWS_EXCEPTION(WeatherError, FeedDate::parseDate(feedDate));
    }

    void timeCodeToUTC_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("offset");
        // The ends of the table, half hours both ways, and zones it lacks.
        const char *table[][2] = {
            {"WET", "UTC+0000"},  {"IRT", "UTC+0330"}, {"ACST", "UTC+0930"}, {"NZST", "UTC+1200"}, {"NT", "UTC-0330"},
            {"IDLW", "UTC-1200"}, {"EDT", "UTC+0000"}, {"pst", "UTC+0000"},  {"", "UTC+0000"},
        };
        // The empty zone has no text to name its row, so the row is called "none". The "pst" row
        // shows that case matters, as PST gives -0800 in the dates above.
        for (const auto &[zone, offset] : table)
            QTest::newRow(*zone ? zone : "none") << zone << offset;
    }

    void timeCodeToUTC()
    {
        QFETCH(QString, zone);
        QFETCH(QString, offset);
        QCOMPARE(FeedDate::timeCodeToUTC(zone), offset);
    }
};

QTEST_GUILESS_MAIN(FeedDateTest)
#include "FeedDateTest.moc"
