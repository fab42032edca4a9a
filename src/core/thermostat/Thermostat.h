#pragma once

#include <QString>

#include <limits>
#include <optional>

namespace dalvo {

class RequestSink;
class Token;

// One thermostat's state as the server reported it, and the commands that
// change it. Text fields that may be unset are none until set, which is
// distinct from every code and from the empty text.
class Thermostat final
{
public:
    // Reads the field items of a status answer, from wherever the stream
    // stands to its end; the dispatch has already read the leading items.
    void Update(Token &items);

    // Each command hands its message, ending in "^", to the hub and returns it.
    // The mode and fan fields change only after the message has gone.
    QString ModeChange(const QString &mode, const QString &deviceId, RequestSink &hub);
    QString FanModeChange(const QString &fanMode, const QString &deviceId, RequestSink &hub);
    // Sets Hold first, then sends the set point with the current mode (empty
    // while no mode is known) and the hold flag.
    QString TemperatureChange(const QString &setPoint, bool hold, const QString &deviceId, RequestSink &hub);

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const std::optional<QString> &IP() const { return m_ip; }
    void SetIP(const std::optional<QString> &ip) { m_ip = ip; }
    double Temp() const { return m_temp; }
    void SetTemp(double temp) { m_temp = temp; }
    const std::optional<QString> &Fan() const { return m_fan; }
    void SetFan(const std::optional<QString> &fan) { m_fan = fan; }
    const std::optional<QString> &ThermostatMode() const { return m_thermostatMode; }
    void SetThermostatMode(const std::optional<QString> &mode) { m_thermostatMode = mode; }
    double TCool() const { return m_tCool; }
    void SetTCool(double setPoint) { m_tCool = setPoint; }
    double THeat() const { return m_tHeat; }
    void SetTHeat(double setPoint) { m_tHeat = setPoint; }
    double TAuto() const { return m_tAuto; }
    void SetTAuto(double setPoint) { m_tAuto = setPoint; }
    const QString &Model() const { return m_model; }
    void SetModel(const QString &model) { m_model = model; }
    const QString &UUID() const { return m_uuid; }
    void SetUUID(const QString &uuid) { m_uuid = uuid; }
    const QString &APIVersion() const { return m_apiVersion; }
    void SetAPIVersion(const QString &version) { m_apiVersion = version; }
    const QString &FWVersion() const { return m_fwVersion; }
    void SetFWVersion(const QString &version) { m_fwVersion = version; }
    const QString &LanFWVersion() const { return m_lanFwVersion; }
    void SetLanFWVersion(const QString &version) { m_lanFwVersion = version; }
    bool Hold() const { return m_hold; }
    void SetHold(bool hold) { m_hold = hold; }

private:
    QString m_name;
    std::optional<QString> m_ip;
    double m_temp = std::numeric_limits<double>::quiet_NaN();
    std::optional<QString> m_fan;
    std::optional<QString> m_thermostatMode;
    double m_tCool = 0.0;
    double m_tHeat = 0.0;
    double m_tAuto = 0.0;
    QString m_model;
    QString m_uuid;
    QString m_apiVersion;
    QString m_fwVersion;
    QString m_lanFwVersion;
    bool m_hold = false;
};

} // namespace dalvo
