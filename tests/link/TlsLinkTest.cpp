/*
 * Checks that a link with TLS switched on talks only to a server whose certificate it can verify,
 * and that no message leaves before that. At the start the openssl program makes two self-signed
 * certificates: one that TlsServer shows and one that it does not. Each test gives the link a
 * certificate file through LinkSettings, connects, and compares the notifications with what the
 * server received after decryption. The folder, certificate and key are shared by the tests, so
 * nothing runs if making them fails.
 */
#include "LoopbackServer.h"
#include "link/TcpCommunicationClient.h"
#include "log/Logger.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using dalvo::LinkSettings;
using dalvo::Logger;
using dalvo::ServerCommEvent;
using dalvo::TcpCommunicationClient;

namespace {

// A TLS terminator on 127.0.0.1 for one client, with a certificate made for
// the test run.
class TlsServer final : public QTcpServer
{
public:
    // Listens at once on a port chosen by the system, so serverPort() is valid as soon as the
    // object exists.
    TlsServer(const QSslCertificate &certificate, const QSslKey &key)
        : m_certificate(certificate)
        , m_key(key)
    {
        if (!listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen: %s", qPrintable(errorString()));
    }

    QSslSocket *client() const { return m_client; }
    // True only after the handshake has finished; a client that has merely connected over TCP does
    // not count.
    bool encrypted() const { return m_client && m_client->isEncrypted(); }
    const QByteArray &received() const { return m_received; }

protected:
    // Replaces QTcpServer's own handling, which would wrap the descriptor in a plain QTcpSocket.
    // The certificate and key have to be set before startServerEncryption, since the handshake
    // presents them.
    void incomingConnection(qintptr descriptor) override
    {
        m_client = new QSslSocket(this);
        m_client->setSocketDescriptor(descriptor);
        m_client->setLocalCertificate(m_certificate);
        m_client->setPrivateKey(m_key);
        // Delivers decrypted bytes only, so m_received stays empty when the handshake fails, even
        // though handshake bytes did arrive.
        connect(m_client, &QSslSocket::readyRead, this, [this] { m_received += m_client->readAll(); });
        m_client->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QPointer<QSslSocket> m_client;
    QByteArray m_received;
};

// Every notification of a link as "Kind: text", each with the log's last
// entry when it was raised.
struct Notifications
{
    // The link is sender and context at once, because this struct is not a QObject. The
    // connections therefore last as long as the link.
    explicit Notifications(TcpCommunicationClient &link)
    {
        const auto record = [this](const ServerCommEvent &event) {
            const std::optional<QString> &text = event.Kind() == ServerCommEvent::SERVER_DATA ? event.ServerMessage()
                : event.Kind() == ServerCommEvent::SERVER_STATUS                              ? event.ServerStatus()
                                                                                              : event.ServerError();
            events << event.Kind() + QStringLiteral(": ") + text.value_or(QString());
            // On an empty log the index is -1, for which value() returns an empty string where
            // last() would not be allowed.
            const QString last = Logger::CommLog().value(Logger::CommLog().size() - 1);
            loggedWhenRaised << last.mid(last.indexOf(QStringLiteral(" - ")) + 3);
        };
        QObject::connect(&link, &TcpCommunicationClient::serverData, &link, record);
        QObject::connect(&link, &TcpCommunicationClient::serverStatus, &link, record);
        QObject::connect(&link, &TcpCommunicationClient::serverError, &link, record);
    }

    // Both lists grow together: entry i of loggedWhenRaised is the log's last text at the moment
    // event i was raised.
    QStringList events;
    QStringList loggedWhenRaised;
};

} // namespace

class TlsLinkTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests, and a failure here makes Qt Test skip them all.
    void initTestCase()
    {
        QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend");
        QVERIFY(m_folder.isValid());
        // Throw-away certificates: one the server shows, one it does not.
        for (const QString &name : {QStringLiteral("server"), QStringLiteral("stranger")}) {
            QProcess openssl;
            // openssl writes its complaints to standard error; merged, they appear in the failure
            // message below.
            openssl.setProcessChannelMode(QProcess::MergedChannels);
            // -nodes leaves the key without a passphrase, so QSslKey can read it directly. The
            // subjectAltName matches the address the tests connect to, so the name check passes
            // and trust alone decides. Both certificates carry the same names and differ in their
            // keys.
            openssl.start(
                QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                 m_folder.filePath(name + QStringLiteral(".key")), QStringLiteral("-out"),
                 m_folder.filePath(name + QStringLiteral(".pem"))});
            // Also false when the program could not be started at all, for instance because it is
            // not installed.
            QVERIFY2(openssl.waitForFinished(60000), "openssl is needed to make the test's certificates");
            QVERIFY2(openssl.exitCode() == 0, openssl.readAll().constData());
        }
        QFile key(m_folder.filePath(QStringLiteral("server.key")));
        QVERIFY(key.open(QIODevice::ReadOnly));
        // The algorithm has to match the "ec" key made above; otherwise the key comes out null.
        m_key = QSslKey(&key, QSsl::Ec);
        QVERIFY(!m_key.isNull());
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(m_folder.filePath("server.pem"));
        QCOMPARE(certificates.size(), 1);
        m_certificate = certificates.first();
    }

    void init() { Logger::clear(); }

    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void trustedServerCarriesMessagesEncrypted()
    {
        TlsServer server(m_certificate, m_key);
        TcpCommunicationClient link(LinkSettings {true, m_folder.filePath(QStringLiteral("server.pem"))});
        Notifications heard(link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort());
        // The events are trying and connected. With TLS, connected stands for a finished handshake
        // and not just an open TCP connection.
        QTRY_COMPARE(heard.events.size(), 2);
        QCOMPARE(heard.events.last(), QStringLiteral("ServerStatus: connected"));
        QVERIFY(server.encrypted());

        // Framing and decoding are the same as without TLS: the "^" is removed and C3 A9 becomes
        // é.
        server.client()->write("4=Caf\xc3\xa9^");
        QTRY_COMPARE(heard.events.size(), 3);
        QCOMPARE(heard.events.last(), QStringLiteral("ServerData: 4=Café"));
        QVERIFY(link.SendToServer(QStringLiteral("1=102,10062=QUJDRA==^")));
        QTRY_COMPARE(server.received(), QByteArray("!@~1=102,10062=QUJDRA==^"));
    }

    // In each row the server shows the same self-signed certificate, and only what the link is
    // told to trust changes.
    void untrustedServerIsRefused_data()
    {
        QTest::addColumn<QString>("certificateFile");
        QTest::addColumn<QString>("reason");
        const QString selfSigned
            = QStringLiteral("Server certificate refused: The certificate is self-signed, and untrusted");
        const QString missing = m_folder.filePath(QStringLiteral("missing.pem"));
        QTest::newRow("system store, self-signed server") << QString() << selfSigned;
        // The stranger's certificate has the same subject and address as the server's, so a
        // comparison by name would wrongly accept it.
        QTest::newRow("another certificate pinned") << m_folder.filePath(QStringLiteral("stranger.pem")) << selfSigned;
        // A file that cannot be read must end in a refusal and not in a fallback to other
        // certificates.
        QTest::newRow("pinned file unreadable")
            << missing << QStringLiteral("No certificate could be read from ") + missing;
    }

    void untrustedServerIsRefused()
    {
        QFETCH(QString, certificateFile);
        QFETCH(QString, reason);
        TlsServer server(m_certificate, m_key);
        TcpCommunicationClient link(LinkSettings {true, certificateFile});
        Notifications heard(link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.serverPort());

        const QString trying
            = QStringLiteral("ServerStatus: Trying to connect to 127.0.0.1:%1\n").arg(server.serverPort());
        // Three events are due: the attempt, the error with a fixed text, and a status with the
        // reason. The last is compared by its beginning only, so more text may follow the reason.
        QTRY_COMPARE(heard.events.size(), 3);
        QVERIFY2(heard.events.at(2).startsWith(QStringLiteral("ServerStatus: ") + reason),
                 qPrintable(heard.events.at(2)));
        QCOMPARE(heard.events.mid(0, 2),
                 QStringList({trying, QStringLiteral("ServerError: Server certificate refused")}));
        // The reason is in the log before the refusal is told.
        QCOMPARE(heard.loggedWhenRaised.at(1), reason);
        QVERIFY(!server.encrypted());
        // A refused link counts as having no connection to send on, so the log-on message must
        // fail, and the server must have decrypted nothing.
        QVERIFY(!link.SendToServer(QStringLiteral("1=102,10062=QUJDRA==^")));
        QCOMPARE(server.received(), QByteArray());
    }

    void nothingGoesOutBeforeTheServerIsVerified()
    {
        // A server that takes the connection and never answers the handshake.
        dalvo::test::LoopbackServer server;
        TcpCommunicationClient link(LinkSettings {true, m_folder.filePath(QStringLiteral("server.pem"))});
        Notifications heard(link);
        link.connectToServer(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(server.waitForClient());
        // The first bytes at the server are the start of the handshake. From here on TCP is
        // connected but nothing is verified, which is the state this test needs.
        QTRY_VERIFY(!server.received().isEmpty());

        // An open TCP connection is not enough: until the handshake is done, a send fails with the
        // same text as during connecting.
        QVERIFY(!link.SendToServer(QStringLiteral("1=102,10062=QUJDRA==^")));
        const QString last = Logger::CommLog().last();
        QCOMPARE(last.mid(last.indexOf(QStringLiteral(" - ")) + 3),
                 QStringLiteral(" SendToServer error not connected\r\n"));
        QCoreApplication::processEvents();
        // The turn of the event loop above would have sent bytes queued by mistake. The server is
        // a plain one that sees the raw stream, so an unencrypted message would be found here.
        QVERIFY(!server.received().contains("QUJDRA"));
        QCOMPARE(heard.events.size(), 1);
    }

private:
    // Removes the folder, and with it the private keys, when the test object is destroyed.
    QTemporaryDir m_folder;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

QTEST_GUILESS_MAIN(TlsLinkTest)
#include "TlsLinkTest.moc"
