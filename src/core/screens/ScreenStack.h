#pragma once

#include "lifetime/DeleteLater.h"
#include "screens/Screen.h"

#include <QObject>

#include <memory>
#include <vector>

namespace dalvo {

// The screens opened over the home screen, newest last. The home screen (the
// hub) is not on it: it lives for the whole process.
//
// A closed screen has left at once, but its logic lives on in the leaving list
// until the UI says its page is gone, so the page can bind to it while it
// slides out.
// Not final: the UI registers default-constructible types by deriving from them.
class ScreenStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
public:
    using QObject::QObject;
    ~ScreenStack() override;

    void open(std::unique_ptr<Screen> screen);
    // Closes the top screen; the one below shows again.
    Q_INVOKABLE void close();
    // The page of a closed screen is gone: its logic goes too. A screen that
    // is open or already released is left alone.
    Q_INVOKABLE void release(dalvo::Screen *screen);

    int depth() const { return int(m_screens.size()); }
    Screen *top() const { return m_screens.empty() ? nullptr : m_screens.back().get(); }

signals:
    void opened(dalvo::Screen *screen);
    void closed();
    void depthChanged();

private:
    // A screen may close itself from inside its own handlers.
    std::vector<std::unique_ptr<Screen, DeleteLater>> m_screens;
    std::vector<std::unique_ptr<Screen>> m_leaving;
};

} // namespace dalvo
