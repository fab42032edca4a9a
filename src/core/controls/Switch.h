#pragma once

#include "controls/ToggleControl.h"

namespace dalvo {

// The control of a switch or an outlet: on or off.
class Switch final : public ToggleControl
{
    Q_OBJECT
public:
    static inline const QString On = QStringLiteral("255");
    static inline const QString Off = QStringLiteral("0");

    Switch(HouseAccess &hub, Clock &clock, QObject *parent = nullptr);

    Kind controlKind() const override { return Kind::Switch; }

private:
    bool showsOn(qint32 status) const override { return status != 0; }
    bool requestOtherState(bool wasOn) override;
};

} // namespace dalvo
