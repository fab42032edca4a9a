#pragma once

#include "config/WeatherSettings.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

#include <optional>

namespace dalvo {

// The client's command line, parsed without side effects so that the
// application decides what to do with it.
class CommandLineOptions final
{
public:
    // `arguments` includes the program name first, as QCoreApplication gives it.
    // Qt's own options (-platform, -style, ...) are accepted and left to Qt.
    static CommandLineOptions parse(const QStringList &arguments);
    static QString helpText();
    // Parses with a described parser; the error text, empty when the
    // arguments are usable. Positional arguments are refused.
    static QString parseStrictly(QCommandLineParser &parser, const QStringList &arguments);

    bool helpRequested = false;
    bool versionRequested = false;
    // Set when the command line is unusable; the client then exits with code 2.
    QString error;
    // --config FILE; empty when the default files are to be read.
    QString configPath;
    std::optional<qint32> challengeFactor;
    // --server HOST:PORT; the brackets of an IPv6 address are removed.
    QString serverHost;
    QString serverPort;
    bool passwordFromStdin = false;
    QString passwordFile;
    bool fullscreen = false;
    std::optional<QString> location;
    // Qt's -style, which the client otherwise sets itself.
    std::optional<QString> style;
    // The weather options given; the others stay empty.
    WeatherSettings weather;
    // --tls; --certificate FILE, relative to the working folder.
    bool tls = false;
    QString certificateFile;
};

} // namespace dalvo
