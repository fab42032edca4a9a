#pragma once

#include "house/StatusFreshness.h"
#include "screens/Screen.h"
#include "thermostat/Thermostat.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

namespace dalvo {

class HouseAccess;
class StatusChangeEventArgs;
class StatusFeed;

// What the three thermostat screens share: one thermostat's name, reading,
// mode, fan, hold and set point, kept from the hub's thermostat broadcasts,
// and the commands the user sends through the screen's own record.
//
// A mode or fan choice is a button and a label in one place: the selected
// choice shows its label, every other one its button.
class ThermostatScreen : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    // Empty until a broadcast reports a temperature above 0.
    Q_PROPERTY(QString currentTemperature READ currentTemperature NOTIFY currentTemperatureChanged)
    // The mode whose label shows, among the choices this screen has (Off on
    // every screen, Cool and Heat as hasModeCool and hasModeHeat say).
    Q_PROPERTY(dalvo::ThermostatScreen::Mode selectedMode READ selectedMode NOTIFY modeChanged)
    Q_PROPERTY(bool hasModeCool READ hasModeCool CONSTANT)
    Q_PROPERTY(bool hasModeHeat READ hasModeHeat CONSTANT)
    // The fan choice whose label shows.
    Q_PROPERTY(dalvo::ThermostatScreen::Fan selectedFan READ selectedFan NOTIFY fanChanged)
    // The spinner's container.
    Q_PROPERTY(bool setPointVisible READ setPointVisible NOTIFY modeChanged)
    // The spinner's entries are the whole degrees 0 to setPointMaximum: an
    // entry's position is its temperature.
    Q_PROPERTY(int setPoint READ setPoint NOTIFY setPointChanged)
    Q_PROPERTY(int setPointMaximum READ setPointMaximum CONSTANT)
    // False, and the spinner shows no value and sends nothing, until a status
    // of this thermostat has reported its mode: a set point needs the mode it
    // goes with.
    Q_PROPERTY(bool setPointEnabled READ setPointEnabled NOTIFY setPointEnabledChanged)
    // The Hold button; HoldLabel shows while holdChecked.
    Q_PROPERTY(bool holdVisible READ holdVisible NOTIFY holdChanged)
    Q_PROPERTY(bool holdEnabled READ holdEnabled NOTIFY holdChanged)
    Q_PROPERTY(bool holdChecked READ holdChecked NOTIFY holdChanged)
    // Rows H1 to H3 twice their height and the back row H5 filling the rest,
    // its content at the bottom.
    Q_PROPERTY(bool tallLayout READ tallLayout NOTIFY tallLayoutChanged)
    // The reading, mode, fan and set point shown may be out of date: the link
    // went down after the last status, and none has come since.
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)

public:
    // The mode and fan choices the screen marks, valued as the server's codes
    // (ThermostatModeType, FanMode); None while no choice shows.
    enum class Mode { None = -1, Off = 0, Heat = 1, Cool = 2 };
    Q_ENUM(Mode)
    enum class Fan { None = -1, Auto = 0, On = 2 };
    Q_ENUM(Fan)

    static constexpr int SetPointMaximum = 99;
    static constexpr qreal TallThreshold = 300;

    Kind kind() const override { return m_variant.kind; }
    // Ends the subscription to the hub's thermostat broadcasts.
    void leave() override;

    QString deviceId() const { return m_deviceId; }
    QString name() const { return m_name; }
    QString currentTemperature() const { return m_currentTemperature; }
    Mode selectedMode() const;
    bool hasModeCool() const;
    bool hasModeHeat() const;
    Fan selectedFan() const;
    bool setPointVisible() const { return m_setPointVisible; }
    int setPoint() const { return m_setPoint; }
    int setPointMaximum() const { return SetPointMaximum; }
    bool setPointEnabled() const { return m_setPointEnabled; }
    bool holdVisible() const { return m_holdVisible; }
    bool holdEnabled() const { return m_holdEnabled; }
    bool holdChecked() const { return m_record.Hold(); }
    bool tallLayout() const { return m_tallLayout; }
    bool stale() const { return m_freshness.stale(); }
    // The mode and hold last shown and the fan last sent.
    const Thermostat &record() const { return m_record; }

    // The UI calls it with the screen's height when it first lays the screen
    // out; later calls change nothing.
    Q_INVOKABLE void layOut(qreal height);

    // The user's presses. Each shows its change at once and then sends its
    // command; a press on a control that is not shown, or disabled, does nothing.
    Q_INVOKABLE void pressModeOff();
    Q_INVOKABLE void pressModeCool();
    Q_INVOKABLE void pressModeHeat();
    Q_INVOKABLE void pressFanOn();
    Q_INVOKABLE void pressFanAuto();
    Q_INVOKABLE void pressHold();
    Q_INVOKABLE void pressHoldLabel();
    // The user turned the spinner to another entry.
    Q_INVOKABLE void pickSetPoint(int position);

signals:
    void currentTemperatureChanged();
    void modeChanged();
    void fanChanged();
    void setPointChanged();
    void setPointEnabledChanged();
    void holdChanged();
    void tallLayoutChanged();
    void staleChanged();

protected:
    // Where the three screens differ.
    struct Variant
    {
        Kind kind;
        bool logsParameter;
        bool stretchesBackRow;
        // The mode codes whose choices the screen has and marks.
        QStringList modeChoices;
    };

    // Opens the screen: asks for the thermostat's status and listens for it.
    ThermostatScreen(Variant variant, HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId,
                     QObject *parent);

private:
    void OnServerStatus(const StatusChangeEventArgs &event);
    // False when the code is none of the modes, which changes nothing.
    bool ModeSelected(const QString &mode);
    void FanSelected(const QString &fan);
    void pressMode(const QString &mode);
    void pressFan(const QString &fan);
    void showHold(bool on);
    void setHoldControls(bool visible, bool enabled);
    void setSetPoint(int position);
    void sendSetPoint();

    const Variant m_variant;
    HouseAccess &m_hub;
    const QString m_deviceId;
    const QString m_name;
    Thermostat m_record;
    QString m_currentTemperature;
    QString m_selectedMode;
    QString m_selectedFan;
    bool m_setPointVisible = true;
    int m_setPoint = 0;
    bool m_setPointEnabled = false;
    bool m_holdVisible = true;
    bool m_holdEnabled = false;
    bool m_tallLayout = false;
    bool m_laidOut = false;
    StatusFreshness m_freshness;
    QMetaObject::Connection m_statusChange;
    QMetaObject::Connection m_linkDownChange;
};

} // namespace dalvo
