#include "screens/ScreenStack.h"

#include <algorithm>

namespace dalvo {

ScreenStack::~ScreenStack()
{
    // Nothing runs inside a screen's handler any more: delete at once.
    while (!m_screens.empty()) {
        std::unique_ptr<Screen> screen(m_screens.back().release());
        m_screens.pop_back();
        screen->leave();
    }
}

void ScreenStack::open(std::unique_ptr<Screen> screen)
{
    if (Screen *below = top())
        below->covered();
    m_screens.emplace_back(screen.release());
    emit opened(m_screens.back().get());
    emit depthChanged();
}

void ScreenStack::close()
{
    if (m_screens.empty())
        return;
    m_screens.back()->leave();
    m_leaving.emplace_back(m_screens.back().release());
    m_screens.pop_back();
    emit closed();
    emit depthChanged();
    if (Screen *below = top())
        below->shownAgain();
}

void ScreenStack::release(Screen *screen)
{
    const auto found
        = std::find_if(m_leaving.begin(), m_leaving.end(),
                       [screen](const std::unique_ptr<Screen> &leaving) { return leaving.get() == screen; });
    if (found == m_leaving.end())
        return;
    // The UI releases it from inside a signal of the page. It goes once the
    // event loop is back, or with the stack if that goes first.
    Screen *released = found->release();
    m_leaving.erase(found);
    released->setParent(this);
    released->deleteLater();
}

} // namespace dalvo
