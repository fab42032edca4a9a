/*
 * Checks that a MessageView hands back its text character for character, whatever line ends,
 * blanks or markup it holds, and that its screen name is "message".
 */
#include "messages/MessageView.h"

#include <QTest>

using dalvo::MessageView;

class MessageViewTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // Both CR LF pairs and the blank before the first must survive, so trimming or converting
        // line ends would fail here.
        QTest::newRow("line breaks") << "Dalvo Client Privacy Statement \r\n second line\r\n";
        QTest::newRow("lone line feed and tab") << "one\ntwo\tthree";
        QTest::newRow("blanks around") << "  padded  ";
        QTest::newRow("markup") << "<b>not bold</b> &amp;";
    }

    void showsTheTextUnchanged()
    {
        QFETCH(QString, text);
        const MessageView view(text);
        QCOMPARE(view.message(), text);
        QCOMPARE(view.screenName(), QStringLiteral("message"));
    }
};

QTEST_GUILESS_MAIN(MessageViewTest)
#include "MessageViewTest.moc"
