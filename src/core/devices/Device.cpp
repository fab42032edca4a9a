/*
 * Parses a status text and stores the number unless it is negative.
 */
#include "devices/Device.h"

#include "text/TextNumber.h"

namespace dalvo {

void Device::UpdateStatus(const QString &status)
{
    const qint32 value = TextNumber::toInt32(status);
    if (value >= 0)
        m_status = value;
}

} // namespace dalvo
