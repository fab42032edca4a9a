/*
 * Runs the client's user interface against servers on loopback, in two ways. ServedRig holds a
 * bare server whose replies a test writes by hand, while SimulatedRig joins the client to a
 * simulated house with weather and cameras. Both store the server's port in the client's settings
 * before starting it, and both take the house title showing in the hub as the sign that the log-on
 * is through. Waits keep the event loop running and report a timeout as a return value, so the
 * caller has to check it.
 */
#include "HouseRigs.h"

#include "HouseFile.h"
#include "settings/LocalStorage.h"
#include "text/Base64.h"

#include <QTest>

#include <algorithm>

namespace dalvo::test {

QString denWithEveryControl()
{
    return QStringLiteral(
        "<Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>2</TYPE><NAME>Ceiling</NAME><GN>Ground</GN><GID>3</GID></"
        "Device>"
        "<Device><ID>2</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>3</GID></Device>"
        "<Device><ID>3</ID><LOCATION>Den</LOCATION><TYPE>2000</TYPE><NAME>Movie Night</NAME><GN>Ground</GN><GID>3</GID>"
        "</Device>"
        "<Device><ID>4</ID><LOCATION>Den</LOCATION><TYPE>400</TYPE><NAME>Valve</NAME><GN>Ground</GN><GID>3</GID></"
        "Device>"
        "<Device><ID>5</ID><LOCATION>Den</LOCATION><TYPE>500</TYPE><NAME>Door</NAME><GN>Ground</GN><GID>3</GID></"
        "Device>");
}

namespace {

// Upper bound for one wait in real time; a wait ends as soon as its condition holds, so only a
// failing one takes this long.
constexpr int WaitMs = 5000;
// Shared by the client's stored entry and the simulated server's session, which have to agree for
// the log-on.
const QString Password = QStringLiteral("pw");

void pointAt(LocalStorage &storage, quint16 port)
{
    // Edits a copy of the stored entry, so fields not set here keep their values.
    ServerEntry active = storage.activeServer();
    active.host = QStringLiteral("127.0.0.1");
    active.port = QString::number(port);
    active.password = Password;
    storage.setActiveServer(active);
}

sim::SessionSettings sessionSettings()
{
    sim::SessionSettings settings;
    settings.password = Password;
    return settings;
}

// The client's settings for the simulated weather, which starts listening.
DeploymentConfig servedBy(sim::SimWeatherServer &weather)
{
    // Port 0 lets the system pick a free one. A failure aborts, since this runs in a member
    // initializer that cannot return false.
    if (!weather.listen(0))
        qFatal("SimulatedRig: cannot serve the weather: %s", qPrintable(weather.errorString()));
    DeploymentConfig config;
    config.weather() = weather.clientSettings();
    return config;
}

} // namespace

ServedRig::ServedRig(QString house, QSize windowSize)
    : houseXml(std::move(house))
    , rig(windowSize)
{
}

bool ServedRig::start()
{
    pointAt(rig.storage(), server.port());
    if (!rig.start() || !server.waitForClient())
        return false;
    server.send("5=1^");
    // The house details are held back until the client has sent at least one message.
    if (!QTest::qWaitFor([this] { return !server.messages().isEmpty(); }, WaitMs))
        return false;
    // Base64 contains neither a comma nor a caret, so the XML cannot break the message's fields or
    // its end.
    server.send(QStringLiteral("4=Elm Street,10025,%1^").arg(Base64::Encode(houseXml)).toUtf8());
    return QTest::qWaitFor([this] { return rig.hub().title() == QLatin1String("Elm Street"); }, WaitMs);
}

bool ServedRig::received(const QString &message)
{
    // Matches a whole message, also one that arrived before the call; use count() to detect a
    // repeat.
    return QTest::qWaitFor([&] { return server.messages().contains(message); }, WaitMs);
}

int ServedRig::count(const QString &message) const
{
    return int(server.messages().count(message));
}

QStringList ServedRig::sentSoFar()
{
    const QString marker = QStringLiteral("0=marker");
    // Markers of earlier calls stay in the server's list, so the wait is for one more than there
    // are now: after one call it needs two.
    const qsizetype markers = server.messages().count(marker);
    rig.hub().SendServerRequest(marker + u'^');
    // On a timeout the result is a text that matches no real request, so a comparison fails with a
    // readable reason.
    if (!QTest::qWaitFor([&] { return server.messages().count(marker) > markers; }, WaitMs))
        return {QStringLiteral("<the marker never arrived>")};
    QStringList messages = server.messages();
    messages.removeAll(marker);
    return messages;
}

void ServedRig::sendStatus(const QString &type, const QString &id, const QString &status)
{
    // For type 2, id 1 and status 50 this sends "1=2,200000=1,10001=50^".
    server.send(QStringLiteral("1=%1,200000=%2,10001=%3^").arg(type, id, status).toUtf8());
}

// Members initialize in the order the struct declares them, so weather exists before servedBy()
// starts it and hands its settings to rig.
SimulatedRig::SimulatedRig(sim::HouseState::Timing timing)
    : house(*sim::HouseFile::readFile(sim::HouseFile::DefaultPath, nullptr), houseClock, timing)
    , server(house, sessionSettings())
    , weather(houseClock, house.house().zip())
    , rig({400, 730}, servedBy(weather))
{
}

bool SimulatedRig::start()
{
    // The cameras listen first: the house details carry their addresses.
    QStringList addresses;
    for (const sim::SimDevice &device : house.house().simulatedCameras()) {
        cameras.push_back(std::make_unique<sim::SimCamera>(house, device.controller, houseClock,
                                                           sim::SimCamera::Picture {10, {320, 240}}));
        if (!cameras.back()->listen(0))
            return false;
        addresses << QStringLiteral("127.0.0.1:%1").arg(cameras.back()->port());
    }
    house.setCameraAddresses(addresses);
    if (!server.listen(0))
        return false;
    // The port is known only once the server listens, and the client has to find it in storage
    // when it starts.
    pointAt(rig.storage(), server.port());
    // Connected before the client starts, so the statuses that come during the log-on are recorded
    // too.
    QObject::connect(&rig.hub(), &MainView::statusChange,
                     [this](const StatusChangeEventArgs &event) { statuses << event; });
    return rig.start()
        && QTest::qWaitFor([this] { return rig.hub().title() == QLatin1String("Simulated House"); }, WaitMs);
}

bool SimulatedRig::statusArrives(const QString &id, qint32 status)
{
    return QTest::qWaitFor(
        [&] {
            // Searches everything recorded since the start, so a status that came before the call
            // counts. Events without a device status are passed over.
            return std::any_of(statuses.cbegin(), statuses.cend(), [&](const StatusChangeEventArgs &event) {
                return event.Identification() == id && event.DStatus() && event.DStatus()->m_status == status;
            });
        },
        WaitMs);
}

} // namespace dalvo::test
