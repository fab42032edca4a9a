/*
 * Checks how a Device turns status text into its integer m_status, and that LocationPageDetails
 * returns its two strings unswapped. Qt Test calls updateStatus once for each row that
 * updateStatus_data adds.
 */
#include "devices/Device.h"

#include "devices/LocationPageDetails.h"

#include <QTest>

using dalvo::Device;

class DeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void updateStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("expected");
        // Every row starts from a status of 42.
        QTest::newRow("level") << "255" << 255;
        QTest::newRow("fraction cut") << "12.7" << 12;
        QTest::newRow("blanks around") << " 3 " << 3;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("word is off") << "off" << 0;
        QTest::newRow("empty is off") << "" << 0;
        QTest::newRow("negative keeps the last status") << "-1" << 42;
        // The fraction goes before the sign is judged: -0.5 becomes 0 and is stored, while -1
        // stays negative and is ignored.
        QTest::newRow("negative fraction cut to zero") << "-0.5" << 0;
    }

    void updateStatus()
    {
        QFETCH(QString, status);
        QFETCH(int, expected);
        Device device;
        QCOMPARE(device.m_status, 0);
        // Priming with 42 separates a kept status, still 42, from one reset to the initial 0.
        device.UpdateStatus(QStringLiteral("42"));
        device.UpdateStatus(status);
        QCOMPARE(device.m_status, expected);
    }

    void locationPageDetailsKeepsItsArgumentsInOrder()
    {
        const dalvo::LocationPageDetails details(QStringLiteral("Living Room"), QStringLiteral("on"));
        QCOMPARE(details.Location(), QStringLiteral("Living Room"));
        QCOMPARE(details.LightStatus(), QStringLiteral("on"));
    }
};

QTEST_GUILESS_MAIN(DeviceTest)
#include "DeviceTest.moc"
