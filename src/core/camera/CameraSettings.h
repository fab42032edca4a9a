#pragma once

#include "camera/Connection.h"

#include <QString>

namespace dalvo {

class DeviceManager;

// What both camera screens know of one camera: its address from the device
// list and its commands as the home server supplied them. A command is
// configured when it is not empty.
struct CameraSettings
{
    // The text both camera screens show when the camera fails them.
    static inline const QString ErrorText = QStringLiteral("Unable to connect to deivce ");

    // Reads the device's address and its camera key's commands; a device the
    // manager does not know leaves every default.
    static CameraSettings read(const DeviceManager *devices, const QString &deviceId);

    // The base address followed directly by a command's path.
    QString url(const QString &path) const { return baseAddress + path; }

    QString deviceType;
    // "http://" and the address text unchanged, port included.
    QString baseAddress;
    int wecamScreenWidth = 640;
    int wecamScreenHeight = 480;
    QString streamPath;
    QString snapshotPath;
    // Full URLs, read only when "PanUpStart" is configured.
    QString PanUpStart;
    QString PanUpStop;
    QString PanDownStart;
    QString PanDownStop;
    QString PanRightStart;
    QString PanRightStop;
    QString PanLeftStart;
    QString PanLeftStop;
    bool bCanPan = false;
    bool SingleClick = false;
    // Any configured value, "0" too, asks for credentials.
    bool WebAuthNeeded = false;
    QString PanUser;
    QString PanPassword;
    Connection conn;
};

} // namespace dalvo
