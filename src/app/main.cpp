#include "DalvoClient.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(DalvoPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DalvoClient"));

    dalvo::DalvoClient client;
    if (!client.start())
        return 1;
    return QGuiApplication::exec();
}
