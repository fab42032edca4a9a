#pragma once

#include <utility>

namespace dalvo {

// Whether what a face shows of a device's last status may be out of date:
// from the link's loss, once a status was shown, until the next status.
class StatusFreshness final
{
public:
    bool stale() const { return m_stale; }
    // Each says whether stale changed.
    bool linkLost() { return m_shown && !std::exchange(m_stale, true); }
    bool statusShown()
    {
        m_shown = true;
        return std::exchange(m_stale, false);
    }

private:
    bool m_shown = false;
    bool m_stale = false;
};

} // namespace dalvo
