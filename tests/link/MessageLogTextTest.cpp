#include "link/MessageLogText.h"

#include "ManualClock.h"
#include "link/ReceivedMessage.h"
#include "log/Logger.h"

#include <QTest>

using dalvo::Logger;
using dalvo::MessageLogText;
using dalvo::ReceivedMessage;

class MessageLogTextTest : public QObject
{
    Q_OBJECT
private slots:
    // Both lines of a row carry the same stamp.
    void init() { Logger::setClock(&m_clock); }
    void cleanup() { Logger::setClock(nullptr); }

    // A received message is logged as "Rec " and its log text, however long
    // and however it is read; a long one is made text only as far as its
    // entry holds, and its entry is the one its whole text gives.
    void receivedLineIsTheWholeTextsLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const qsizetype longer = 4 * Logger::MaxEntryLength;
        QTest::newRow("short") << QByteArray("4=Caf\xc3\xa9,10025");
        QTest::newRow("just short of long") << QByteArray(3 * Logger::MaxEntryLength, 'a');
        QTest::newRow("long ASCII") << "4=House,10025," + QByteArray(longer, 'Q');
        QTest::newRow("long UTF-8") << "4=Caf\xc3\xa9,10025," + QByteArray("\xe2\x82\xac").repeated(longer);
        QTest::newRow("long with letters outside the plane")
            << "4=x," + QByteArray("\xf0\x9f\x8f\xa0").repeated(longer);
        QTest::newRow("long Latin-1") << "4=Caf\xe9,10025," + QByteArray(longer, '\xe9');
        QTest::newRow("long camera answer, its value cut")
            << "1=602,200000=cam1,10010=PanPassword,10012=" + QByteArray(longer, 'Q');
    }

    void receivedLineIsTheWholeTextsLine()
    {
        QFETCH(QByteArray, bytes);
        const ReceivedMessage message(bytes);
        Logger::clear();
        Logger::Log(u"Rec ", MessageLogText::received(message.text()));
        const QStringList whole = Logger::CommLog();
        Logger::clear();
        MessageLogText::logReceived(message);
        QCOMPARE(Logger::CommLog(), whole);
    }

private:
    dalvo::test::ManualClock m_clock;
};

QTEST_GUILESS_MAIN(MessageLogTextTest)
#include "MessageLogTextTest.moc"
