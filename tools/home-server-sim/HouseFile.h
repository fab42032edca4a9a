#pragma once

#include "devices/DeviceListReader.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace dalvo::sim {

// One entry of the device list, with the fields the client reads.
struct SimDevice : DeviceListEntry
{
    // Camera entries only: the values of the camera commands given in the file.
    QMap<QString, QString> cameraCommands;
};

// A device list XML in the client's format, with the house's name and postal
// code as attributes of its root. The file's text is sent to the client as it
// is, not rebuilt, so that what the file says reaches the client unchanged;
// every device needs an ID of its own, under which the house keeps its state.
class HouseFile final
{
public:
    static inline const QString DefaultPath = QStringLiteral(":/home-server-sim/house.xml");
    // The CID of a camera the simulator plays itself: the house details carry
    // the address of its camera server in its place.
    static inline const QString SimulatedCamera = QStringLiteral("sim-camera");

    static std::optional<HouseFile> read(const QByteArray &xml, QString *error);
    static std::optional<HouseFile> readFile(const QString &path, QString *error);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &zip() const { return m_zip; }
    void setZip(const QString &zip) { m_zip = zip; }
    const QList<SimDevice> &devices() const { return m_devices; }
    // The cameras whose CID is SimulatedCamera, in the order of the file.
    QList<SimDevice> simulatedCameras() const;
    // "host:port" of each simulated camera, in the same order.
    void setCameraAddresses(const QStringList &addresses) { m_cameraAddresses = addresses; }

    // Why the name or postal code cannot travel in the house details, or empty.
    QString problem() const;
    QString detailsMessage() const;

private:
    QByteArray m_xml;
    QString m_name;
    QString m_zip;
    QList<SimDevice> m_devices;
    QStringList m_cameraAddresses;
};

} // namespace dalvo::sim
