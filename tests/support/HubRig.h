#pragma once

#include "LoopbackServer.h"
#include "ManualClock.h"
#include "hub/MainView.h"
#include "settings/LocalStorage.h"

#include <QStringList>
#include <QTemporaryDir>

namespace dalvo::test {

// A hub in virtual time over settings of its own. Until connectTo it has no
// link and, once started, is in demo mode.
struct HubRig
{
    HubRig();

    QString settingsFile() const;
    // Linked to the server, out of demo mode; false when the link fails.
    [[nodiscard]] bool connectTo(LoopbackServer &server);
    // Then logged on, so that commands go out; the log-on is not among sentSince.
    [[nodiscard]] bool logOnTo(LoopbackServer &server);
    // What the hub has sent to the server since the last call. A marker
    // request sent last proves that nothing sent before it is still on its way.
    QStringList sentSince(LoopbackServer &server);

    QTemporaryDir folder;
    LocalStorage storage;
    ManualClock clock;
    MainView hub;

private:
    int m_markers = 0;
    qsizetype m_seen = 0;
};

} // namespace dalvo::test
