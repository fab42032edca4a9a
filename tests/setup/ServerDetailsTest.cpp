/*
 * Checks a single ServerDetails entry against a temporary store: Init() fills its boxes from a
 * stored index, setText() changes them, and Save() writes them back under the entry's current
 * index. Open fields, the delete mark and the masked ID label are state of the object alone and
 * are tested without saving, apart from one check that saving leaves the mark as it is.
 * Data-driven tests repeat one check for the four fields, with readField() and storeField()
 * reaching the stored side.
 */
#include "setup/ServerDetails.h"

#include "EntryFields.h"
#include "SettingsTestSupport.h"
#include "TemporaryStore.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using dalvo::ServerDetails;

namespace {

using Field = ServerDetails::Field;

constexpr Field AllFields[] {ServerDetails::LocationName, ServerDetails::IP, ServerDetails::Port, ServerDetails::ID};

const char *tag(Field field)
{
    // The key is looked up by value and is null for a value without an enumerator, so only
    // declared fields may be passed; the row names format the result with %s.
    return QMetaEnum::fromType<Field>().valueToKey(field);
}

} // namespace

class ServerDetailsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void initTakesTheStoredValuesThatAreNotEmpty_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("expected");
        for (Field field : AllFields) {
            // The blanks at both ends must survive, so a text that Init() trimmed would fail. The
            // plain literal fits the QString column because QTestData turns it into a QString.
            QTest::addRow("%s present", tag(field))
                << field << std::optional(QStringLiteral(" Lake house ")) << " Lake house ";
            // A stored empty text and an absent one are different values in the store, yet both
            // must leave the box empty.
            QTest::addRow("%s empty", tag(field)) << field << std::optional(QString()) << QString();
            QTest::addRow("%s absent", tag(field)) << field << None << QString();
        }
    }

    void initTakesTheStoredValuesThatAreNotEmpty()
    {
        QFETCH(Field, field);
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, expected);
        TemporaryStore store;
        store->setLocationServerCount(2);
        // Entry 1 gets a different text in the same field, so that reading the wrong index shows
        // up as "of entry 1" instead of passing by chance.
        storeField(*store, 1, field, QStringLiteral("of entry 1"));
        storeField(*store, 2, field, stored);

        ServerDetails entry(*store);
        entry.Init(2);
        QCOMPARE(entry.Index(), 2);
        QCOMPARE(entry.text(field), expected);
    }

    void saveWritesEveryBoxThatIsNotEmpty_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        for (Field field : AllFields) {
            QTest::addRow("%s typed", tag(field))
                << field << "10.0.0.7:x" << std::optional(QStringLiteral("10.0.0.7:x"));
            // Blanks count as content: two spaces are saved as two spaces, while the empty row
            // below expects no stored value at all.
            QTest::addRow("%s blanks only", tag(field)) << field << "  " << std::optional(QStringLiteral("  "));
            QTest::addRow("%s empty", tag(field)) << field << QString() << None;
        }
    }

    void saveWritesEveryBoxThatIsNotEmpty()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, expected);
        TemporaryStore store;
        ServerDetails entry(*store);
        // Save() has to go by the index set here, although Init() never ran and no server count
        // was stored.
        entry.SetIndex(3);
        entry.setText(field, text);
        entry.Save();

        QCOMPARE(readField(*store, 3, field), expected);
        for (Field other : AllFields) {
            if (other != field)
                QCOMPARE(readField(*store, 3, other), None);
        }
    }

    void aFreshEntrySavesUnderIndexOne()
    {
        // Neither Init() nor SetIndex() is called, so this pins down the index a new entry starts
        // with.
        TemporaryStore store;
        ServerDetails entry(*store);
        entry.setText(ServerDetails::IP, QStringLiteral("192.168.1.20"));
        entry.Save();
        QCOMPARE(store->serverEntry(1).host, std::optional(QStringLiteral("192.168.1.20")));
    }

    void openFieldOpensOnlyThatField_data()
    {
        QTest::addColumn<Field>("field");
        for (Field field : AllFields)
            QTest::newRow(tag(field)) << field;
    }

    void openFieldOpensOnlyThatField()
    {
        QFETCH(Field, field);
        TemporaryStore store;
        ServerDetails entry(*store);
        QSignalSpy changes(&entry, &ServerDetails::openStatesChanged);
        entry.openField(field);
        for (Field other : AllFields)
            QCOMPARE(entry.isOpen(other), other == field);
        // One call gives one signal, however many of the four states it had to look at.
        QCOMPARE(changes.size(), 1);
    }

    void anUnknownFieldOpensNothing()
    {
        TemporaryStore store;
        ServerDetails entry(*store);
        // The fields run from 0 to 3, so 4 and -1 lie just outside either end and must leave every
        // field closed.
        entry.openField(Field(4));
        entry.openField(Field(-1));
        for (Field field : AllFields)
            QVERIFY(!entry.isOpen(field));
    }

    void resetClosesEveryFieldAndKeepsTheTexts()
    {
        TemporaryStore store;
        ServerDetails entry(*store);
        for (Field field : AllFields) {
            // Each field gets a text of its own, for example "Port text", so that texts swapped
            // between boxes would be noticed as well as lost ones.
            entry.setText(field, QString::fromLatin1(tag(field)) + QStringLiteral(" text"));
            entry.openField(field);
        }
        entry.Reset();
        for (Field field : AllFields) {
            QVERIFY(!entry.isOpen(field));
            QCOMPARE(entry.text(field), QString::fromLatin1(tag(field)) + QStringLiteral(" text"));
        }
    }

    void onlyAnotherToggleClearsTheDeleteMark()
    {
        TemporaryStore store;
        ServerDetails entry(*store);
        QSignalSpy changes(&entry, &ServerDetails::shouldDeleteChanged);
        QVERIFY(!entry.shouldDelete());
        entry.toggleDeleteMark();
        // None of these four calls may touch the mark. The signal count at the end confirms it: 3
        // changes for 3 toggles, with nothing emitted in between.
        entry.Reset();
        entry.SetIndex(2);
        entry.Init(2);
        entry.Save();
        QVERIFY(entry.shouldDelete());
        entry.toggleDeleteMark();
        QVERIFY(!entry.shouldDelete());
        entry.toggleDeleteMark();
        QVERIFY(entry.shouldDelete());
        QCOMPARE(changes.size(), 3);
    }

    void theIdLabelNeverShowsThePassword_data()
    {
        QTest::addColumn<QString>("password");
        // The shortest password makes the strictest search: the row fails as soon as the label
        // contains that one character anywhere.
        QTest::newRow("one character") << "7";
        QTest::newRow("word") << "secret";
        QTest::newRow("long") << QString(40, u'k');
        QTest::newRow("non-ASCII") << "Schlüssel 🔑";
    }

    void theIdLabelNeverShowsThePassword()
    {
        QFETCH(QString, password);
        TemporaryStore store;
        store->setLocationServerCount(1);
        store->setServerEntry(1, {.password = password});

        // The password reaches the box in two ways, typed in and loaded from the store, and the
        // label has to hide it in both cases while idBoxText() still returns it for editing.
        ServerDetails typed(*store);
        typed.setText(ServerDetails::ID, password);
        ServerDetails stored(*store);
        stored.Init(1);
        for (const ServerDetails *entry : {&typed, &stored}) {
            QCOMPARE(entry->idBoxText(), password);
            QVERIFY(!entry->idDisplay().contains(password));
            // The same for every password, so not even its length shows.
            QCOMPARE(entry->idDisplay(), ServerDetails::MaskedId);
        }
    }

    // Without an ID the label is empty instead of masked, so the mask also tells the user that an
    // ID is present.
    void anEmptyIdShowsNothing()
    {
        TemporaryStore store;
        ServerDetails entry(*store);
        QCOMPARE(entry.idDisplay(), QString());
    }
};

QTEST_GUILESS_MAIN(ServerDetailsTest)
#include "ServerDetailsTest.moc"
