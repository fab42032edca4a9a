#pragma once

#include <QString>

namespace dalvo {

// A group of the house that gets a tile on the home screen.
struct GroupTile
{
    static constexpr int ThermostatGroup = 1;

    QString name;
    int type = 0;

    bool operator==(const GroupTile &) const = default;
};

} // namespace dalvo
