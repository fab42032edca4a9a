#pragma once

#include "screens/Screen.h"

#include <QList>
#include <QString>

#include <functional>

class QQuickWindow;

namespace dalvo {

class DalvoClient;
class MainView;

// Walks a started client through its screens and saves a picture of each.
class ScreenTour final
{
public:
    ScreenTour(DalvoClient &client, QString filePrefix);

    bool run();

private:
    // One picture: show brings the screens up, the tour shoots the top one
    // and closes them all again.
    struct Step
    {
        QString name;
        std::function<bool()> show;
    };

    QList<Step> steps();
    // Opens a location and waits for its controls.
    Step location(const QString &location, const QString &picture);
    // Opens a thermostat screen and waits for its first status.
    Step thermostat(void (MainView::*open)(const QString &), const QString &id, const QString &picture,
                    Screen::Kind kind);
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Opens nothing itself: waits until a screen of that kind shows on top.
    bool waitForScreen(Screen::Kind kind);
    // The visible button's own click, as a tap gives it.
    bool press(const QString &objectName);
    // Whether an item of that name shows.
    bool isShown(const QString &objectName) const;
    Screen *top() const;
    bool shoot(const QString &screen);
    void closeAll();
    QQuickWindow *window() const;

    DalvoClient &m_client;
    QString m_prefix;
};

} // namespace dalvo
