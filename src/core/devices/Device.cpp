/*
 * Keeps the thermostat and irrigation pointers in a holder that the first assignment creates and
 * reading never does, and turns status text into the record's number.
 */
#include "devices/Device.h"

#include "text/TextNumber.h"

#include <utility>

namespace dalvo {

namespace {

// The getters return references, so a record without a holder needs null pointers that outlive the
// call.
const std::shared_ptr<Thermostat> NoThermostat;
const std::shared_ptr<IrrigationController> NoIrrigationController;

} // namespace

const std::shared_ptr<Thermostat> &Device::DThermostat() const
{
    return m_statuses ? m_statuses->thermostat : NoThermostat;
}

void Device::AssignThermostat(std::shared_ptr<Thermostat> thermostat)
{
    statuses().thermostat = std::move(thermostat);
}

const std::shared_ptr<IrrigationController> &Device::DIrrigationController() const
{
    return m_statuses ? m_statuses->irrigationController : NoIrrigationController;
}

void Device::AssignIrrigation(std::shared_ptr<IrrigationController> controller)
{
    statuses().irrigationController = std::move(controller);
}

Device::Statuses &Device::statuses()
{
    // Created once and then reused, so assigning one pointer leaves the other as it was.
    if (!m_statuses)
        m_statuses = std::make_unique<Statuses>();
    return *m_statuses;
}

void Device::UpdateStatus(const QString &status)
{
    const qint32 value = TextNumber::toInt32(status);
    if (value >= 0)
        m_status = value;
}

} // namespace dalvo
