#pragma once

#include <QObject>
#include <QString>

namespace dalvo {

class MainView;

// A wall panel's room: its screen opens each time the hub has loaded a house,
// at start-up and again after every reconnect, over the home screen alone.
class PinnedLocation final : public QObject
{
    Q_OBJECT
public:
    PinnedLocation(MainView &hub, QString location, QObject *parent = nullptr);

private:
    void open();

    MainView &m_hub;
    const QString m_location;
    // A new device list has come and its tiles are not built yet.
    bool m_houseLoading = false;
};

} // namespace dalvo
