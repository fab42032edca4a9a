#include "FakeHouse.h"

#include "link/ReceivedMessage.h"

namespace dalvo::test {

FakeHouse::FakeHouse()
    : m_dispatch(*this)
{
}

QStringList FakeHouse::sentSince()
{
    // Only the copy loses its markers; requests keeps them. With three requests and m_seen at 1,
    // this returns the last two and moves m_seen to 3.
    QStringList sent = requests.mid(m_seen);
    m_seen = requests.size();
    for (QString &message : sent) {
        if (message.endsWith(u'^'))
            message.chop(1);
    }
    return sent;
}

void FakeHouse::NavigatorLocationView(const LocationPageDetails &details)
{
    navigations << QStringLiteral("NavigatorLocationView ") + details.Location();
}

void FakeHouse::NavigatorThermostatView(const QString &thermostatId)
{
    navigations << QStringLiteral("NavigatorThermostatView ") + thermostatId;
}

void FakeHouse::NavigatorThermostatCoolView(const QString &thermostatId)
{
    navigations << QStringLiteral("NavigatorThermostatCoolView ") + thermostatId;
}

void FakeHouse::NavigatorThermostatHeatView(const QString &thermostatId)
{
    navigations << QStringLiteral("NavigatorThermostatHeatView ") + thermostatId;
}

void FakeHouse::NavigatorWeatherForecastView(const QString &zipCode)
{
    navigations << QStringLiteral("NavigatorWeatherForecastView ") + zipCode;
}

void FakeHouse::NavigatorFullVideoView(const QString &deviceId)
{
    navigations << QStringLiteral("NavigatorFullVideoView ") + deviceId;
}

void FakeHouse::takeHouseDetails(ReceivedMessage &message, const QString &locationName)
{
    QStringList seen {locationName};
    for (int at = 1; message.piece(at); ++at)
        seen << message.textOf(*message.piece(at));
    houseDetails << seen.join(u'|');
}

} // namespace dalvo::test
