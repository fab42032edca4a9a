#pragma once

#include "config/WeatherSettings.h"
#include "link/LinkSettings.h"

#include <QString>
#include <QStringList>

namespace dalvo {

// Settings of the deployment, not of the user: they must match the home
// server and survive the user clearing their own settings.
class DeploymentConfig final
{
public:
    static constexpr qint32 DefaultChallengeFactor = 7919;

    // How a wall panel shows the client.
    struct Panel
    {
        bool fullscreen = false;
        // The location whose screen opens whenever a house is loaded; empty for none.
        QString location;
    };

    // The user's deployment.conf, which overrides the system's.
    static QString defaultPath();
    // Every deployment.conf of the configuration folders, the system's first
    // and the user's last, so that reading them in order lets the user's win.
    static QStringList defaultPaths();
    // Why the file cannot be read as settings; empty when it can.
    static QString unreadableReason(const QString &path);

    // Reads an INI file over the values read so far; a missing file changes
    // nothing. Problems are returned as messages, one a line, and leave the
    // value concerned as it was. A weather setting that cannot be used is no
    // mere problem: see refusals.
    QStringList load(const QString &path);
    // Why the client must not start with the file it read, as it would not
    // with a bad option; empty when it may.
    const QStringList &refusals() const { return m_refusals; }

    qint32 challengeFactor() const { return m_challengeFactor; }
    void setChallengeFactor(qint32 factor) { m_challengeFactor = factor; }
    const Panel &panel() const { return m_panel; }
    Panel &panel() { return m_panel; }
    // The [weather] section; unset values stay empty.
    const WeatherSettings &weather() const { return m_weather; }
    WeatherSettings &weather() { return m_weather; }

    // A relative certificate file is read from the configuration file's folder.
    const LinkSettings &link() const { return m_link; }
    void setLink(const LinkSettings &link) { m_link = link; }

private:
    qint32 m_challengeFactor = DefaultChallengeFactor;
    Panel m_panel;
    WeatherSettings m_weather;
    QStringList m_refusals;
    LinkSettings m_link;
};

} // namespace dalvo
