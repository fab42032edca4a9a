// Every reader of a server message: items, thermostat and irrigation statuses.
#include "irrigation/IrrigationController.h"
#include "link/ReceivedMessage.h"
#include "protocol/Item.h"
#include "protocol/Token.h"
#include "thermostat/Thermostat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Read as the link reads a message.
    const QString message
        = dalvo::ReceivedMessage(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))).text();

    dalvo::Token items(message, QStringLiteral(","));
    while (items.HasElements())
        dalvo::Item item(items.NextItem());
    items.GetToken(2);

    dalvo::Token thermostatItems(message, QStringLiteral(","));
    dalvo::Thermostat thermostat;
    thermostat.Update(thermostatItems);

    dalvo::IrrigationController controller(QStringLiteral("1"));
    controller.UpdateStatus(message);
    return 0;
}
