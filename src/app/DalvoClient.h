#pragma once

#include "config/DeploymentConfig.h"
#include "hub/MainView.h"
#include "settings/LocalStorage.h"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSize>

namespace dalvo {

// The application: wires the core objects, the QML engine and the platform.
class DalvoClient final : public QObject
{
    Q_OBJECT
public:
    struct Places
    {
        QString settingsFile = LocalStorage::defaultFilePath();
        QString credentialService = QStringLiteral("DalvoClient");
    };

    DalvoClient(const DeploymentConfig &config, Clock &clock, const Places &places, QObject *parent = nullptr);

    LocalStorage &storage() { return m_storage; }
    MainView &hub() { return m_hub; }
    QQmlApplicationEngine &engine() { return m_engine; }
    // The client's one window; none until start() has loaded the screens.
    QQuickWindow *window() const;
    // Loads the screens and starts the hub; false when the screens cannot load.
    // The window opens at windowSize when one is given.
    bool start(QSize windowSize = {});

signals:
    // The platform has sent the client to the background: the next start
    // begins from nothing, so the application quits.
    void leftForeground();

private:
    void onApplicationStateChanged(Qt::ApplicationState state);

    // Declared first so that it outlives the hub and its link.
    LocalStorage m_storage;
    MainView m_hub;
    QQmlApplicationEngine m_engine;
};

} // namespace dalvo
