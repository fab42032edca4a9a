#include "controls/Switch.h"

#include "ControlRig.h"

#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using namespace dalvo::test;

class SwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void statusAndTap_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shownOn");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("sent");
        QTest::newRow("255 is on, a tap switches off") << 255 << true << "off"
                                                       << "1=1,200000=1,10000=0";
        QTest::newRow("0 is off, a tap switches on") << 0 << false << "on"
                                                     << "1=1,200000=1,10000=255";
        QTest::newRow("any other value is on") << 1 << true << "off"
                                               << "1=1,200000=1,10000=0";
    }

    void statusAndTap()
    {
        QFETCH(int, status);
        QFETCH(bool, shownOn);
        QFETCH(QString, logged);
        QFETCH(QString, sent);
        ControlRig rig;
        rig.loadHouse();
        Switch control(rig.hub);
        control.Init(QStringLiteral("1"));
        QCOMPARE(control.header(), QStringLiteral("Porch Light"));
        QCOMPARE(control.deviceType(), QStringLiteral("1"));
        QVERIFY(!control.enabled());

        control.UpdateNow(QStringLiteral("1"), statusRecord(status));
        QVERIFY(control.enabled());
        QCOMPARE(control.checked(), shownOn);

        control.toggle();
        QCOMPARE(control.checked(), !shownOn);
        QVERIFY(logHasLine(logged));
        QCOMPARE(rig.hub.sentSince(), QStringList {sent});
    }

    void tapsBeforeTheFirstStatusAreIgnored()
    {
        ControlRig rig;
        rig.loadHouse();
        Switch control(rig.hub);
        control.Init(QStringLiteral("1"));
        control.toggle();
        QVERIFY(!control.checked());
        QCOMPARE(rig.hub.sentSince(), QStringList {});
    }
};

QTEST_GUILESS_MAIN(SwitchTest)
#include "SwitchTest.moc"
