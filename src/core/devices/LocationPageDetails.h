#pragma once

#include <QString>

namespace dalvo {

// What the location view is opened with.
class LocationPageDetails final
{
public:
    LocationPageDetails(const QString &location, const QString &lightStatus)
        : m_location(location)
        , m_lightStatus(lightStatus)
    {
    }

    QString Location() const { return m_location; }
    QString LightStatus() const { return m_lightStatus; }

private:
    QString m_location;
    QString m_lightStatus;
};

} // namespace dalvo
