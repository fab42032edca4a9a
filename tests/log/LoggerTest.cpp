#include "log/Logger.h"

#include "ManualClock.h"
#include "ThrowawayHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using dalvo::Logger;

class LoggerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The log file test empties debug.txt: never the person's own.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY2(dalvo::test::isThrowaway(documents),
                 qPrintable(documents + QStringLiteral(" is no throw-away folder: run this test through ctest")));
    }

    void init() { Logger::clear(); }

    void entryIsStampedWithTheClock()
    {
        dalvo::test::ManualClock clock(QDateTime(QDate(2026, 12, 23), QTime(8, 30, 5, 250)).toMSecsSinceEpoch());
        Logger::setClock(&clock);
        Logger::MemLog(QStringLiteral("connected"));
        Logger::Log(QStringLiteral("Send 1=1"));
        Logger::setClock(nullptr);

        QCOMPARE(Logger::CommLog(),
                 (QStringList {"2026-12-23 08:30:05.250 - connected", "2026-12-23 08:30:05.250 - Send 1=1\r\n"}));
    }

    void neverHoldsMoreThan201Entries()
    {
        for (int i = 1; i <= 201; ++i)
            Logger::MemLog(QString::number(i));
        QCOMPARE(Logger::CommLog().size(), 201);
        QVERIFY(Logger::CommLog().last().endsWith(QStringLiteral(" - 201")));

        // The 202nd entry empties the list first: old entries go all at once.
        Logger::MemLog(QStringLiteral("202"));
        QCOMPARE(Logger::CommLog().size(), 1);
        QVERIFY(Logger::CommLog().first().endsWith(QStringLiteral(" - 202")));
    }

    void logFileIsOpenedForAppendingButNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("before"); // none: no file yet
        QTest::newRow("no file yet") << QByteArray();
        QTest::newRow("a file from an earlier run") << QByteArray("earlier run\r\n");
    }

    void logFileIsOpenedForAppendingButNeverWritten()
    {
        QFETCH(QByteArray, before);
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QStringLiteral("debug.txt"));
        QFile::remove(path);
        if (!before.isNull()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write(before);
        }
        Logger::InitLogFile();
        Logger::Log(QStringLiteral("after opening"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before.isNull() ? QByteArray("") : before);
        QCOMPARE(Logger::CommLog().size(), 1);
    }
};

QTEST_GUILESS_MAIN(LoggerTest)
#include "LoggerTest.moc"
