/*
 * Checks that LocalStamp writes the same text as QDateTime for the same instant and time zone. The
 * data rows pair a zone with instants around its changes of offset and far away from the present.
 * Each row feeds one LocalStamp the instants in three orders, so anything it carried over wrongly
 * from one instant to the next would show.
 */
#include "log/LocalStamp.h"

#include <QDateTime>
#include <QTest>

#include <algorithm>

using dalvo::LocalStamp;

namespace {

// The milliseconds count on from the full minute: 23:59 with 59999 is 23:59:59.999. They must not
// run past midnight, where QTime wraps without moving the date.
qint64 utc(int year, int month, int day, int hour, int minute, int msecs = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute).addMSecs(msecs), Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

class LocalStampTest : public QObject
{
    Q_OBJECT

private slots:
    // The stamp of every instant is what a full zone lookup writes, whichever
    // instant came before it.
    void matchesAFullLookup_data()
    {
        QTest::addColumn<QTimeZone>("zone");
        QTest::addColumn<QList<qint64>>("instants");
        // Each zone's changes of offset in 2026, a millisecond either side.
        const auto around = [](std::initializer_list<qint64> changes) {
            // Some of these years do not fit four plain digits. In Berlin, an hour ahead of UTC in
            // winter, the last evening of 9999 already falls in the year 10000.
            QList<qint64> instants {utc(1969, 12, 31, 23, 59, 59999),
                                    0,
                                    utc(1900, 1, 1, 0, 0),
                                    utc(2100, 6, 1, 12, 0),
                                    utc(9999, 12, 31, 23, 0),
                                    utc(10000, 1, 2, 0, 0),
                                    utc(-5, 3, 1, 0, 0)};
            // At Berlin's October change the local time goes from 02:59:59.999 back to
            // 02:00:00.000 between the first two instants added here.
            for (const qint64 change : changes)
                instants << change - 1 << change << change + 1 << change + 3600000;
            return instants;
        };
        QTest::newRow("Berlin") << QTimeZone("Europe/Berlin")
                                << around({utc(2026, 3, 29, 1, 0), utc(2026, 10, 25, 1, 0)});
        QTest::newRow("Lord Howe, half an hour")
            << QTimeZone("Australia/Lord_Howe") << around({utc(2026, 4, 4, 15, 0), utc(2026, 10, 3, 15, 30)});
        QTest::newRow("New York") << QTimeZone("America/New_York")
                                  << around({utc(2026, 3, 8, 7, 0), utc(2026, 11, 1, 6, 0)});
        QTest::newRow("Kolkata, no changes") << QTimeZone("Asia/Kolkata") << around({utc(2026, 3, 29, 1, 0)});
        QTest::newRow("UTC") << QTimeZone::utc() << around({utc(2026, 3, 29, 1, 0)});
        QTest::newRow("a fixed offset") << QTimeZone(-12600) << around({utc(2026, 3, 29, 1, 0)});
    }

    void matchesAFullLookup()
    {
        QFETCH(QTimeZone, zone);
        QFETCH(QList<qint64>, instants);
        // A zone the system has no data for has to fail here, before two meaningless texts are
        // compared.
        QVERIFY(zone.isValid());
        // One object serves all three orders, so the jump from the end of one to the start of the
        // next is tried too.
        LocalStamp stamp(zone);
        QList<qint64> sorted = instants;
        std::sort(sorted.begin(), sorted.end());
        QList<qint64> backwards = sorted;
        std::reverse(backwards.begin(), backwards.end());
        for (const QList<qint64> &order : {instants, sorted, backwards}) {
            for (const qint64 instant : order) {
                const QString expected
                    = QDateTime::fromMSecsSinceEpoch(instant, zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
                QCOMPARE(stamp.format(instant), expected);
            }
        }
    }
};

QTEST_GUILESS_MAIN(LocalStampTest)
#include "LocalStampTest.moc"
