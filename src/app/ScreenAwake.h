#pragma once

#include <QObject>

#include <optional>

namespace dalvo {

// Keeps the screen from blanking while the client is in front, through the
// desktop's screen-saver inhibit on the session bus. Where no screen saver
// answers there, it does nothing and says so once in the log.
class ScreenAwake final : public QObject
{
    Q_OBJECT
public:
    explicit ScreenAwake(QObject *parent = nullptr);
    ~ScreenAwake() override;

private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    void inhibit();
    void release();

    std::optional<uint> m_cookie;
    bool m_unavailableLogged = false;
};

} // namespace dalvo
