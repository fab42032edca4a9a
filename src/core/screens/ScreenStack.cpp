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
    while (!m_leaving.empty()) {
        std::unique_ptr<Screen> screen(m_leaving.back().release());
        m_leaving.pop_back();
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
    m_leaving.push_back(std::move(m_screens.back()));
    m_screens.pop_back();
    emit closed();
    emit depthChanged();
    if (Screen *below = top())
        below->shownAgain();
}

void ScreenStack::release(Screen *screen)
{
    const auto found = std::find_if(m_leaving.begin(), m_leaving.end(),
                                    [screen](const Owned &leaving) { return leaving.get() == screen; });
    if (found != m_leaving.end())
        m_leaving.erase(found);
}

} // namespace dalvo
