/*
 * Gathers one camera's settings from the device manager into a plain value. The device yields the
 * address and the key under which its commands are looked up; from these come the full pan URLs
 * and the split host and port in conn. The result is a snapshot, so later changes in the device
 * list need another read.
 */
#include "camera/CameraSettings.h"

#include "devices/DeviceManager.h"
#include "text/TextNumber.h"

namespace dalvo {

CameraSettings CameraSettings::read(const DeviceManager *devices, const QString &deviceId)
{
    CameraSettings settings;
    const std::shared_ptr<Device> device = devices ? devices->GetDevice(deviceId) : nullptr;
    if (!device)
        return settings;
    const QString key = device->Controller();
    const auto command
        = [devices, &key](const char *name) { return devices->GetWebcamsCommand(key, QString::fromLatin1(name)); };
    const QString address = device->ControllerIdentification();
    // Must be set before the pan commands are read, since url() puts it in front of each path.
    settings.baseAddress = QStringLiteral("http://") + address;
    settings.deviceType = devices->DeviceItemType(deviceId);
    settings.wecamScreenHeight = TextNumber::toInt32(command("H"));
    settings.wecamScreenWidth = TextNumber::toInt32(command("W"));
    settings.streamPath = command("URL");
    settings.snapshotPath = command("SnapShot");
    settings.SingleClick = !command("SingleClick").isEmpty();
    if (!command("WebAuthNeeded").isEmpty()) {
        settings.WebAuthNeeded = true;
        settings.PanPassword = command("PanPassword");
        settings.PanUser = command("PanUser");
    }
    // This one command decides for all eight. The others are not tested, so an empty one yields
    // the bare base address.
    if (!command("PanUpStart").isEmpty()) {
        settings.PanUpStart = settings.url(command("PanUpStart"));
        settings.PanUpStop = settings.url(command("PanUpStop"));
        settings.PanDownStart = settings.url(command("PanDownStart"));
        settings.PanDownStop = settings.url(command("PanDownStop"));
        settings.PanRightStart = settings.url(command("PanRightStart"));
        settings.PanRightStop = settings.url(command("PanRightStop"));
        settings.PanLeftStart = settings.url(command("PanLeftStart"));
        settings.PanLeftStop = settings.url(command("PanLeftStop"));
        settings.bCanPan = true;
    }

    settings.conn.httpUrl = address;
    settings.conn.cgi = settings.streamPath;
    // "cam:8080" has its colon at 3, which gives host "cam" and port 8080. Without a colon the
    // whole text is the host and the port stays 80.
    const qsizetype colon = address.indexOf(u':');
    if (colon > 0) {
        settings.conn.port = TextNumber::toInt32(address.mid(colon + 1));
        settings.conn.httpUrl = address.left(colon);
    }
    return settings;
}

} // namespace dalvo
