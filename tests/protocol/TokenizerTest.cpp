/*
 * Covers the reading side of the message format. StringTokenizer cuts text at a delimiter, Token
 * walks the pieces as strings, and Item and ItemStr split one piece into a numeric id and a text
 * value. The tests take these steps one at a time and then together: readItems() feeds the pieces
 * from Token to Item, as a reader of whole messages does. Empty pieces are kept throughout, so the
 * end of a message has to be told from an empty piece.
 */
#include "protocol/IllegalOperationError.h"
#include "protocol/Item.h"
#include "protocol/ItemStr.h"
#include "protocol/StringTokenizer.h"
#include "protocol/Token.h"

#include <QTest>

using namespace dalvo;

// Reads a message the way every reader does: items one by one with NextItem.
static QList<std::pair<int, QString>> readItems(const QString &message)
{
    Token token(message, QStringLiteral(","));
    QList<std::pair<int, QString>> items;
    // The first item is read before HasElements() is asked, so an empty message still gives one
    // item, {0, ""}. A loop testing first could not be relied on for that.
    do {
        const Item item(token.NextItem());
        items.append({item.Identification(), item.IdentificationValue()});
    } while (token.HasElements());
    return items;
}

class TokenizerTest : public QObject
{
    Q_OBJECT

private slots:
    // Empty pieces count, so n delimiters give n + 1 pieces: "a,,b" has two commas and three
    // pieces.
    void pieces_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty source is one empty piece") << ""
                                                         << "," << QStringList {""};
        QTest::newRow("no delimiter") << "1=5"
                                      << "," << QStringList {"1=5"};
        QTest::newRow("trailing delimiter") << "1=1,"
                                            << "," << QStringList {"1=1", ""};
        QTest::newRow("leading delimiter") << ",a"
                                           << "," << QStringList {"", "a"};
        QTest::newRow("two in a row") << "a,,b"
                                      << "," << QStringList {"a", "", "b"};
        // The delimiter matches only as a whole: "!@~" cuts, while the "!@" before c shares two of
        // its characters and stays in the piece.
        QTest::newRow("delimiter of several characters") << "a!@~b!@c"
                                                         << "!@~" << QStringList {"a", "b!@c"};
    }

    void pieces()
    {
        QFETCH(QString, source);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, pieces);
        StringTokenizer tokenizer(source, delimiter);
        QCOMPARE(tokenizer.tokens(), pieces);
        QCOMPARE(tokenizer.countTokens(), pieces.size());
    }

    void cursorStopsPastTheEnd()
    {
        StringTokenizer tokenizer(QStringLiteral("a,b"), QStringLiteral(","));
        // nextToken() and next() move the same cursor, so the second call goes on with "b".
        QCOMPARE(tokenizer.nextToken(), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(tokenizer.next(), std::optional<QString>(QStringLiteral("b")));
        QVERIFY(!tokenizer.hasMoreTokens());
        QCOMPARE(tokenizer.nextToken(), std::nullopt);
        QCOMPARE(tokenizer.nextElement(), std::nullopt);
        // The two reads past the end gave none and left the cursor at 2, the number of pieces.
        QCOMPARE(tokenizer.position(), 2);
        tokenizer.reset();
        QCOMPARE(tokenizer.position(), 0);
        QVERIFY(tokenizer.hasNext() && tokenizer.hasMoreElements());
    }

    void emptyPieceIsNotNone()
    {
        StringTokenizer tokenizer(QString(), QStringLiteral(","));
        // An empty piece is a value holding empty text, and the end is no value at all. A caller
        // must test the optional, not the text.
        QCOMPARE(tokenizer.nextToken(), std::optional<QString>(QString()));
        QCOMPARE(tokenizer.nextToken(), std::nullopt);
    }

    void interfacesWalkTheSamePieces()
    {
        auto iterator = StringTokenizer::createIterator(QStringLiteral("x;y"), QStringLiteral(";"));
        auto enumeration = StringTokenizer::createEnumeration(QStringLiteral("x;y"), QStringLiteral(";"));
        // Each object has a cursor of its own, so reading from one does not use up the pieces of
        // the other: both give x, then y.
        QCOMPARE(iterator->next(), enumeration->nextElement());
        QCOMPARE(iterator->next(), enumeration->nextElement());
        QVERIFY(!iterator->hasNext());
        QVERIFY(!enumeration->hasMoreElements());
    }

    void removeIsNotSupported()
    {
        StringTokenizer tokenizer(QStringLiteral("a"), QStringLiteral(","));
        try {
            tokenizer.remove();
            // Reached only if remove() returns instead of throwing.
            QFAIL("remove() returned");
        } catch (const IllegalOperationError &error) {
            QCOMPARE(QString::fromLatin1(error.what()),
                     QStringLiteral("IllegalOperationError: remove is not supported"));
        }
    }

    void tokenReading()
    {
        Token token(QStringLiteral("4=Home,10025,PERhdGE+"), QStringLiteral(","));
        // GetToken() reads by index and leaves the cursor alone: after this call NextItem() still
        // returns piece 0. An index outside the pieces, negative or too large, gives none.
        QCOMPARE(token.GetToken(1), std::optional<QString>(QStringLiteral("10025")));
        QCOMPARE(token.GetToken(5), std::nullopt);
        QCOMPARE(token.GetToken(-1), std::nullopt);
        QCOMPARE(token.NextItem(), QStringLiteral("4=Home"));
        // NextItem() and NextElement() share one cursor, so mixing them skips and repeats nothing.
        QCOMPARE(token.NextElement(), QStringLiteral("10025"));
        QVERIFY(token.HasElements());
        QCOMPARE(token.NextItem(), QStringLiteral("PERhdGE+"));
        QVERIFY(!token.HasElements());
        // Past the end NextItem() returns empty text, just as it does for an empty piece.
        // HasElements() is what tells the two apart.
        QCOMPARE(token.NextItem(), QString());
        QCOMPARE(token.GetToken(0), std::optional<QString>(QStringLiteral("4=Home")));
    }

    void item_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "200000=12" << 200000 << "12";
        // Without a delimiter the whole piece is lost: id 0 and an empty value.
        QTest::newRow("no delimiter") << "abc" << 0 << "";
        QTest::newRow("no id") << "=7" << 0 << "7";
        QTest::newRow("no value") << "7=" << 7 << "";
        // The value ends at the second =, so Base64 padding does not come through: "QUI=" is read
        // as "QUI".
        QTest::newRow("everything after a second = dropped") << "10012=QUI=" << 10012 << "QUI";
        QTest::newRow("blanks around the id") << " 12 =x" << 12 << "x";
        // One letter spoils the whole id and makes it 0; the leading 12 is not kept.
        QTest::newRow("letters in the id") << "12a=x" << 0 << "x";
        // The fraction is cut off, not rounded, which would have given 3.
        QTest::newRow("fraction in the id") << "2.7=x" << 2 << "x";
        QTest::newRow("line break before the kind") << "\n5=12" << 5 << "12";
        // The leading zero stays because the value is not turned into a number.
        QTest::newRow("values stay text") << "1=01" << 1 << "01";
        QTest::newRow("empty") << "" << 0 << "";
    }

    void item()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(QString, value);
        const Item item(text);
        QCOMPARE(item.Identification(), id);
        QCOMPARE(item.IdentificationValue(), value);
        // Holds for the rows with an empty value too: an item built from text has a value even if
        // that is "". A default-built one has none, as itemInitialisers() shows.
        QVERIFY(item.hasValue());
        const ItemStr itemStr(text);
        QCOMPARE(itemStr.Identification(), id);
        QCOMPARE(itemStr.IdentificationValue(), value);
    }

    void itemInitialisers()
    {
        Item item;
        QCOMPARE(item.Identification(), 0);
        QVERIFY(!item.hasValue());
        // init2() parses with the delimiter it is given, so ":" parts id and value here instead of
        // =.
        item.init2(QStringLiteral("3:on"), QStringLiteral(":"));
        QCOMPARE(item.Identification(), 3);
        QCOMPARE(item.IdentificationValue(), QStringLiteral("on"));
        Item copy;
        // init3() takes over the id and value already parsed from another item, with no text or
        // delimiter given again.
        copy.init3(item);
        QCOMPARE(copy.Identification(), 3);
        QCOMPARE(copy.IdentificationValue(), QStringLiteral("on"));
    }

    void walkingMessages_data()
    {
        using Items = QList<std::pair<int, QString>>;
        QTest::addColumn<QString>("message");
        QTest::addColumn<Items>("items");
        QTest::newRow("empty message is one empty item") << "" << Items {{0, ""}};
        // The comma leaves an empty piece after it, which HasElements() still reports. Readers
        // must therefore expect items with id 0.
        QTest::newRow("trailing comma adds an empty item") << "1=1," << Items {{1, "1"}, {0, ""}};
        QTest::newRow("two commas give an empty piece") << "1=1,,200000=4" << Items {{1, "1"}, {0, ""}, {200000, "4"}};
        QTest::newRow("status answer") << "1=1,200000=4,10001=255" << Items {{1, "1"}, {200000, "4"}, {10001, "255"}};
    }

    void walkingMessages()
    {
        using Items = QList<std::pair<int, QString>>;
        QFETCH(QString, message);
        // The alias is needed: the comma inside the pair type would otherwise split the macro's
        // arguments.
        QFETCH(Items, items);
        QCOMPARE(readItems(message), items);
    }
};

QTEST_GUILESS_MAIN(TokenizerTest)
#include "TokenizerTest.moc"
