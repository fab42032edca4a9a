#include "config/CommandLineServer.h"

#include "settings/ActiveServer.h"
#include "settings/LocalStorage.h"

namespace dalvo {

namespace {

const QString LocationName = QStringLiteral("LocationName");
const QString Ip = QStringLiteral("IP");
const QString Port = QStringLiteral("Port");
const QString Password = QStringLiteral("Password");

std::optional<int> storedIndex(const LocalStorage &storage, const QString &host, const QString &port)
{
    const int count = storage.LocationServerCount();
    for (int index = 1; index <= count; ++index) {
        if (storage.ReadLocationServerSetting(index, Ip) == host
            && storage.ReadLocationServerSetting(index, Port) == port)
            return index;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> storeCommandLineServer(LocalStorage &storage, const QString &host, const QString &port,
                                          const std::optional<QString> &password)
{
    std::optional<int> index = storedIndex(storage, host, port);
    if (!index) {
        const int count = storage.LocationServerCount();
        if (count >= LocalStorage::MaxLocationServers)
            return std::nullopt;
        index = count + 1;
        storage.WriteLocationServerSetting(*index, LocationName, host);
        storage.WriteLocationServerSetting(*index, Ip, host);
        storage.WriteLocationServerSetting(*index, Port, port);
        storage.WriteSetting(QStringLiteral("LocationServerCount"), QString::number(*index));
    }
    if (password)
        storage.WriteLocationServerSetting(*index, Password, password);
    chooseActiveServer(storage, storage.ReadLocationServerSetting(*index, LocationName),
                       storage.ReadLocationServerSetting(*index, Ip), storage.ReadLocationServerSetting(*index, Port),
                       storage.ReadLocationServerSetting(*index, Password));
    return index;
}

} // namespace dalvo
