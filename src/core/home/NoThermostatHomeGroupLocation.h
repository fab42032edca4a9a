#pragma once

#include "home/GroupLocation.h"

namespace dalvo {

// The tile of a group without a thermostat panel: location buttons only.
class NoThermostatHomeGroupLocation final : public GroupLocation
{
    Q_OBJECT
public:
    static constexpr int TallThreshold = 300;
    static inline const QString ButtonColour = QStringLiteral("#3fab15");

    explicit NoThermostatHomeGroupLocation(HouseAccess &hub, QObject *parent = nullptr);

    void Init(const QString &groupName) override;
};

} // namespace dalvo
