#pragma once

#include "HouseState.h"
#include "SimCamera.h"
#include "SimSession.h"

#include <QString>
#include <QStringList>

namespace dalvo::sim {

// The simulator's command line, parsed without side effects beyond reading
// the password file.
class SimCommandLine final
{
public:
    // `arguments` includes the program name first, as QCoreApplication gives it.
    static SimCommandLine parse(const QStringList &arguments);
    static QString helpText();

    bool helpRequested = false;
    // Set when the command line is unusable; the program then exits with code 2.
    QString error;
    quint16 port = 0;
    QString housePath = HouseFile::DefaultPath;
    // Unset when empty: the house file's own details stand.
    QString name;
    QString zip;
    SessionSettings session;
    HouseState::Timing timing;
    quint16 weatherPort = 0;
    // Empty: a new random key.
    QString weatherKey;
    quint16 cameraPort = 0;
    SimCamera::Picture camera;
};

} // namespace dalvo::sim
