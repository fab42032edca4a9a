/*
 * Pushes byte streams through a MessageFramer and compares the messages that come out, where "^"
 * ends a message. The framers here are built with a limit of 8, and the number of over-long
 * messages is read back from the shared Logger, which therefore has to be cleared before each
 * count.
 */
#include "link/MessageFramer.h"

#include "log/Logger.h"

#include <QTest>

using dalvo::Logger;
using dalvo::MessageFramer;

namespace {

// Ends on an unset optional, not on empty text, so an empty message is collected like any other.
QStringList drain(MessageFramer &framer)
{
    QStringList messages;
    while (const std::optional<dalvo::ReceivedMessage> message = framer.next())
        messages << message->text();
    return messages;
}

qsizetype droppedLines()
{
    return Logger::CommLog().filter(QStringLiteral("<Error> Incoming message longer than")).size();
}

} // namespace

class MessageFramerTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Logger::clear(); }

    void sameMessagesWhereverTheStreamIsCut_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("dropped");
        QTest::newRow("UTF-8 and Latin-1")
            << QByteArray("Caf\xc3\xa9\xe2\x82\xac^Caf\xe9^") << QStringList {"Café€", "Café"} << 0;
        QTest::newRow("empty messages") << QByteArray("^^a^") << QStringList {"", "", "a"} << 0;
        // The 8 letters of "abcdefgh" pass and the 9 of "abcdefghi" do not. The message after the
        // dropped one must still arrive.
        QTest::newRow("at the limit and over it")
            << QByteArray("abcdefgh^abcdefghi^ok^") << QStringList {"abcdefgh", "ok"} << 1;
        QTest::newRow("unfinished message kept") << QByteArray("a^bc") << QStringList {"a"} << 0;
    }

    void sameMessagesWhereverTheStreamIsCut()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, messages);
        QFETCH(int, dropped);
        // At once, cut in two at every position, and byte by byte.
        QList<QList<QByteArray>> feeds {{stream}};
        // For the 4 bytes of "a^bc" this gives three two-part feeds, five feeds in total with the
        // whole and bytewise ones. Some cuts fall inside a multi-byte character or an over-long
        // message, which must still be logged just once.
        for (qsizetype at = 1; at < stream.size(); ++at)
            feeds << QList<QByteArray> {stream.first(at), stream.sliced(at)};
        QList<QByteArray> bytes;
        for (const char byte : stream)
            bytes << QByteArray(1, byte);
        feeds << bytes;

        for (const QList<QByteArray> &feed : feeds) {
            Logger::clear();
            MessageFramer framer(8);
            QStringList received;
            for (const QByteArray &chunk : feed) {
                framer.append(chunk);
                received << drain(framer);
            }
            QCOMPARE(received, messages);
            QCOMPARE(droppedLines(), qsizetype(dropped));
        }
    }

    // Nothing is drained between the two appends, so "b" has to join with "c" behind the waiting
    // "a".
    void messagesNotTakenStayAheadOfNewBytes()
    {
        MessageFramer framer(8);
        framer.append("a^b");
        framer.append("c^d^");
        QCOMPARE(drain(framer), QStringList({"a", "bc", "d"}));
    }

    // Ten bytes without an end mark already exceed the limit. Without clear(), "ok" would be taken
    // as the tail of that message and lost with it.
    void clearForgetsAnUnfinishedMessage()
    {
        MessageFramer framer(8);
        framer.append("abcdefghij");
        QCOMPARE(drain(framer), QStringList());
        framer.clear();
        framer.append("ok^");
        QCOMPARE(drain(framer), QStringList {"ok"});
        QCOMPARE(droppedLines(), qsizetype(1));
    }
};

QTEST_GUILESS_MAIN(MessageFramerTest)
#include "MessageFramerTest.moc"
