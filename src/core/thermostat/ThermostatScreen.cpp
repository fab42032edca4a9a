/*
 * Runs a thermostat screen from two sides: broadcasts come in through OnServerStatus, user actions
 * through the press and pick methods. Both change what is shown through the same helpers, which
 * emit a signal only when something changed. User actions then send a command through m_record,
 * while a status only updates the screen. The record's mode and hold go out with each set point,
 * so the helpers must store them before sendSetPoint runs.
 */
#include "thermostat/ThermostatScreen.h"

#include "devices/DeviceManager.h"
#include "house/HouseAccess.h"
#include "house/StatusFeed.h"
#include "log/Logger.h"
#include "thermostat/FanMode.h"
#include "thermostat/ThermostatModeType.h"

#include <QLocale>

#include <cmath>

namespace dalvo {

namespace {

QString deviceName(const HouseAccess &hub, const QString &deviceId)
{
    const DeviceManager *devices = hub.DManager();
    // Without a device manager or a matching device the name is empty, and it stays so, as the
    // screen reads it only once.
    const std::shared_ptr<Device> device = devices ? devices->GetDevice(deviceId) : nullptr;
    return device ? device->Name() : QString();
}

QString asText(double temperature)
{
    return QString::number(temperature, 'f', QLocale::FloatingPointShortest);
}

// The spinner has no entry below 0 or above its last one.
int positionOf(double setPoint)
{
    // 72.9 gives 72, 120 gives 99, and -3 or not-a-number gives 0. The range is tested on the
    // double because casting a value that int cannot hold is undefined.
    const double whole = std::trunc(setPoint);
    if (!(whole > 0))
        return 0;
    return whole >= ThermostatScreen::SetPointMaximum ? ThermostatScreen::SetPointMaximum : int(whole);
}

// The codes held are those of the choices, or empty for none.
template<class Choice> Choice choiceOf(const QString &code)
{
    // The enum values equal the codes, so "2" becomes Mode::Cool or Fan::On, depending on Choice.
    return code.isEmpty() ? Choice::None : Choice(code.toInt());
}

// Tells whether the field changed, so that callers can emit their signal only then.
template<class T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

ThermostatScreen::ThermostatScreen(Variant variant, HouseAccess &hub, StatusFeed &statuses, const QString &thermostatId,
                                   QObject *parent)
    : Screen(parent)
    , m_variant(std::move(variant))
    , m_hub(hub)
    , m_deviceId(thermostatId)
    , m_name(deviceName(hub, thermostatId))
{
    if (m_variant.logsParameter)
        Logger::Log(thermostatId);
    m_hub.GetFiltreteThermostatStatus(m_deviceId);
    m_statusChange = connect(&statuses, &StatusFeed::thermostatStatusChange, this, &ThermostatScreen::OnServerStatus);
    // The lambda can hold statuses by reference because that object is the sender: its connections
    // end with it.
    m_linkDownChange = connect(&statuses, &StatusFeed::linkDownChanged, this, [this, &statuses] {
        if (statuses.linkDown() && m_freshness.linkLost())
            emit staleChanged();
    });
}

// Ends the link watch too, so stale keeps its last value from here on. A second call finds nothing
// left to disconnect.
void ThermostatScreen::leave()
{
    disconnect(m_statusChange);
    disconnect(m_linkDownChange);
}

ThermostatScreen::Mode ThermostatScreen::selectedMode() const
{
    return choiceOf<Mode>(m_selectedMode);
}

ThermostatScreen::Fan ThermostatScreen::selectedFan() const
{
    return choiceOf<Fan>(m_selectedFan);
}

bool ThermostatScreen::hasModeCool() const
{
    return m_variant.modeChoices.contains(ThermostatModeType::COOL);
}

bool ThermostatScreen::hasModeHeat() const
{
    return m_variant.modeChoices.contains(ThermostatModeType::HEAT);
}

void ThermostatScreen::layOut(qreal height)
{
    if (m_laidOut)
        return;
    // Set whatever the outcome, so the first height decides for good. A height of exactly 300 is
    // not tall.
    m_laidOut = true;
    if (m_variant.stretchesBackRow && height > TallThreshold) {
        m_tallLayout = true;
        emit tallLayoutChanged();
    }
}

void ThermostatScreen::pressModeOff()
{
    pressMode(ThermostatModeType::OFF);
}

void ThermostatScreen::pressModeCool()
{
    pressMode(ThermostatModeType::COOL);
}

void ThermostatScreen::pressModeHeat()
{
    pressMode(ThermostatModeType::HEAT);
}

void ThermostatScreen::pressFanOn()
{
    pressFan(FanMode::ON);
}

void ThermostatScreen::pressFanAuto()
{
    pressFan(FanMode::AUTO);
}

void ThermostatScreen::pressHold()
{
    if (!m_holdVisible || !m_holdEnabled)
        return;
    // Must come before sendSetPoint, which reads the hold flag back from the record.
    showHold(true);
    sendSetPoint();
}

void ThermostatScreen::pressHoldLabel()
{
    if (!holdChecked())
        return;
    showHold(false);
    sendSetPoint();
}

void ThermostatScreen::pickSetPoint(int position)
{
    // A pick that repeats the entry already shown sends nothing.
    if (!m_setPointVisible || !m_setPointEnabled || position < 0 || position > SetPointMaximum
        || position == m_setPoint)
        return;
    setSetPoint(position);
    sendSetPoint();
}

void ThermostatScreen::OnServerStatus(const StatusChangeEventArgs &event)
{
    const Thermostat *status = event.DStatus() ? event.DStatus()->DThermostat().get() : nullptr;
    if (!status) {
        Logger::Log(QStringLiteral("<Error> Thermostat status without a thermostat record for ")
                    + event.Identification());
        return;
    }
    Logger::Log(QStringLiteral("Update event for Thermostat group ") + event.Identification() + u' '
                + asText(status->Temp()));
    if (event.Identification() != m_deviceId)
        return;
    // Stands after the id test, since another thermostat's status says nothing about the age of
    // the values shown here.
    if (m_freshness.statusShown())
        emit staleChanged();

    // Not-a-number fails the test too: no reading keeps the last one.
    if (status->Temp() > 0 && assign(m_currentTemperature, asText(status->Temp())))
        emit currentTemperatureChanged();

    // No mode matches no code.
    const QString mode = status->ThermostatMode().value_or(QString());
    // ModeSelected does its work inside this test, so it has to stand first: after the && it would
    // stop running once the spinner is enabled.
    if (ModeSelected(mode) && !m_setPointEnabled) {
        m_setPointEnabled = true;
        emit setPointEnabledChanged();
    }
    FanSelected(status->Fan().value_or(QString()));
    // Any other mode, Off included, leaves the shown set point as it was.
    if (mode == ThermostatModeType::COOL)
        setSetPoint(positionOf(status->TCool()));
    else if (mode == ThermostatModeType::HEAT)
        setSetPoint(positionOf(status->THeat()));
    // Off has just hidden the Hold button; the reported flag waits for another mode.
    if (mode != ThermostatModeType::OFF)
        showHold(status->Hold());
}

bool ThermostatScreen::ModeSelected(const QString &mode)
{
    const bool off = mode == ThermostatModeType::OFF;
    if (!off && mode != ThermostatModeType::COOL && mode != ThermostatModeType::HEAT)
        return false;
    m_record.SetThermostatMode(mode);
    // A mode this screen has no choice for marks none; the others are offered.
    const QString marked = m_variant.modeChoices.contains(mode) ? mode : QString();
    const bool selectionChanged = assign(m_selectedMode, marked);
    // assign stands before the ||, because after it a changed selection would skip the call and
    // leave the visibility outdated.
    if (assign(m_setPointVisible, !off) || selectionChanged)
        emit modeChanged();
    // Going from Off to Cool enables the Hold button but leaves it hidden until showHold(false)
    // runs.
    setHoldControls(off ? false : m_holdVisible, !off);
    return true;
}

void ThermostatScreen::FanSelected(const QString &fan)
{
    // Other codes, "1" and "3" among them, keep the choice marked so far. The record's fan is not
    // touched here; FanModeChange sets it.
    if (fan != FanMode::ON && fan != FanMode::AUTO)
        return;
    if (assign(m_selectedFan, fan))
        emit fanChanged();
}

void ThermostatScreen::pressMode(const QString &mode)
{
    if (!m_variant.modeChoices.contains(mode) || m_selectedMode == mode)
        return;
    // Does not enable the spinner: that waits for a status that reports the mode.
    ModeSelected(mode);
    m_record.ModeChange(mode, m_deviceId, m_hub);
}

void ThermostatScreen::pressFan(const QString &fan)
{
    if (m_selectedFan == fan)
        return;
    FanSelected(fan);
    m_record.FanModeChange(fan, m_deviceId, m_hub);
}

void ThermostatScreen::showHold(bool on)
{
    // Read before it is overwritten, because visibility alone can miss a change: with the button
    // already hidden by Off, turning hold on leaves m_holdVisible false, yet holdChecked changes.
    const bool wasOn = m_record.Hold();
    m_record.SetHold(on);
    const bool visibilityChanged = assign(m_holdVisible, !on);
    if (visibilityChanged || wasOn != on)
        emit holdChanged();
}

void ThermostatScreen::setHoldControls(bool visible, bool enabled)
{
    const bool visibilityChanged = assign(m_holdVisible, visible);
    if (assign(m_holdEnabled, enabled) || visibilityChanged)
        emit holdChanged();
}

void ThermostatScreen::setSetPoint(int position)
{
    if (assign(m_setPoint, position))
        emit setPointChanged();
}

void ThermostatScreen::sendSetPoint()
{
    // An entry's position is its temperature, so 72 goes out as "72".
    m_record.TemperatureChange(QString::number(m_setPoint), m_record.Hold(), m_deviceId, m_hub);
}

} // namespace dalvo
