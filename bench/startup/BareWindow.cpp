// The baseline of the start-up bench: the least a Qt Quick program does to
// show a window with a line of text, started the way the client is.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    const QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window { width: 400; height: 730; visible: true\n"
                                      "  Text { anchors.centerIn: parent; text: \"Dalvoa\" } }\n"));
    return QGuiApplication::exec();
}
