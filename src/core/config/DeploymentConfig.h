#pragma once

#include "config/WeatherSettings.h"

#include <QString>
#include <QStringList>

namespace dalvo {

// Settings of the deployment, not of the user: they must match the home
// server and survive the user clearing their own settings.
class DeploymentConfig final
{
public:
    static constexpr qint32 DefaultChallengeFactor = 7919;

    // <config folder>/deployment.conf
    static QString defaultPath();

    // Reads an INI file; a missing file keeps the defaults. Problems are
    // returned as messages and leave the value concerned at its default. A
    // weather setting that cannot be used is no mere problem: see refusals.
    QStringList load(const QString &path);
    // Why the client must not start with the file it read, as it would not
    // with a bad option; empty when it may.
    const QStringList &refusals() const { return m_refusals; }

    qint32 challengeFactor() const { return m_challengeFactor; }
    void setChallengeFactor(qint32 factor) { m_challengeFactor = factor; }
    // The [weather] section; unset values stay empty.
    const WeatherSettings &weather() const { return m_weather; }
    WeatherSettings &weather() { return m_weather; }

private:
    qint32 m_challengeFactor = DefaultChallengeFactor;
    WeatherSettings m_weather;
    QStringList m_refusals;
};

} // namespace dalvo
