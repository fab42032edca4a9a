/*
 * Compares the text returned by the message builder's functions with the literal message expected.
 * The builders run while the data table is filled, so messages() has only two finished strings to
 * compare. The expected texts are id=value pairs parted by commas and closed by a single ^, and
 * the order of the pairs counts.
 */
#include "protocol/MessageBuilder.h"

#include "protocol/DeviceType.h"

#include <QTest>

using namespace dalvo;

class MessageBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        using M = MessageBuilder;
        const QStringList zones {"21", "22", "23"};
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // The answer goes in as given: its own = stays, although = also parts an id from its
        // value.
        QTest::newRow("log-on keeps the answer's padding") << M::LogOn("QUJD=") << "1=102,10062=QUJD=^";
        QTest::newRow("log-on after a loss") << M::ReLogOn("QUJD") << "1=102,10063=QUJD^";
        QTest::newRow("switch") << M::SetSwitch("4", "255") << "1=1,200000=4,10000=255^";
        QTest::newRow("dimmer") << M::SetDimmer("10", "42") << "1=2,200000=10,10000=42^";
        QTest::newRow("status of an outlet")
            << M::StatusRequest(DeviceType::OutletZReal, "7") << "1=6,200000=7,10001=2^";
        QTest::newRow("thermostat status") << M::ThermostatStatusRequest("9") << "1=101,200000=9,10001=2^";
        // Asking a garage door and operating it both start with 1=500,200000=30; the last pair
        // tells them apart, 10001=2 here and 10000=1 for the operation.
        QTest::newRow("garage door status") << M::GarageDoorStatusRequest("30") << "1=500,200000=30,10001=2^";
        QTest::newRow("open/close") << M::SetOpenClose(DeviceType::OpenCloseSwitchReal, "31", "255")
                                    << "1=401,200000=31,10000=255^";
        QTest::newRow("garage door") << M::OperateGarageDoor("30", "1") << "1=500,200000=30,10000=1^";
        QTest::newRow("event") << M::FireEvent("40", "0") << "1=2000,200000=40,10000=0^";
        QTest::newRow("camera command, Base64 answer")
            << M::CameraCommandBase64Request("cam1", "URL") << "1=602,200000=cam1,10012=URL^";
        QTest::newRow("camera command, plain answer")
            << M::CameraCommandRequest("cam1", "PanUser") << "1=600,200000=cam1,10010=PanUser^";
        QTest::newRow("thermostat mode") << M::ThermostatMode("9", "2") << "1=101,200000=9,10004=2^";
        QTest::newRow("thermostat fan") << M::ThermostatFanMode("9", "1") << "1=101,200000=9,10003=1^";
        QTest::newRow("thermostat set point")
            << M::ThermostatTemperature("9", "68", "1", "1") << "1=101,200000=9,10002=68,10004=1,10005=1^";
        // Three zones fill the first three groups and the other six go out with an empty 20000.
        QTest::newRow("irrigation status, always nine groups")
            << M::IrrigationStatusRequest(zones)
            << "1=10,20000=21,10001=S,1=10,20000=22,10001=S,1=10,20000=23,10001=S,1=10,20000=,10001=S,"
               "1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,1=10,20000=,10001=S,"
               "1=10,20000=,10001=S^";
        // Times are paired with zones by position, and a time of 0 is still sent. Three zones give
        // three groups here, with no filling up to nine.
        QTest::newRow("irrigation run all, set zones only")
            << M::IrrigationRunAll(zones, {"10", "0", "5"})
            << "1=10,20000=21,10000=10,1=10,20000=22,10000=0,1=10,20000=23,10000=5^";
        QTest::newRow("irrigation run all keeps zone one even unset")
            << M::IrrigationRunAll({"", "22"}, {"3", "4"}) << "1=10,20000=,10000=3,1=10,20000=22,10000=4^";
        // A single zone is named by 200000, not by the 20000 of the grouped messages.
        QTest::newRow("irrigation run one zone") << M::IrrigationRunZone("22", "15") << "1=10,200000=22,10000=15^";
        // Stopping is a time of 0 in all nine groups, the six without a zone included.
        QTest::newRow("irrigation stop all")
            << M::IrrigationStopAll(zones)
            << "1=10,20000=21,10000=0,1=10,20000=22,10000=0,1=10,20000=23,10000=0,1=10,20000=,10000=0,"
               "1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,1=10,20000=,10000=0,"
               "1=10,20000=,10000=0^";
    }

    void messages()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }
};

QTEST_GUILESS_MAIN(MessageBuilderTest)
#include "MessageBuilderTest.moc"
