#pragma once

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

    // <config folder>/deployment.conf
    static QString defaultPath();

    // Reads an INI file; a missing file keeps the defaults. Problems are
    // returned as messages and leave the value concerned at its default.
    QStringList load(const QString &path);

    qint32 challengeFactor() const { return m_challengeFactor; }
    void setChallengeFactor(qint32 factor) { m_challengeFactor = factor; }

    // A relative certificate file is read from the configuration file's folder.
    const LinkSettings &link() const { return m_link; }
    void setLink(const LinkSettings &link) { m_link = link; }

private:
    qint32 m_challengeFactor = DefaultChallengeFactor;
    LinkSettings m_link;
};

} // namespace dalvo
