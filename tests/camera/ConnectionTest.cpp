/*
 * Checks what a Connection derives from host, user and password: the camera path with both
 * credentials escaped into its query, and the fixed port 80.
 */
#include "camera/Connection.h"

#include <QTest>

using dalvo::Connection;

class ConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void defaults_data();
    void defaults();
};

void ConnectionTest::defaults_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("cgi");

    QTest::newRow("nothing configured") << ""
                                        << ""
                                        << ""
                                        << "/videostream.cgi?user=&pwd=&resolution=0&rate=11";
    // The path holds neither host nor port; the host is kept apart in httpUrl.
    QTest::newRow("configured") << "192.168.1.20"
                                << "admin"
                                << "pw"
                                << "/videostream.cgi?user=admin&pwd=pw&resolution=0&rate=11";
    // A credential cannot add or change parameters of the path.
    QTest::newRow("credentials with query characters")
        << "cam"
        << "a&rate=99"
        << "p w#?"
        << "/videostream.cgi?user=a%26rate%3D99&pwd=p%20w%23%3F&resolution=0&rate=11";
}

void ConnectionTest::defaults()
{
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, cgi);
    const Connection connection({host, user, password});
    QCOMPARE(connection.httpUrl, host);
    QCOMPARE(connection.cgi, cgi);
    QCOMPARE(connection.port, 80);
    // The credentials go into the path only; these two members stay empty even when a user is
    // given.
    QCOMPARE(connection.userName, QString());
    QCOMPARE(connection.password, QString());
    // A default Connection has the same path as one built from empty strings.
    QCOMPARE(Connection().cgi, QStringLiteral("/videostream.cgi?user=&pwd=&resolution=0&rate=11"));
}

QTEST_GUILESS_MAIN(ConnectionTest)
#include "ConnectionTest.moc"
