#pragma once

#include <QObject>

namespace dalvo {

// The logic of one screen of the stack. The stack owns it; the UI draws it.
class Screen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(dalvo::Screen::Kind kind READ kind CONSTANT)
public:
    // Which screen the UI shows for this logic.
    enum class Kind { Location, Thermostat, ThermostatCool, ThermostatHeat, Setup, Message, Log, WeatherForecast, FullVideo };
    Q_ENUM(Kind)

    using QObject::QObject;

    virtual Kind kind() const = 0;

    // Another screen was opened on top of this one.
    virtual void covered() { }
    // The screen on top of this one closed.
    virtual void shownAgain() { }
    // The user leaves: end everything that runs.
    virtual void leave() { }
};

} // namespace dalvo
