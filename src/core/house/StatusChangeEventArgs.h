#pragma once

#include "devices/Device.h"

#include <QString>

#include <memory>

namespace dalvo {

// A device status the hub re-broadcasts to the screens.
class StatusChangeEventArgs final
{
public:
    static inline const QString Status_Change = QStringLiteral("StatusChange");
    static inline const QString Thermostat_Status_Change = QStringLiteral("ThermostatStatusChange");

    StatusChangeEventArgs(const QString &kind, const QString &identification, std::shared_ptr<Device> status)
        : m_kind(kind)
        , m_identification(identification)
        , m_status(std::move(status))
    {
    }

    const QString &Kind() const { return m_kind; }
    const QString &Identification() const { return m_identification; }
    // None for a device the list does not hold.
    const std::shared_ptr<Device> &DStatus() const { return m_status; }

private:
    QString m_kind;
    QString m_identification;
    std::shared_ptr<Device> m_status;
};

} // namespace dalvo
