/*
 * Tests how ServerPassword takes a password from a file or from text that was already read. A
 * _data slot fills a table, and Qt Test runs the slot of the same name once per row. A row expects
 * either a password and an empty error, or an error and an empty password. Both are compared, so a
 * refused source that still hands out a password fails the test.
 */
#include "config/ServerPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace dalvo;

class ServerPasswordTest : public QObject
{
    Q_OBJECT

private slots:
    void fromFile_data()
    {
        QTest::addColumn<QByteArray>("contents"); // "-": no file
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error"); // "%1": the path
        // Read and write for the owner alone, mode 600; the rows about other users add a single
        // bit to it. The column is an int, so the flags are cast here and turned back into
        // Permissions in fromFile.
        const int owner = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTest::newRow("first line only") << QByteArray("s3cret\nsecond line\n") << owner << "s3cret"
                                         << "";
        QTest::newRow("Windows line end") << QByteArray("s3cret\r\n") << owner << "s3cret"
                                          << "";
        QTest::newRow("no line end") << QByteArray("pass word") << owner << "pass word"
                                     << "";
        // The bytes c3 bc are one character in UTF-8, so the five bytes before the line end must
        // decode to four characters.
        QTest::newRow("UTF-8") << QByteArray("gr\xc3\xbcn\n") << owner << QString::fromUtf8("gr\xc3\xbcn") << "";
        QTest::newRow("read-only for its owner") << QByteArray("s3cret\n") << int(QFileDevice::ReadOwner) << "s3cret"
                                                 << "";
        QTest::newRow("empty first line") << QByteArray("\ns3cret\n") << owner << ""
                                          << "the password file %1 gives an empty password";
        QTest::newRow("empty file") << QByteArray() << owner << ""
                                    << "the password file %1 gives an empty password";
        // arg() replaces every %1, so the path appears both in the sentence and in the chmod
        // command.
        const QString open = QStringLiteral("the password file %1 may be read or changed by others than its owner "
                                            "(chmod 600 %1)");
        QTest::newRow("group may read") << QByteArray("s3cret\n") << int(owner | QFileDevice::ReadGroup) << "" << open;
        QTest::newRow("anyone may read") << QByteArray("s3cret\n") << int(owner | QFileDevice::ReadOther) << "" << open;
        QTest::newRow("anyone may change")
            << QByteArray("s3cret\n") << int(owner | QFileDevice::WriteOther) << "" << open;
        // No file is made for this row, so its permissions go unused.
        QTest::newRow("missing") << QByteArray("-") << owner << ""
                                 << "the password file %1 does not exist";
    }

    void fromFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, permissions);
        QFETCH(QString, password);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("password"));
        if (contents != "-") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
            // Closing flushes the contents before they are read back. The permissions come last,
            // because a row may take away the owner's right to write.
            file.close();
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(permissions)));
        }
        const ServerPassword::Reading reading = ServerPassword::fromFile(path);
        // The path is known only now, so it is filled in here. Rows without an error skip arg(),
        // which warns when there is no marker to replace.
        QCOMPARE(reading.error, error.isEmpty() ? QString() : error.arg(path));
        QCOMPARE(reading.password, password);
    }

    void folderIsNoPasswordFile()
    {
        QTemporaryDir folder;
        QCOMPARE(ServerPassword::fromFile(folder.path()).error,
                 QStringLiteral("the password file %1 is not a plain file").arg(folder.path()));
    }

    void fromText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::newRow("a line") << QByteArray("s3cret\n") << "s3cret"
                                << "";
        QTest::newRow("first of two") << QByteArray("s3cret\nmore") << "s3cret"
                                      << "";
        // Only the line end is cut: the blanks on both sides belong to the password.
        QTest::newRow("blank kept") << QByteArray(" s3cret \r\n") << " s3cret "
                                    << "";
        QTest::newRow("empty line") << QByteArray("\n") << ""
                                    << "standard input gives an empty password";
        QTest::newRow("nothing") << QByteArray() << ""
                                 << "standard input gives an empty password";
    }

    void fromText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, password);
        QFETCH(QString, error);
        // The second argument names the source in the error, where fromFile puts the path.
        const ServerPassword::Reading reading = ServerPassword::fromText(text, QStringLiteral("standard input"));
        QCOMPARE(reading.error, error);
        QCOMPARE(reading.password, password);
    }
};

QTEST_GUILESS_MAIN(ServerPasswordTest)
#include "ServerPasswordTest.moc"
