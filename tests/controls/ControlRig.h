#pragma once

#include "FakeHouse.h"
#include "HubRig.h"
#include "LogLines.h"
#include "ManualClock.h"
#include "devices/Device.h"

#include <QNetworkAccessManager>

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

// A fake house in virtual time, which knows ControlHouse once loaded.
struct ControlRig
{
    void loadHouse() { hub.load(ControlHouse); }

    FakeHouse hub;
    QNetworkAccessManager network;
    ManualClock clock;
};

// The hub itself with ControlHouse in demo mode, where it has no link.
struct DemoControlRig : HubRig
{
    DemoControlRig() { hub.LoadDeviceXml(ControlHouse); }

    QNetworkAccessManager network;
};

inline std::shared_ptr<Device> statusRecord(qint32 status)
{
    auto record = std::make_shared<Device>();
    record->m_status = status;
    return record;
}

} // namespace dalvo::test
