#pragma once

#include "LoopbackServer.h"
#include "ManualClock.h"
#include "devices/Device.h"
#include "hub/MainView.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace dalvo::test {

// One device of each kind that has a control, and a second switch.
inline const QString ControlHouse = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Porch Light</NAME></Device>"
    "<Device><ID>2</ID><LOCATION>Hall</LOCATION><TYPE>2</TYPE><NAME>Desk Lamp</NAME></Device>"
    "<Device><ID>3</ID><LOCATION>Yard</LOCATION><TYPE>400</TYPE><NAME>Lawn Valve</NAME></Device>"
    "<Device><ID>4</ID><LOCATION>Yard</LOCATION><TYPE>401</TYPE><NAME>Pool Valve</NAME></Device>"
    "<Device><ID>5</ID><LOCATION>Yard</LOCATION><TYPE>500</TYPE><NAME>Garage Door</NAME></Device>"
    "<Device><ID>6</ID><LOCATION>Hall</LOCATION><TYPE>2000</TYPE><NAME>Second Floor Lights</NAME></Device>"
    "<Device><ID>7</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Hall Light</NAME></Device>"
    "</Devices>");

// A hub in virtual time. Until connectTo it has no link and is in demo mode.
struct ControlRig
{
    ControlRig()
        : storage(folder.filePath(QStringLiteral("settings.ini")), QStringLiteral("DalvoClientTest"))
        , hub(storage, clock, 7919)
    {
    }

    // Connected to the server, out of demo mode, with the house loaded.
    [[nodiscard]] bool connectTo(LoopbackServer &server)
    {
        storage.WriteSetting(QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        storage.WriteSetting(QStringLiteral("Port"), QString::number(server.port()));
        hub.Connect();
        if (!server.waitForClient()
            || !QTest::qWaitFor([&] { return server.client()->state() == QTcpSocket::ConnectedState; }))
            return false;
        loadHouse();
        return true;
    }

    void loadHouse() { hub.LoadDeviceXml(ControlHouse); }

    // Everything sent so far. A marker request sent last proves that nothing
    // sent before it is still on its way.
    QStringList sent(LoopbackServer &server)
    {
        const QString marker = QStringLiteral("0=marker");
        const qsizetype markers = server.messages().count(marker);
        hub.SendServerRequest(marker + u'^');
        if (!QTest::qWaitFor([&] { return server.messages().count(marker) > markers; }))
            return {QStringLiteral("<the marker never arrived>")};
        QStringList messages = server.messages();
        messages.removeAll(marker);
        return messages;
    }

    QTemporaryDir folder;
    LocalStorage storage;
    ManualClock clock;
    MainView hub;
};

inline std::shared_ptr<Device> statusRecord(qint32 status)
{
    auto record = std::make_shared<Device>();
    record->m_status = status;
    return record;
}

// Whether anything went out through a link, by the link's own log lines.
inline bool anythingSent()
{
    for (const QString &entry : Logger::CommLog()) {
        if (entry.contains(QLatin1String(" - Send ")))
            return true;
    }
    return false;
}

inline bool logHasLine(const QString &text)
{
    const QString line = QStringLiteral(" - ") + text + QStringLiteral("\r\n");
    for (const QString &entry : Logger::CommLog()) {
        if (entry.endsWith(line))
            return true;
    }
    return false;
}

} // namespace dalvo::test
