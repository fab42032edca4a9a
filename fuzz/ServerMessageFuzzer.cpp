// Every reader of a server message: items, thermostat and irrigation statuses.
#include "irrigation/IrrigationController.h"
#include "protocol/Item.h"
#include "protocol/Token.h"
#include "thermostat/Thermostat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Incoming bytes become characters one for one, as the link reads them.
    const QString message = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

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
