#include "messages/DebugLogView.h"

#include "log/Logger.h"

namespace dalvo {

void DebugLogView::showLog()
{
    const QString log = Logger::CommLog().join(QLatin1Char(','));
    const int cut = Logger::CutEntries();
    const QString notice = cut == 0 ? QString()
        : cut == 1                  ? QStringLiteral("1 line was cut; it ends with its full length.")
                                    : QStringLiteral("%1 lines were cut; each ends with its full length.").arg(cut);
    if (log == m_displayArea && notice == m_cutNotice)
        return;
    m_displayArea = log;
    m_cutNotice = notice;
    emit displayAreaChanged();
}

} // namespace dalvo
