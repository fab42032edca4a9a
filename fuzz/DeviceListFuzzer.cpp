// The device list arrives from the network as XML.
#include "devices/DeviceManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes as the hub hands them over: the decoded list, any bytes.
    dalvo::DeviceManager manager {QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))};
    for (const QString &group : manager.GNames()) {
        manager.GroupIdType(group);
        if (QStringList *locations = manager.GroupLocations(group)) {
            for (const QString &location : *locations) {
                for (const QString &id : manager.LocationDevices(location).value_or(QStringList()))
                    manager.DeviceSwitchStatusChange(id, QStringLiteral("255"));
            }
        }
    }
    for (const QString &camera : manager.Webcams().value_or(QStringList()))
        manager.SetWebcamsCommand(camera, QStringLiteral("URL"), QStringLiteral("/"));
    return 0;
}
