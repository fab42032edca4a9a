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
    // Follows the application's state: in front while it is active.
    explicit ScreenAwake(QObject *parent = nullptr);
    ~ScreenAwake() override;

    void setInFront(bool inFront);

private:
    void inhibit();
    void release();

    std::optional<uint> m_cookie;
    bool m_unavailableLogged = false;
};

} // namespace dalvo
