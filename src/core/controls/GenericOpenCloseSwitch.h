#pragma once

#include "controls/ToggleControl.h"

namespace dalvo {

class Clock;

// The control of an open/close device such as a valve. Its toggle is on
// while the device reports open (status 0). Devices of type "400" are
// polled: their status is asked for again, less often as time goes by.
class GenericOpenCloseSwitch final : public ToggleControl
{
    Q_OBJECT
public:
    static inline const QString Open = QStringLiteral("0");
    static inline const QString Close = QStringLiteral("255");
    static constexpr int FirstRefreshInterval = 30;
    static constexpr int RefreshIntervalStep = 5;
    static constexpr int LongestRefreshInterval = 60;

    GenericOpenCloseSwitch(HouseAccess &hub, Clock &clock, QObject *parent = nullptr);

    Kind controlKind() const override { return Kind::OpenClose; }
    // The wait runs from creation and from each refresh; statuses do not
    // restart it.
    bool RefreshNeeded() override;

private:
    bool showsOn(qint32 status) const override { return status == 0; }
    bool requestOtherState(bool wasOn) override;

    Clock &m_clock;
    int refreshInterval = FirstRefreshInterval; // seconds
    qint64 m_lastUpdate;
};

} // namespace dalvo
