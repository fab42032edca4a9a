#pragma once

#include "screens/Screen.h"

#include <QObject>
#include <QString>

namespace dalvo {

// Shows the in-memory log as it stands when asked, not as it grows.
// Not final: the UI registers default-constructible types by deriving from them.
class DebugLogView : public dalvo::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString displayArea READ displayArea NOTIFY displayAreaChanged)
    // Says how many of the lines shown were cut; empty when none was.
    Q_PROPERTY(QString cutNotice READ cutNotice NOTIFY displayAreaChanged)

public:
    using Screen::Screen;

    Kind kind() const override { return Kind::Log; }
    QString displayArea() const { return m_displayArea; }
    QString cutNotice() const { return m_cutNotice; }
    // Fills the area with every log entry, oldest first, joined by ",".
    Q_INVOKABLE void showLog();
    // The log as it stands, for a person to send: the version and the start
    // time on top, then one entry a line, oldest first.
    Q_INVOKABLE QString copyText() const;

signals:
    void displayAreaChanged();

private:
    QString m_displayArea;
    QString m_cutNotice;
};

} // namespace dalvo
