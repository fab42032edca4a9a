#include "DalvoClient.h"

#include "FirstScreenFonts.h"
#include "log/Logger.h"
#if DALVO_HAS_DBUS
#include "ScreenAwake.h"
#endif

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QNetworkInformation>
#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(DalvoPlugin)

namespace dalvo {

namespace {

// The catalogue of the person's language, none where there is none; English
// is the sources' own.
std::unique_ptr<QTranslator> installTranslator()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(), QStringLiteral("dalvo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// Once a process, before the first window: a font added while a window is
// shown makes it lay out every text again at its next frame.
void addIconFont()
{
    static const bool added
        = QFontDatabase::addApplicationFont(QStringLiteral(":/Dalvo/fonts/materialdesignicons-webfont.ttf")) >= 0;
    if (!added)
        Logger::Log(QStringLiteral("<Error> The icon font cannot be loaded"));
}

// Text is drawn unhinted, as Qt draws it on every high-density screen: the
// same shapes at every density, and no run of FreeType's hinter for each
// glyph laid out, which was a fifth of the first frame's work.
void drawTextUnhinted()
{
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

// Each font the home screen lays out costs a font-configuration match and a
// shaper: made now, while the engine's loader thread still reads the
// screens' files, they are not made again when the screen is. Between fonts
// the loader gets what it asks of this thread (a plugin's set-up), so that
// neither waits for the other.
void prepareFirstScreenFonts()
{
    for (const FirstScreenFont &font : firstScreenFonts(QGuiApplication::font())) {
        QFontMetricsF(font.font).horizontalAdvance(font.sample);
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace

DalvoClient::DalvoClient(const DeploymentConfig &config, Clock &clock, const Places &places, QObject *parent)
    : QObject(parent)
    , m_translator(installTranslator())
    , m_panel(config.panel())
    , m_storage(places.settingsFile, places.credentialService)
    , m_weatherServices(config.weather())
    , m_hub(m_storage, clock, config.challengeFactor(), config.link())
{
    // Says at start, once, when the weather cannot come.
    m_weatherServices.ready();
    m_hub.useWeather(m_weatherServices);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &DalvoClient::onApplicationStateChanged);
    if (!m_panel.location.isEmpty())
        m_pinnedLocation = std::make_unique<PinnedLocation>(m_hub, m_panel.location);
}

QString DalvoClient::iconPath()
{
    return QStringLiteral(":/icons/org.dalvoa.DalvoClient.svg");
}

bool DalvoClient::start(QSize windowSize, const QString &style)
{
    // Named where the controls' module reads it when it first loads, at the
    // first screen opened over the home screen: linking the controls' style
    // library for it would load the library and the controls' templates
    // before the first frame. Tests and the screenshot program start several
    // clients in one process; the first load keeps its style.
    qputenv("QT_QUICK_CONTROLS_STYLE", style.toUtf8());
    // The QML module lives in the resources at qrc:/Dalvo.
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    const QUrl main(QStringLiteral("qrc:/Dalvo/qml/Main.qml"));
    // The engine's loader thread reads the screens' files while this one
    // reads the system's fonts for the icon font and prepares the first
    // screen's fonts; the load below waits for it.
    const QQmlComponent screens(&m_engine, main, QQmlComponent::Asynchronous);
    drawTextUnhinted();
    addIconFont();
    prepareFirstScreenFonts();
    QVariantMap properties {{QStringLiteral("hub"), QVariant::fromValue(&m_hub)}};
    if (windowSize.isValid()) {
        properties.insert(QStringLiteral("width"), windowSize.width());
        properties.insert(QStringLiteral("height"), windowSize.height());
    }
    m_engine.setInitialProperties(properties);
    m_engine.load(main);
    if (m_engine.rootObjects().isEmpty())
        return false;
    connect(window(), &QQuickWindow::frameSwapped, this, &DalvoClient::afterFirstFrame,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    if (m_panel.fullscreen) {
        window()->showFullScreen();
        keepScreenAwake();
    }
    m_hub.Start();
    return true;
}

QQuickWindow *DalvoClient::window() const
{
    return qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
}

// What the first frame does not need waits for it: the icon's SVG engine, the
// network's plugins and the credential store together cost more than the
// first frame itself.
void DalvoClient::afterFirstFrame()
{
    window()->setIcon(QIcon(iconPath()));
    // Without a backend the reconnect timer alone retries.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, &m_hub,
                &MainView::onReachabilityChanged);
    m_storage.preloadSecrets();
}

void DalvoClient::keepScreenAwake()
{
#if DALVO_HAS_DBUS
    m_screenAwake = std::make_unique<ScreenAwake>();
#else
    Logger::Log(QStringLiteral("No screen saver to keep the screen on: built without D-Bus"));
#endif
}

void DalvoClient::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Phones and tablets suspend an app they send to the background; a desktop
    // window merely losing focus (Inactive) is still in the foreground.
    if (state == Qt::ApplicationSuspended)
        emit leftForeground();
}

} // namespace dalvo
