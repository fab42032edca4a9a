#pragma once

#include "lifetime/DeleteLater.h"
#include "screens/Screen.h"

#include <QObject>

#include <memory>
#include <vector>

namespace dalvo {

// The screens opened over the home screen, newest last. The home screen (the
// hub) is not on it: it lives for the whole process.
class ScreenStack final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    using QObject::QObject;
    ~ScreenStack() override;

    void open(std::unique_ptr<Screen> screen);
    // Closes the top screen; the one below shows again.
    Q_INVOKABLE void close();

    int depth() const { return int(m_screens.size()); }
    Screen *top() const { return m_screens.empty() ? nullptr : m_screens.back().get(); }

signals:
    void opened(dalvo::Screen *screen);
    void closed();
    void depthChanged();

private:
    // A screen may close itself from inside its own handlers.

    std::vector<std::unique_ptr<Screen, DeleteLater>> m_screens;
};

} // namespace dalvo
