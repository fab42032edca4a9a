#pragma once

#include "weather/WeatherObj.h"

#include <QByteArray>

#include <functional>

namespace dalvo {

// Reads a feed answer into a WeatherObj, step by step in a fixed order, and
// lets its screen show what is parsed so far at three points.
class WeatherFeedParser final
{
public:
    struct DisplayPoints
    {
        // The current conditions are in.
        std::function<void()> currentConditions;
        // The current condition picture's address is in.
        std::function<void()> picture;
        // The forecast days are in: the parse has ended well.
        std::function<void()> forecast;
    };

    // Whether the forecast days get their day names.
    enum class DayNames { Left, Named };

    WeatherFeedParser() = delete;

    // Fills `weather` from the answer; forecast days start as made `now`.
    // Throws WeatherError at the first step that fails; what was filled and
    // shown before it stays.
    static void parse(const QByteArray &answer, WeatherObj &weather, const QDateTime &now, DayNames dayNames,
                      const DisplayPoints &display);
};

} // namespace dalvo
