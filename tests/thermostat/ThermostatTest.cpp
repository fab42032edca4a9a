/*
 * Checks how a Thermostat record reads a hub answer and how it words and sends change requests.
 * The reading tests pass a comma-separated answer through recordFrom and compare the getters. The
 * sending tests call a change method with a RecordingHub, then compare the returned text, the sent
 * text and the record. The hub refers to the very record under test, so the state at sending can
 * be told apart from the state afterwards. Mode and fan must still be unset when their request
 * leaves, while hold must already have its new value.
 */
#include "thermostat/Thermostat.h"

#include "house/RequestSink.h"
#include "protocol/Token.h"
#include "thermostat/FanMode.h"
#include "thermostat/ThermostatModeType.h"

#include <QTest>

#include <vector>

using namespace dalvo;

namespace {

// Stands in for the hub and notes what the record held when each message left.
class RecordingHub final : public RequestSink
{
public:
    // One message with a copy of the record's state at that moment. Reading the record later would
    // show just the final state and hide the order of sending and storing.
    struct Sent
    {
        QString message;
        std::optional<QString> mode;
        std::optional<QString> fan;
        bool hold;
    };

    // Keeps a reference, not a copy, so changes to the record are seen here. The record has to
    // outlive the hub, which is why the tests declare it first.
    explicit RecordingHub(const Thermostat &record)
        : m_record(record)
    {
    }

    // Runs inside the record's change method, so the getters see what that method has stored up to
    // this call.
    void SendServerRequest(const QString &message) override
    {
        sent.push_back({message, m_record.ThermostatMode(), m_record.Fan(), m_record.Hold()});
    }

    std::vector<Sent> sent;

private:
    const Thermostat &m_record;
};

// The expected value for a fan or mode that was not reported; it equals what asVariant gives for
// an empty optional.
QVariant none()
{
    return QVariant();
}

// A field without a value becomes an invalid QVariant, while a present but empty text becomes a
// valid one, so a comparison keeps the two apart.
QVariant asVariant(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// The dispatch reads the kind, device id and status items before handing the stream on.
Thermostat recordFrom(const QString &answer)
{
    Token items(answer, QStringLiteral(","));
    // Drops items such as 1=101, 200000=17 and 10001=2, so Update starts at the fourth one. An
    // answer that ends there gives Update nothing to read, and the record keeps its defaults.
    for (int i = 0; i < 3; ++i)
        items.NextItem();
    Thermostat record;
    record.Update(items);
    return record;
}

// Expected temperature when none was read. QCOMPARE on doubles takes two NaNs as equal, which a
// plain == would not.
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class ThermostatTest : public QObject
{
    Q_OBJECT

private slots:
    // The columns after the answer are the expected getter results. A row states all of them, so a
    // value stored in the wrong field shows up too. Untouched fields are NaN for the temperature,
    // no value for fan and mode, 0 for the set points and false for hold.
    void update_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("temp");
        QTest::addColumn<QVariant>("fan");
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<double>("heat");
        QTest::addColumn<double>("cool");
        QTest::addColumn<bool>("hold");

        QTest::newRow("every field") << "1=101,200000=17,10001=2,10002=71.5,10003=2,10004=1,10005=1,10006=68,10007=76"
                                     << 71.5 << QVariant("2") << QVariant("1") << 68.0 << 76.0 << true;
        QTest::newRow("nothing after the status item")
            << "1=101,200000=17,10001=2" << NaN << none() << none() << 0.0 << 0.0 << false;
        // The second 1=, 200000= and 10001= items come after the three dropped ones, so Update
        // meets them itself and must pass over them to reach 10002=70.
        QTest::newRow("unknown, malformed and repeated leading items are skipped")
            << "1=101,200000=17,10001=2,10008=99,abc,=5,,10010=URL,1=101,200000=9,10001=7,10002=70" << 70.0 << none()
            << none() << 0.0 << 0.0 << false;
        // This row and the next swap two items and expect the same record: the order of different
        // ids does not matter.
        QTest::newRow("mode before temperature")
            << "1=101,200000=17,10001=2,10004=1,10002=70" << 70.0 << none() << QVariant("1") << 0.0 << 0.0 << false;
        QTest::newRow("temperature before mode")
            << "1=101,200000=17,10001=2,10002=70,10004=1" << 70.0 << none() << QVariant("1") << 0.0 << 0.0 << false;
        // An empty temperature reads as 0, while a text such as abc in the next row gives NaN.
        QTest::newRow("empty temperature is 0")
            << "1=101,200000=17,10001=2,10002=" << 0.0 << none() << none() << 0.0 << 0.0 << false;
        QTest::newRow("temperature that is no number")
            << "1=101,200000=17,10001=2,10002=abc" << NaN << none() << none() << 0.0 << 0.0 << false;
        QTest::newRow("set points of 0 and below are ignored")
            << "1=101,200000=17,10001=2,10006=0,10007=-3" << NaN << none() << none() << 0.0 << 0.0 << false;
        // Heat gets 68 then 0 and stays 68; cool gets 75 then -3 and stays 75. A value must be
        // above 0 to replace a stored set point.
        QTest::newRow("set points of 0 and below keep the earlier ones")
            << "1=101,200000=17,10001=2,10006=68,10006=0,10007=75,10007=-3" << NaN << none() << none() << 68.0 << 75.0
            << false;
        // An empty text leaves a set point alone, though it stores 0 for the temperature.
        QTest::newRow("set points that are no number keep the earlier ones")
            << "1=101,200000=17,10001=2,10006=68,10006=warm,10007=75,10007=" << NaN << none() << none() << 68.0 << 75.0
            << false;
        QTest::newRow("fractional cool set point")
            << "1=101,200000=17,10001=2,10007=72.5" << NaN << none() << none() << 0.0 << 72.5 << false;
        // The last item of a field counts: mode 1 then 2, heat 68 then 69, temperature 70 then 71,
        // cool 75 then 74. The cool pair falls, so keeping the larger number would fail here.
        QTest::newRow("later items win")
            << "1=101,200000=17,10001=2,10004=1,10006=68,10002=70,10004=2,10006=69,10007=75,10002=71,10007=74" << 71.0
            << none() << QVariant("2") << 69.0 << 74.0 << false;
        QTest::newRow("hold 0 is off") << "1=101,200000=17,10001=2,10005=1,10005=0" << NaN << none() << none() << 0.0
                                       << 0.0 << false;
        QTest::newRow("hold 2 is on") << "1=101,200000=17,10001=2,10005=2" << NaN << none() << none() << 0.0 << 0.0
                                      << true;
        // Hold is off for the exact text 0. Parsing the value as a number would turn this row and
        // the 00 row off as well.
        QTest::newRow("empty hold is on")
            << "1=101,200000=17,10001=2,10005=" << NaN << none() << none() << 0.0 << 0.0 << true;
        QTest::newRow("hold compared as text, 00 is on")
            << "1=101,200000=17,10001=2,10005=00" << NaN << none() << none() << 0.0 << 0.0 << true;
        // The code 02 must not become 2, and an empty fan code is stored as a value instead of
        // being left out.
        QTest::newRow("codes kept as text, empty is a value") << "1=101,200000=17,10001=2,10003=,10004=02" << NaN
                                                              << QVariant("") << QVariant("02") << 0.0 << 0.0 << false;
        // The id before the equals sign is matched by number: 010003 with a leading space is
        // 10003, and 10004.0 is 10004. Matching by text would miss both.
        QTest::newRow("ids read as numbers") << "1=101,200000=17,10001=2, 010003=1,10004.0=3" << NaN << QVariant("1")
                                             << QVariant("3") << 0.0 << 0.0 << false;
    }

    void update()
    {
        QFETCH(QString, answer);
        QFETCH(double, temp);
        QFETCH(QVariant, fan);
        QFETCH(QVariant, mode);
        QFETCH(double, heat);
        QFETCH(double, cool);
        QFETCH(bool, hold);

        const Thermostat record = recordFrom(answer);
        QCOMPARE(record.Temp(), temp);
        QCOMPARE(asVariant(record.Fan()), fan);
        QCOMPARE(asVariant(record.ThermostatMode()), mode);
        QCOMPARE(record.THeat(), heat);
        QCOMPARE(record.TCool(), cool);
        QCOMPARE(record.Hold(), hold);
    }

    // An empty optional is unequal to any QString, so the mode can be compared with a code without
    // first asking whether one is known. QString() is in the list because an unknown mode must not
    // pass for an empty one.
    void missingModeMatchesNoModeCode()
    {
        const Thermostat record = recordFrom(QStringLiteral("1=101,200000=17,10001=2,10002=70"));
        for (const QString &code : {ThermostatModeType::OFF, ThermostatModeType::HEAT, ThermostatModeType::COOL,
                                    ThermostatModeType::AUTO, ThermostatModeType::ON, QString()})
            QVERIFY(record.ThermostatMode() != code);
    }

    // The device goes in 200000, the code in 10004, and ^ ends the message. The codes are spelled
    // out, from 0 for OFF to 4 for ON, so a changed constant fails here.
    void modeChange_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("OFF") << ThermostatModeType::OFF << "1=101,200000=17,10004=0^";
        QTest::newRow("HEAT") << ThermostatModeType::HEAT << "1=101,200000=17,10004=1^";
        QTest::newRow("COOL") << ThermostatModeType::COOL << "1=101,200000=17,10004=2^";
        QTest::newRow("AUTO") << ThermostatModeType::AUTO << "1=101,200000=17,10004=3^";
        QTest::newRow("ON") << ThermostatModeType::ON << "1=101,200000=17,10004=4^";
    }

    void modeChange()
    {
        QFETCH(QString, mode);
        QFETCH(QString, message);
        Thermostat record;
        // Set beforehand to show that a mode change leaves the fan alone.
        record.SetFan(FanMode::ON);
        RecordingHub hub(record);

        QCOMPARE(record.ModeChange(mode, QStringLiteral("17"), hub), message);
        QCOMPARE(hub.sent.size(), std::size_t(1));
        QCOMPARE(hub.sent[0].message, message);
        // While the request is being sent the mode is still unset; it is stored after
        // SendServerRequest returns.
        QCOMPARE(asVariant(hub.sent[0].mode), none());
        QCOMPARE(record.ThermostatMode(), mode);
        QCOMPARE(record.Fan(), FanMode::ON);
    }

    // Fan codes have their own numbering: ON is 2 here but 4 for the mode, and OFF is 3 rather
    // than 0, so the two sets of constants cannot be swapped.
    void fanModeChange_data()
    {
        QTest::addColumn<QString>("fan");
        QTest::addColumn<QString>("message");
        QTest::newRow("AUTO") << FanMode::AUTO << "1=101,200000=9,10003=0^";
        QTest::newRow("CIRCULATE") << FanMode::CIRCULATE << "1=101,200000=9,10003=1^";
        QTest::newRow("ON") << FanMode::ON << "1=101,200000=9,10003=2^";
        QTest::newRow("OFF") << FanMode::OFF << "1=101,200000=9,10003=3^";
    }

    void fanModeChange()
    {
        QFETCH(QString, fan);
        QFETCH(QString, message);
        Thermostat record;
        record.SetThermostatMode(ThermostatModeType::COOL);
        RecordingHub hub(record);

        QCOMPARE(record.FanModeChange(fan, QStringLiteral("9"), hub), message);
        QCOMPARE(hub.sent.size(), std::size_t(1));
        QCOMPARE(hub.sent[0].message, message);
        // The fan, too, is stored after the request has gone out.
        QCOMPARE(asVariant(hub.sent[0].fan), none());
        QCOMPARE(record.Fan(), fan);
        QCOMPARE(record.ThermostatMode(), ThermostatModeType::COOL);
    }

    // The set point travels in 10002, the current mode in 10004 and hold as 1 or 0 in 10005. In
    // each row holdBefore is the opposite of hold; with equal values the test could not tell
    // whether hold was stored.
    void temperatureChange_data()
    {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<bool>("holdBefore");
        QTest::addColumn<QString>("setPoint");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("message");
        QTest::newRow("cooling, hold on") << QVariant(ThermostatModeType::COOL) << false << "74" << true << "17"
                                          << "1=101,200000=17,10002=74,10004=2,10005=1^";
        QTest::newRow("heating, hold off") << QVariant(ThermostatModeType::HEAT) << true << "70" << false << "5"
                                           << "1=101,200000=5,10002=70,10004=1,10005=0^";
        // With no mode stored, 10004= stays in the message with nothing after it, and the mode is
        // still unset afterwards.
        QTest::newRow("no mode known yet") << none() << false << "68" << true << "9"
                                           << "1=101,200000=9,10002=68,10004=,10005=1^";
    }

    void temperatureChange()
    {
        QFETCH(QVariant, mode);
        QFETCH(bool, holdBefore);
        QFETCH(QString, setPoint);
        QFETCH(bool, hold);
        QFETCH(QString, deviceId);
        QFETCH(QString, message);
        Thermostat record;
        // An invalid variant has to leave the mode unset. Storing its toString would give an empty
        // text, which is a different state.
        if (mode.isValid())
            record.SetThermostatMode(mode.toString());
        record.SetHold(holdBefore);
        RecordingHub hub(record);

        QCOMPARE(record.TemperatureChange(setPoint, hold, deviceId, hub), message);
        QCOMPARE(hub.sent.size(), std::size_t(1));
        QCOMPARE(hub.sent[0].message, message);
        // Unlike mode and fan, hold is stored before the message leaves: in the cooling row it is
        // false before the call and already true here.
        QCOMPARE(hub.sent[0].hold, hold);
        QCOMPARE(record.Hold(), hold);
        QCOMPARE(asVariant(record.ThermostatMode()), mode);
    }
};

QTEST_GUILESS_MAIN(ThermostatTest)
#include "ThermostatTest.moc"
