#pragma once

#include <QString>

namespace dalvo::sim {

// The simulator's event log: one line per event, on stderr through Qt's
// message handler (category "dalvo.sim"), so tests can capture it.
class SimLog final
{
public:
    SimLog() = delete;

    static void write(const QString &line);
    // Text from the network with control characters and non-ASCII escaped,
    // so one event stays one line.
    static QString printable(const QString &text);
};

} // namespace dalvo::sim
