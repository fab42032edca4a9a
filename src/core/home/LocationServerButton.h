#pragma once

#include "controls/LocationNameLines.h"

#include <QObject>
#include <QString>

namespace dalvo {

class ServerConnector;

// One entry of the server selector. It holds no copy of the server's
// fields: a press reads them from the store at that moment.
class LocationServerButton final : public QObject
{
    Q_OBJECT
    // The entry's place in the stored list, from 1; -1 for the "Home" entry.
    Q_PROPERTY(int index READ Index CONSTANT)
    Q_PROPERTY(QString locationName READ locationName CONSTANT)
    // The name wrapped over the button's lines, top down.
    Q_PROPERTY(QStringList shownLines READ shownLines CONSTANT)

public:
    static constexpr int HomeIndex = -1;

    // A stored entry and its stored name.
    LocationServerButton(ServerConnector &hub, int index, const QString &locationName, QObject *parent = nullptr);
    // The "Home" entry, which starts the demo mode.
    LocationServerButton(ServerConnector &hub, QObject *parent = nullptr);

    int Index() const { return m_index; }
    QString locationName() const { return m_locationName; }
    QString line1() const { return m_lines[0]; }
    QString line2() const { return m_lines[1]; }
    QString line3() const { return m_lines[2]; }
    QString line4() const { return m_lines[3]; }
    QStringList shownLines() const { return LocationNameLines::readingOrder(m_lines); }

    // Makes the entry the active server and connects to it.
    Q_INVOKABLE void Press();

private:
    ServerConnector &m_hub;
    const int m_index;
    const QString m_locationName;
    LocationNameLines::Lines m_lines;
};

} // namespace dalvo
