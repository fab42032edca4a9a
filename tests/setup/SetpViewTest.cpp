/*
 * Follows a list of server entries from the store into SetpView, through edits, and back. Tests
 * fill a temporary store, open a view on it, change entries through GV(), Add() and Delete(), and
 * compare view and store; the store has to stay as it was until Save(). The function handed to a
 * view is called on saving and is left empty where a test does not look at it. Positions in GV()
 * count from 0 and stored indexes from 1, and deleting leaves gaps in the indexes until the
 * entries are renumbered. Reopening the store stands for the next program start.
 */
#include "setup/SetpView.h"

#include "EntryFields.h"
#include "RawSettings.h"
#include "SettingsTestSupport.h"
#include "TemporaryStore.h"
#include "screens/ScreenStack.h"
#include "setup/ServerDetails.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <optional>

using dalvo::LocalStorage;
using dalvo::ServerDetails;
using dalvo::SetpView;
using dalvo::test::writeRawLocationServerCount;

namespace {

using Field = ServerDetails::Field;

// The order has to match both the texts made by server() and the values of the enumeration,
// because tests use a field as a position: server("A")[ServerDetails::IP] is "A.example".
constexpr Field AllFields[] {ServerDetails::LocationName, ServerDetails::IP, ServerDetails::Port, ServerDetails::ID};

// The four texts of an entry, in the order of the fields.
using Texts = QStringList;

Texts server(const QString &name)
{
    // server("Home") gives "Home", "Home.example", "8004" and "Home-id". The port comes from the
    // length of the name, so "Home" and "Lake" share 8004 and differ only in the other three
    // texts.
    return {name, name + QStringLiteral(".example"), QString::number(8000 + name.size()), name + QStringLiteral("-id")};
}

void storeList(LocalStorage &store, const QList<Texts> &entries)
{
    store.setLocationServerCount(int(entries.size()));
    // Stored indexes start at 1, so the text list at position 0 goes to index 1. The braces below
    // fill ServerEntry in member order: location name, host, port, password.
    for (int index = 1; index <= entries.size(); ++index) {
        const Texts &entry = entries[index - 1];
        store.setServerEntry(index, {entry[0], entry[1], entry[2], entry[3]});
    }
}

Texts texts(const ServerDetails &entry)
{
    Texts result;
    for (Field field : AllFields)
        result << entry.text(field);
    return result;
}

QList<Texts> texts(const SetpView &view)
{
    QList<Texts> result;
    // The order of GV() is kept, so comparing the result with a list checks the order of the
    // entries too.
    for (const ServerDetails *entry : view.GV())
        result << texts(*entry);
    return result;
}

QList<int> indexes(const SetpView &view)
{
    QList<int> result;
    for (const ServerDetails *entry : view.GV())
        result << entry->Index();
    return result;
}

// What the store holds under index 1 to 4, or none.
QList<std::optional<QString>> storedEntries(const LocalStorage &store)
{
    // The result is flat, with four values for each index: the port of index 2 is at position (2 -
    // 1) * 4 + 2 = 6. The range is fixed and ignores the stored count, so values left behind
    // beyond the count are seen.
    QList<std::optional<QString>> result;
    for (int index = 1; index <= 4; ++index)
        for (Field field : AllFields)
            result << readField(store, index, field);
    return result;
}

bool allClosed(const SetpView &view)
{
    for (const ServerDetails *entry : view.GV())
        for (Field field : AllFields)
            if (entry->isOpen(field))
                return false;
    return true;
}

} // namespace

class SetpViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensWithTheStoredEntriesInIndexOrder_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("3") << "3";
        QTest::newRow("blanks around") << " 3 ";
        // The fraction is cut off, not rounded: "3.9" opens three entries.
        QTest::newRow("fraction") << "3.9";
    }

    void opensWithTheStoredEntriesInIndexOrder()
    {
        QFETCH(QString, count);
        TemporaryStore store;
        const QList<Texts> list {server("Home"), server("Office"), server("Cabin")};
        storeList(*store, list);
        // The raw text replaces the count that storeList() has just stored, so that forms such as
        // " 3 " and "3.9" reach the code that reads it.
        writeRawLocationServerCount(store.filePath(), count);
        // Index 4 lies beyond a count of 3, so it must not be shown even though it holds a name.
        store->setServerEntry(4, {.locationName = QStringLiteral("not counted")});
        store.reopen();

        const SetpView view(*store, [] {});
        QCOMPARE(view.kind(), dalvo::Screen::Kind::Setup);
        QCOMPARE(texts(view), list);
        QCOMPARE(indexes(view), (QList<int> {1, 2, 3}));
        QCOMPARE(view.entryObjects().size(), 3);
        QVERIFY(allClosed(view));
    }

    void opensWithOneBlankEntryWhenNoneIsStored_data()
    {
        QTest::addColumn<std::optional<QString>>("count");
        QTest::newRow("absent") << None;
        QTest::newRow("empty") << std::optional(QString());
        QTest::newRow("0") << std::optional(QStringLiteral("0"));
        QTest::newRow("negative") << std::optional(QStringLiteral("-2"));
        QTest::newRow("no number") << std::optional(QStringLiteral("three"));
    }

    void opensWithOneBlankEntryWhenNoneIsStored()
    {
        QFETCH(std::optional<QString>, count);
        TemporaryStore store;
        writeRawLocationServerCount(store.filePath(), count);
        // Index 1 does hold a name, but the count does not cover it. The blank entry shown for an
        // empty list also has index 1 and must not pick that name up.
        store->setServerEntry(1, {.locationName = QStringLiteral("not counted")});

        const SetpView view(*store, [] {});
        // Texts(4) is a list of four empty strings, one for each box.
        QCOMPARE(texts(view), QList<Texts> {Texts(4)});
        QCOMPARE(indexes(view), QList<int> {1});
    }

    void aDamagedCountOpensABoundedList()
    {
        TemporaryStore store;
        // This is the largest 32-bit signed integer, so it reads as a valid number; without the
        // limit the view would try to create an entry for each one counted.
        writeRawLocationServerCount(store.filePath(), QStringLiteral("2147483647"));
        const SetpView view(*store, [] {});
        QCOMPARE(view.GV().size(), LocalStorage::MaxLocationServers);
    }

    void deletingTheFirstOfTwoStoresTheSecondUnderIndexOne()
    {
        TemporaryStore store;
        storeList(*store, {server("Home"), server("Office")});
        SetpView view(*store, [] {});
        // Office is left with index 2 when Home goes. Save() has to write it under index 1 and
        // also clear index 2, where the old copy would otherwise stay.
        view.GV().first()->toggleDeleteMark();
        view.Delete();
        view.Save();

        QCOMPARE(store->LocationServerCount(), 1);
        QList<std::optional<QString>> expected;
        for (const QString &text : server("Office"))
            expected << text;
        // Office fills the first 4 of 16 values and the remaining 12 must be absent, which shows
        // that index 2 was emptied and not merely left out of the count.
        while (expected.size() < 16)
            expected << None;
        QCOMPARE(storedEntries(*store), expected);
    }

    void deleteRemovesEveryMarkedEntry_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("none") << QList<int> {} << QStringList {"A", "B", "C", "D"};
        QTest::newRow("last") << QList<int> {3} << QStringList {"A", "B", "C"};
        // Neighbouring marks catch a loop that skips the entry after one it has just removed.
        QTest::newRow("middle two") << QList<int> {1, 2} << QStringList {"A", "D"};
        QTest::newRow("alternate") << QList<int> {0, 2} << QStringList {"B", "D"};
        // Deleting everything leaves an empty list; the blank entry that appears when opening an
        // empty store is not added here.
        QTest::newRow("all") << QList<int> {0, 1, 2, 3} << QStringList {};
    }

    void deleteRemovesEveryMarkedEntry()
    {
        QFETCH(QList<int>, marked);
        QFETCH(QStringList, left);
        TemporaryStore store;
        storeList(*store, {server("A"), server("B"), server("C"), server("D")});
        const auto before = storedEntries(*store);
        SetpView view(*store, [] {});
        for (int position : marked)
            view.GV()[position]->toggleDeleteMark();
        // Created after the marks are set, so that it records only what Delete() emits.
        QSignalSpy changes(&view, &SetpView::entriesChanged);
        view.Delete();

        QStringList names;
        for (const ServerDetails *entry : view.GV())
            names << entry->text(ServerDetails::LocationName);
        QCOMPARE(names, left);
        QCOMPARE(view.entryObjects().size(), left.size());
        // One signal covers the whole deletion, whether one entry goes or four, and nothing is
        // emitted when no entry was marked.
        QCOMPARE(changes.size(), marked.isEmpty() ? 0 : 1);
        // Delete() changes the view alone, so the store still holds all four servers.
        QCOMPARE(storedEntries(*store), before);
    }

    void aPressOutsideRenumbersAndClosesEverything()
    {
        TemporaryStore store;
        storeList(*store, {server("A"), server("B"), server("C")});
        SetpView view(*store, [] {});
        view.GV()[1]->toggleDeleteMark();
        view.Delete();
        view.GV()[0]->openField(ServerDetails::Port);
        view.GV()[1]->openField(ServerDetails::ID);
        // With B gone, C keeps index 3 until pressOutside() closes the gap and makes it 2.
        QCOMPARE(indexes(view), (QList<int> {1, 3}));

        view.pressOutside();
        QCOMPARE(indexes(view), (QList<int> {1, 2}));
        QVERIFY(allClosed(view));
        QCOMPARE(texts(view), (QList<Texts> {server("A"), server("C")}));
    }

    void addClosesEveryFieldOfEveryEntry_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<Field>("field");
        for (int position : {0, 1})
            for (Field field : AllFields)
                QTest::addRow("entry %d %s", position + 1, QMetaEnum::fromType<Field>().valueToKey(field))
                    << position << field;
    }

    void addClosesEveryFieldOfEveryEntry()
    {
        QFETCH(int, position);
        QFETCH(Field, field);
        TemporaryStore store;
        storeList(*store, {server("A"), server("B")});
        SetpView view(*store, [] {});
        view.GV()[position]->openField(field);
        QSignalSpy changes(&view, &SetpView::entriesChanged);
        // The field opened above may belong to either entry, so Add() has to close the fields of
        // every entry and not just those of the last one. The new entry is blank and takes the
        // next index, 3.
        view.Add();

        QCOMPARE(changes.size(), 1);
        QCOMPARE(texts(view), (QList<Texts> {server("A"), server("B"), Texts(4)}));
        QCOMPARE(indexes(view), (QList<int> {1, 2, 3}));
        QVERIFY(allClosed(view));
    }

    void aBlankAddedEntryIsCountedButWritesNoKey()
    {
        TemporaryStore store;
        storeList(*store, {server("A")});
        SetpView view(*store, [] {});
        view.Add();
        view.Save();

        // The count includes the blank entry, while index 2 reads back with all four fields
        // absent, not as empty texts.
        QCOMPARE(store->LocationServerCount(), 2);
        for (Field field : AllFields)
            QCOMPARE(readField(*store, 1, field), std::optional(server("A")[field]));
        QCOMPARE(store->serverEntry(2), dalvo::ServerEntry {});
    }

    void emptyingABoxAndSavingRemovesItsKey_data()
    {
        QTest::addColumn<Field>("field");
        for (Field field : AllFields)
            QTest::newRow(QMetaEnum::fromType<Field>().valueToKey(field)) << field;
    }

    void emptyingABoxAndSavingRemovesItsKey()
    {
        QFETCH(Field, field);
        TemporaryStore store;
        storeList(*store, {server("A")});
        SetpView view(*store, [] {});
        // Saving has to remove the old value, not just pass over the empty box; if it stayed, the
        // text would be back in the box at the next opening.
        view.GV().first()->setText(field, QString());
        view.Save();

        for (Field other : AllFields) {
            const auto expected = other == field ? None : std::optional(server("A")[other]);
            QCOMPARE(readField(*store, 1, other), expected);
        }
    }

    void saveRemovesTheActiveServer_data()
    {
        QTest::addColumn<Field>("field");
        QTest::newRow("IP") << ServerDetails::IP;
        QTest::newRow("Port") << ServerDetails::Port;
        QTest::newRow("Password") << ServerDetails::ID;
        QTest::newRow("ActiveLocationServer") << ServerDetails::LocationName;
    }

    void saveRemovesTheActiveServer()
    {
        QFETCH(Field, field);
        TemporaryStore store;
        storeList(*store, {server("A")});
        // Only one field is set, to a text that the listed server does not have, so the active
        // server matches no entry and Save() has to drop it. One row for each field shows that
        // none of the four stays behind.
        dalvo::ServerEntry active;
        active.*storedField(field) = QStringLiteral("active");
        store->setActiveServer(active);
        SetpView view(*store, [] {});
        view.Save();

        QCOMPARE(store->activeServer().*storedField(field), None);
        // The listed entry must survive: only the active server is removed.
        QCOMPARE(store->serverEntry(1).host, std::optional(server("A")[1]));
    }

    // "Office" is the active server; -1 edits nothing.
    void saveKeepsTheActiveServerWhileItIsListedUnchanged_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("edited");
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept") << false << -1 << true;
        // Rows that delete Office edit nothing. The list is empty in that case, and the edit below
        // takes its first entry.
        QTest::newRow("deleted") << true << -1 << false;
        QTest::newRow("name changed") << false << int(ServerDetails::LocationName) << false;
        QTest::newRow("host changed") << false << int(ServerDetails::IP) << false;
        QTest::newRow("port changed") << false << int(ServerDetails::Port) << false;
        QTest::newRow("password changed") << false << int(ServerDetails::ID) << false;
    }

    void saveKeepsTheActiveServerWhileItIsListedUnchanged()
    {
        QFETCH(bool, deleted);
        QFETCH(int, edited);
        QFETCH(bool, kept);
        TemporaryStore store;
        storeList(*store, {server("Home"), server("Office")});
        // Read back from the store, so the active server equals entry 2 in all four fields; a
        // change to any one of them is enough to end the match.
        const dalvo::ServerEntry office = store->serverEntry(2);
        store->setActiveServer(office);
        {
            SetpView view(*store, [] {});
            // Another entry's removal moves the active one to index 1.
            view.GV().first()->toggleDeleteMark();
            if (deleted)
                view.GV().last()->toggleDeleteMark();
            view.Delete();
            // Home is already gone, so the first entry is now Office, the active server.
            if (edited >= 0)
                view.GV().first()->setText(Field(edited), QStringLiteral("edited"));
            view.Save();
        }
        // Reopening makes the comparison cover what was really stored, including the password.
        store.reopen();
        QCOMPARE(store->activeServer(), kept ? office : dalvo::ServerEntry {});
        // With both servers deleted a count of 0 is stored; otherwise Office alone remains.
        QCOMPARE(store->LocationServerCount(), deleted ? 0 : 1);
    }

    void saveRebuildsTheSelectorFromTheNewList()
    {
        TemporaryStore store;
        QList<int> countsSeen;
        // The callback reads the store at the moment it is called. Seeing 2 there proves that
        // Save() had already stored the new count, so a selector rebuilt at this point gets the
        // new list.
        SetpView view(*store, [&] { countsSeen << store->LocationServerCount(); });
        view.GV().first()->setText(ServerDetails::LocationName, QStringLiteral("A"));
        view.Add();
        // Editing and adding must not trigger the rebuild; it belongs to Save() alone.
        QVERIFY(countsSeen.isEmpty());
        view.Save();
        QCOMPARE(countsSeen, QList<int> {2});
    }

    void theSavedListOpensAtTheNextStart()
    {
        TemporaryStore store;
        storeList(*store, {server("Old")});
        store.reopen();
        const QList<Texts> list {server("Home"), server("Lake")};
        {
            SetpView view(*store, [] {});
            // The store holds one entry, so a second is needed before the loop below can fill
            // positions 0 and 1.
            view.Add();
            for (int position = 0; position < 2; ++position)
                for (Field field : AllFields)
                    view.GV()[position]->setText(field, list[position][field]);
            view.Save();
        }
        store.reopen();
        const SetpView reopened(*store, [] {});
        QCOMPARE(texts(reopened), list);
    }

    // The settings file is gone, as after a reinstall, but the credential
    // store still holds the old entry's password.
    void anEntrySavedWithoutIdDropsAnOldPassword()
    {
        TemporaryStore store;
        storeList(*store, {server("Old")});
        store.reopen();
        // The server count is lost with the file, so the view below opens with one blank entry
        // under index 1, the index that the old password belongs to.
        QFile::remove(store.filePath());
        store.reopen();
        {
            SetpView view(*store, [] {});
            view.GV().first()->setText(ServerDetails::LocationName, QStringLiteral("New"));
            // The ID box is empty, and saving it has to clear the password under index 1.
            // Otherwise the server "New" would come back with the password of "Old".
            view.Save();
        }
        store.reopen();
        QCOMPARE(store->serverEntry(1).locationName, QStringLiteral("New"));
        QCOMPARE(store->serverEntry(1).password, std::nullopt);
    }

    void leavingWithoutSavingLeavesTheStoreUntouched_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("edited") << "edited";
        QTest::newRow("added") << "added";
        QTest::newRow("deleted") << "deleted";
    }

    void leavingWithoutSavingLeavesTheStoreUntouched()
    {
        QFETCH(QString, change);
        TemporaryStore store;
        storeList(*store, {server("A"), server("B")});
        // Only the host is set, so this matches no listed entry as a whole. A Save() on leaving
        // would therefore remove it, and the check at the end would notice.
        store->setActiveServer({.host = QStringLiteral("A.example")});
        const auto before = storedEntries(*store);
        const QByteArray fileBefore = fileBytes(store.filePath());
        bool rebuilt = false;
        {
            dalvo::ScreenStack stack;
            auto screen = std::make_unique<SetpView>(*store, [&] { rebuilt = true; });
            // Taken before the move below, which leaves the unique_ptr empty; the stack owns the
            // view from then on.
            SetpView &view = *screen;
            stack.open(std::move(screen));
            if (change == QLatin1String("edited"))
                view.GV().first()->setText(ServerDetails::ID, QStringLiteral("changed"));
            else if (change == QLatin1String("added"))
                view.Add();
            else {
                view.GV().first()->toggleDeleteMark();
                view.Delete();
            }
            // A QPointer becomes null when its object is destroyed, so it can be tested after the
            // view is gone, unlike the reference.
            const QPointer<SetpView> watched = &view;
            stack.close();
            stack.release(watched);
            // The macro keeps processing events while it waits, so a view whose deletion is
            // deferred to the event loop passes too. The store is compared only after the view's
            // destructor has run.
            QTRY_VERIFY(!watched);
        }
        QVERIFY(!rebuilt);
        QCOMPARE(storedEntries(*store), before);
        QCOMPARE(store->activeServer().host, QStringLiteral("A.example"));
        // The raw bytes also cover what the comparisons above leave out, such as a changed server
        // count.
        QCOMPARE(fileBytes(store.filePath()), fileBefore);
    }

    void thePrivacyStatementHasThreeLines()
    {
        TemporaryStore store;
        const SetpView view(*store, [] {});
        // The comparison is exact: the blank at the end of the first line, those at the start of
        // the other two and the CR LF separators are all part of the expected text.
        QCOMPARE(view.privacyStatement().split(QStringLiteral("\r\n")),
                 (QStringList {"Dalvo Client Privacy Statement ",
                               " This application does not collect or share any personal information.",
                               " The IP address and Layout ID are only stored locally in order to connect to your "
                               "Dalvoa Control System."}));
    }
};

QTEST_GUILESS_MAIN(SetpViewTest)
#include "SetpViewTest.moc"
