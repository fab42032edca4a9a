#pragma once

#include "controls/LocationNameLines.h"
#include "location/DeviceControl.h"

#include <QString>

namespace dalvo {

class HouseAccess;

// A push tile that fires an event on the server when released. Events have
// no status.
class EventControl final : public dalvo::DeviceControl
{
    Q_OBJECT
    Q_PROPERTY(QStringList shownLines READ shownLines NOTIFY linesChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
public:
    static inline const QString FireValue = QStringLiteral("0");

    explicit EventControl(HouseAccess &hub, QObject *parent = nullptr);

    void Init(const QString &deviceId) override;
    QString deviceID() const override { return m_deviceId; }
    // An event tile keeps no type.
    QString deviceType() const override { return {}; }
    Kind controlKind() const override { return Kind::Event; }
    void UpdateNow(const QString &, const std::shared_ptr<Device> &) override { }

    QString line1() const { return m_lines[0]; }
    QString line2() const { return m_lines[1]; }
    QString line3() const { return m_lines[2]; }
    QString line4() const { return m_lines[3]; }
    QStringList shownLines() const { return LocationNameLines::readingOrder(m_lines); }
    bool pressed() const { return m_pressed; }

    // The pointer goes down on the tile.
    Q_INVOKABLE void press();
    // The pointer is lifted over the tile: the event fires.
    Q_INVOKABLE void release();

signals:
    void linesChanged();
    void pressedChanged();

private:
    void setPressed(bool pressed);

    HouseAccess &m_hub;
    QString m_deviceId;
    LocationNameLines::Lines m_lines;
    bool m_pressed = false;
};

} // namespace dalvo
