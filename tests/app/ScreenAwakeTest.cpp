/*
 * Checks that ScreenAwake holds the screen saver off only while the application is in front. One
 * test registers a fake service on the session bus and reads which cookies it still holds; the
 * other registers none and counts the log lines.
 */
#include "ScreenAwake.h"

#include "log/Logger.h"

#include <QDBusConnection>
#include <QTest>

using namespace dalvo;

namespace {

// The desktop's screen saver, as far as the client speaks to it.
class FakeScreenSaver final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<uint> held;
    QStringList applications;

public slots:
    uint Inhibit(const QString &application, const QString &)
    {
        applications << application;
        // The first cookie is 41 and the next 42, so a test can tell a new hold from an old one.
        held << ++m_next;
        return m_next;
    }
    void UnInhibit(uint cookie) { held.removeOne(cookie); }

private:
    uint m_next = 40;
};

} // namespace

// Runs on a private session bus of its own.
class ScreenAwakeTest : public QObject
{
    Q_OBJECT

private slots:
    // The log is shared by the tests, so lines of an earlier one would spoil the count.
    void init() { Logger::clear(); }

    void heldOnlyWhileInFront()
    {
        FakeScreenSaver saver;
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        {
            // The inner scope destroys this object before the fake, so that its release on
            // destruction can be seen.
            ScreenAwake awake;
            awake.setInFront(true);
            // A repeated call must not take a second cookie, which would leave 41 and 42 held.
            awake.setInFront(true);
            QCOMPARE(saver.held, QList<uint> {41});
            QCOMPARE(saver.applications, QStringList {QCoreApplication::applicationName()});
            awake.setInFront(false);
            QVERIFY(saver.held.isEmpty());
            awake.setInFront(true);
            QCOMPARE(saver.held, QList<uint> {42});
        }
        // Quitting while in front lets the screen blank again.
        QVERIFY(saver.held.isEmpty());
        // The name is given up so that the next test finds no screen saver.
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    }

    void noScreenSaverIsOneLogLine()
    {
        ScreenAwake awake;
        awake.setInFront(true);
        awake.setInFront(false);
        // Coming to the front a second time would add another line if each failure were logged.
        awake.setInFront(true);
        int lines = 0;
        for (const QString &entry : Logger::CommLog())
            lines += entry.contains(QLatin1String("No screen saver to keep the screen on: ")) ? 1 : 0;
        QCOMPARE(lines, 1);
    }
};

QTEST_MAIN(ScreenAwakeTest)
#include "ScreenAwakeTest.moc"
