#include "messages/DebugLogView.h"

#include "log/Logger.h"

namespace dalvo {

void DebugLogView::showLog()
{
    const QString log = Logger::CommLog().join(QLatin1Char(','));
    if (log == m_displayArea)
        return;
    m_displayArea = log;
    emit displayAreaChanged();
}

} // namespace dalvo
