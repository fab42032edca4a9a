/*
 * Checks that a ServerCommEvent puts its text into the one field that belongs to its kind and
 * leaves the other two unset. The fields are optional strings, so the tests compare them through
 * shown(), which turns both states into plain text.
 */
#include "link/ServerCommEvent.h"

#include <QTest>

using dalvo::ServerCommEvent;

namespace {

// The brackets keep an empty field apart from an unset one: "[]" against "unset".
QString shown(const std::optional<QString> &field)
{
    return field ? QStringLiteral("[%1]").arg(*field) : QStringLiteral("unset");
}

} // namespace

class ServerCommEventTest : public QObject
{
    Q_OBJECT
private slots:
    void kindTexts()
    {
        QCOMPARE(ServerCommEvent::SERVER_DATA, QStringLiteral("ServerData"));
        QCOMPARE(ServerCommEvent::SERVER_STATUS, QStringLiteral("ServerStatus"));
        QCOMPARE(ServerCommEvent::SERVER_ERROR, QStringLiteral("ServerError"));
    }

    // Each row expects "[t]" in exactly one column, so text copied into a second field fails too.
    void textGoesIntoTheFieldOfTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("data") << ServerCommEvent::SERVER_DATA << "[t]" << "unset" << "unset";
        QTest::newRow("status") << ServerCommEvent::SERVER_STATUS << "unset" << "[t]" << "unset";
        QTest::newRow("error") << ServerCommEvent::SERVER_ERROR << "unset" << "unset" << "[t]";
    }

    void textGoesIntoTheFieldOfTheKind()
    {
        QFETCH(QString, kind);
        const ServerCommEvent event(kind, QStringLiteral("t"));
        QCOMPARE(event.Kind(), kind);
        // QTEST compares with the current row's value in the named column, so these need no
        // QFETCH.
        QTEST(shown(event.ServerMessage()), "message");
        QTEST(shown(event.ServerStatus()), "status");
        QTEST(shown(event.ServerError()), "error");
    }

    void emptyTextIsSetNotUnset()
    {
        const ServerCommEvent event(ServerCommEvent::SERVER_DATA, QString());
        QCOMPARE(shown(event.ServerMessage()), QStringLiteral("[]"));
    }

    // Setting status and error must not disturb each other or the kind, and nullopt takes the
    // message back to unset although the event was built with one.
    void fieldsAreSetOnTheirOwn()
    {
        ServerCommEvent event(ServerCommEvent::SERVER_DATA, QStringLiteral("m"));
        event.SetServerStatus(QStringLiteral("s"));
        event.SetServerError(QStringLiteral("e"));
        event.SetServerMessage(std::nullopt);
        QCOMPARE(event.Kind(), ServerCommEvent::SERVER_DATA);
        QCOMPARE(shown(event.ServerMessage()), QStringLiteral("unset"));
        QCOMPARE(shown(event.ServerStatus()), QStringLiteral("[s]"));
        QCOMPARE(shown(event.ServerError()), QStringLiteral("[e]"));
    }
};

QTEST_GUILESS_MAIN(ServerCommEventTest)
#include "ServerCommEventTest.moc"
