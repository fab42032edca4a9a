/*
 * Checks how a location name is spread over four lines and in which order those lines are read
 * from the top. Each row gives a name and the lines as they stood before; the formatter changes
 * them in place, and the reading order is then taken from the result. The two steps belong
 * together, because some layouts fill the lines from the bottom up.
 */
#include "controls/LocationNameLines.h"

#include <QTest>

using namespace dalvo;

class LocationNameLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void formatLocationName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("before"); // Line1 to Line4
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("read"); // top down
        // Four null strings. QString treats null and empty as equal, so a line the formatter
        // leaves alone still matches "" in the expected list.
        const QStringList empty(4);
        QTest::newRow("15 characters stand whole")
            << "Garage Entrance" << empty << QStringList {"Garage Entrance", "", "", ""}
            << QStringList {"Garage Entrance"};
        QTest::newRow("short name with a space")
            << "Living Room" << empty << QStringList {"Living Room", "", "", ""} << QStringList {"Living Room"};
        QTest::newRow("one long word") << "Supercalifragilistic" << empty
                                       << QStringList {"Supercalifragilistic", "", "", ""}
                                       << QStringList {"Supercalifragilistic"};
        // One character over the 15 that stand whole, so the name breaks at its space. A longer
        // name without a space stays on one line.
        QTest::newRow("two words of 16 characters")
            << "Basement Hallway" << empty << QStringList {"Basement", "Hallway", "", ""}
            << QStringList {"Basement", "Hallway"};
        QTest::newRow("three words, first two fit together")
            << "Second Floor Lights" << empty << QStringList {"Second Floor", "Lights", "", ""}
            << QStringList {"Second Floor", "Lights"};
        // "Upstairs Bath" has 13 characters and shares a line; "Upstairs Guest" in the next row
        // has 14 and does not. The words then go one to a line, the first of them on Line3.
        QTest::newRow("three words, first two just fit")
            << "Upstairs Bath Vanity" << empty << QStringList {"Upstairs Bath", "Vanity", "", ""}
            << QStringList {"Upstairs Bath", "Vanity"};
        QTest::newRow("three words, first two too wide")
            << "Upstairs Guest Bedroom" << empty << QStringList {"Bedroom", "Guest", "Upstairs", ""}
            << QStringList {"Upstairs", "Guest", "Bedroom"};
        QTest::newRow("four words in two pairs")
            << "Vacation Lake Cabin North" << empty << QStringList {"", "Cabin North", "Vacation Lake", ""}
            << QStringList {"Vacation Lake", "Cabin North"};
        QTest::newRow("four words, second pair too wide")
            << "Main Hall Entertainment Center" << empty << QStringList {"Center", "Entertainment", "Main Hall", ""}
            << QStringList {"Main Hall", "Entertainment", "Center"};
        QTest::newRow("four words, first pair too wide, fifth dropped")
            << "Northwestern Corner Guest Suite Annex" << empty
            << QStringList {"Suite", "Guest", "Corner", "Northwestern"}
            << QStringList {"Northwestern", "Corner", "Guest", "Suite"};
        // Splitting at each space gives "Living", "room", "", "and", "Family", "room". The second
        // pair is the empty word and "and", hence the leading space; the last two words are
        // dropped.
        QTest::newRow("two spaces make an empty word")
            << "Living room  and Family room" << empty << QStringList {"", " and", "Living room", ""}
            << QStringList {"Living room", " and"};
        QTest::newRow("lines not named keep their text")
            << "Second Floor Lights" << QStringList {"a", "b", "c", "d"}
            << QStringList {"Second Floor", "Lights", "c", "d"} << QStringList {"d", "c", "Lights", "Second Floor"};
    }

    void formatLocationName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, read);
        LocationNameLines::Lines lines {before.at(0), before.at(1), before.at(2), before.at(3)};
        LocationNameLines::FormatLocationName(name, lines);
        QCOMPARE(QStringList(lines.begin(), lines.end()), after);
        // With Line3 and Line4 empty the rows read Line1, then Line2. In the other rows reading
        // goes from Line4 to Line1 and skips empty lines.
        QCOMPARE(LocationNameLines::readingOrder(lines), read);
    }
};

QTEST_GUILESS_MAIN(LocationNameLinesTest)
#include "LocationNameLinesTest.moc"
