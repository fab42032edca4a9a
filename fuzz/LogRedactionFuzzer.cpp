// Camera answers built from fragments around numbered canaries, read by the
// link's log and by the hub: no canary the hub keeps as a camera value, plain
// or in Base64, ever reaches the log line.
#include "ManualClock.h"
#include "hub/MainView.h"
#include "link/MessageLogText.h"
#include "log/Logger.h"
#include "settings/LocalStorage.h"
#include "text/Base64.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const QString CameraKey = QStringLiteral("cam1");
const QString HouseDetails = QStringLiteral("4=Home,12345,")
    + dalvo::Base64::Encode(QStringLiteral("<Devices><Device><ID>50</ID><LOCATION>Yard</LOCATION><TYPE>600</TYPE>"
                                           "<NAME>Gate</NAME><C>cam1</C><GN>Ground</GN><GID>3</GID></Device>"
                                           "</Devices>"));

// Pieces of camera answers, with the ways an id may be written.
const QStringList Fragments {
    QStringLiteral("1=600"),       QStringLiteral("1=602"),      QStringLiteral("01=600"),
    QStringLiteral(" 1=602"),      QStringLiteral(","),          QStringLiteral("="),
    QStringLiteral("200000=cam1"), QStringLiteral("10010="),     QStringLiteral("PanPassword"),
    QStringLiteral("SnapShot"),    QStringLiteral("10011"),      QStringLiteral("10012"),
    QStringLiteral("010011"),      QStringLiteral(" 10012"),     QStringLiteral("\r\n10011"),
    QStringLiteral("+10012.5"),    QStringLiteral("4294977307"), QStringLiteral("10011="),
    QStringLiteral("10012="),      QStringLiteral("cam1"),
};

// A canary cannot be made of the other fragments: '#' comes only with it.
// Each is new in the whole run, so that none matches what an earlier input left.
QString newCanary()
{
    static quint64 made = 0;
    return QStringLiteral("#K%1#").arg(++made);
}

struct World
{
    World() { hub.ProcessServerMessage(HouseDetails); }

    static std::unique_ptr<QCoreApplication> makeApplication()
    {
        // No credential store to reach: passwords stay in memory.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        static int argc = 1;
        static char name[] = "fuzz_log_redaction";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QCoreApplication>(argc, argv);
    }

    std::unique_ptr<QCoreApplication> application = makeApplication();
    dalvo::LocalStorage storage {QDir::temp().filePath(QStringLiteral("fuzz_log_redaction.ini")),
                                 QStringLiteral("DalvoClientFuzz")};
    dalvo::test::ManualClock clock;
    // One house for every input: its cameras keep what earlier inputs sent,
    // which no later canary can match.
    dalvo::MainView hub {storage, clock, 7919};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static World world;

    // A byte below 128 picks a fragment or a canary, plain or in Base64; a
    // byte above stands for a character of its own.
    const qsizetype choices = Fragments.size() + 2;
    QString message;
    QStringList canaries;
    for (size_t i = 0; i < size; ++i) {
        const int byte = data[i];
        const qsizetype pick = byte % choices;
        if (byte >= 128) {
            const QChar character(byte - 96);
            if (character != u'#' && character != u'^')
                message += character;
        } else if (pick < Fragments.size()) {
            message += Fragments.at(pick);
        } else {
            const QString secret = newCanary();
            canaries << secret;
            message += pick == Fragments.size() ? secret : dalvo::Base64::Encode(secret);
        }
    }

    const QString logged = dalvo::MessageLogText::received(message);
    if (!message.startsWith(logged))
        std::abort();

    world.hub.ProcessServerMessage(message);
    // Every text of the message may have been taken as a command name.
    QStringList names;
    for (const QString &item : message.split(u','))
        names << item.split(u'=');
    for (const QString &name : names) {
        const QString kept = world.hub.DManager()->GetWebcamsCommand(CameraKey, name);
        for (const QString &secret : canaries) {
            if (kept.contains(secret) && (logged.contains(secret) || logged.contains(dalvo::Base64::Encode(secret))))
                std::abort();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An input that leaves log entries behind would make every run a leak check.
    dalvo::Logger::clear();
    return 0;
}
