#pragma once

#include "controls/ToggleControl.h"

namespace dalvo {

class Clock;

// The control of a garage door; its toggle is on ("Yes") while the door
// reports any status but 0. A door that has been silent for a while has its
// status asked for again.
class GarageDoorSwitch final : public ToggleControl
{
    Q_OBJECT
public:
    static inline const QString Open = QStringLiteral("1");
    static inline const QString Close = QStringLiteral("0");
    static constexpr int refreshInterval = 30; // seconds

    GarageDoorSwitch(HouseAccess &hub, Clock &clock, QObject *parent = nullptr);

    Kind controlKind() const override { return Kind::GarageDoor; }
    // The wait runs from creation, from each refresh and from each status.
    bool RefreshNeeded() override;

private:
    bool showsOn(qint32 status) const override { return status != 0; }
    bool requestOtherState(bool wasOn) override;
    void statusShown() override;

    Clock &m_clock;
    qint64 m_lastUpdate;
};

} // namespace dalvo
