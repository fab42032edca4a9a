// The hub's dispatch of one server message: device, thermostat, irrigation
// and camera answers, and house details with their Base64 device list.
#include "ManualClock.h"
#include "hub/MainView.h"
#include "link/ReceivedMessage.h"
#include "settings/LocalStorage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct World
{
    World()
    {
        // No credential store to reach: passwords stay in memory.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        static int argc = 1;
        static char name[] = "fuzz_hub_message";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        storage = std::make_unique<dalvo::LocalStorage>(QDir::temp().filePath(QStringLiteral("fuzz_hub_message.ini")),
                                                        QStringLiteral("DalvoClientFuzz"));
    }

    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<dalvo::LocalStorage> storage;
    dalvo::test::ManualClock clock;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static World world;
    // Read as the link reads a message.
    const QString message
        = dalvo::ReceivedMessage(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))).text();
    {
        dalvo::MainView hub(*world.storage, world.clock, 7919);
        hub.ProcessServerMessage(message);
        // Drains the camera requests a device list queued.
        world.clock.advance(1000);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
