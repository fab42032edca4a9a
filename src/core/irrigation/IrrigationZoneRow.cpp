/*
 * Each setter compares first and emits its signal only on a real change, so the panel can push a
 * repeated value to its rows without causing a notification.
 */
#include "irrigation/IrrigationZoneRow.h"

#include <algorithm>

namespace dalvo {

IrrigationZoneRow::IrrigationZoneRow(int zone, QObject *parent)
    : QObject(parent)
    , m_zone(zone)
{
}

void IrrigationZoneRow::assign(const QString &zoneId, const QString &name)
{
    // Testing m_shown as well lets a first assignment through even when id and name are both
    // empty, so the row still appears.
    if (m_shown && m_zoneId == zoneId && m_name == name)
        return;
    m_zoneId = zoneId;
    m_name = name;
    m_shown = true;
    emit zoneChanged();
}

void IrrigationZoneRow::setStatus(const QString &text, const QString &color)
{
    if (m_statusText == text && m_statusColor == color)
        return;
    m_statusText = text;
    m_statusColor = color;
    emit statusChanged();
}

void IrrigationZoneRow::setRunTime(int runTime)
{
    // The limit comes before the comparison: -5 on a row already at 0 emits nothing.
    runTime = std::max(runTime, 0);
    if (m_runTime == runTime)
        return;
    m_runTime = runTime;
    emit runTimeChanged();
}

void IrrigationZoneRow::setRadioChecked(bool checked)
{
    if (m_radioChecked == checked)
        return;
    m_radioChecked = checked;
    emit radioChanged();
}

void IrrigationZoneRow::setRadioVisible(bool visible)
{
    if (m_radioVisible == visible)
        return;
    m_radioVisible = visible;
    emit radioChanged();
}

} // namespace dalvo
