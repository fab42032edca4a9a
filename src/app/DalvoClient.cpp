#include "DalvoClient.h"

#include "log/Logger.h"

#include <QGuiApplication>
#include <QQuickStyle>

namespace dalvo {

DalvoClient::DalvoClient(const DeploymentConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &DalvoClient::onApplicationStateChanged);
}

bool DalvoClient::start()
{
    Logger::InitLogFile();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.load(QUrl(QStringLiteral("qrc:/Dalvo/qml/Main.qml")));
    return !m_engine.rootObjects().isEmpty();
}

void DalvoClient::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Phones and tablets suspend an app they send to the background; a desktop
    // window merely losing focus (Inactive) is still in the foreground.
    if (state == Qt::ApplicationSuspended)
        QCoreApplication::quit();
}

} // namespace dalvo
