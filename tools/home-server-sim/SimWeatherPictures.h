#pragma once

#include <QByteArray>

namespace dalvo::sim {

// The condition pictures the simulated feed points at, drawn once each.
class SimWeatherPictures final
{
public:
    enum class Kind { Sun, Moon, SunAndCloud, MoonAndCloud, Cloud, Rain, Storm, Snow, Fog };

    static constexpr int Size = 96;

    SimWeatherPictures() = delete;

    // A transparent GIF of Size x Size pixels.
    static QByteArray gif(Kind kind);
};

} // namespace dalvo::sim
