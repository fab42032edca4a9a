#pragma once

#include "config/DeploymentConfig.h"

#include <QObject>
#include <QQmlApplicationEngine>

namespace dalvo {

// The application: wires the core objects, the QML engine and the platform.
class DalvoClient final : public QObject
{
    Q_OBJECT
public:
    explicit DalvoClient(const DeploymentConfig &config, QObject *parent = nullptr);

    bool start();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);

    DeploymentConfig m_config;
    QQmlApplicationEngine m_engine;
};

} // namespace dalvo
