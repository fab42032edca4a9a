#include "screens/ScreenStack.h"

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
    m_screens.pop_back();
    emit closed();
    emit depthChanged();
    if (Screen *below = top())
        below->shownAgain();
}

} // namespace dalvo
