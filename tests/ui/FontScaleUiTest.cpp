#include "FirstScreenFonts.h"
#include "UiRig.h"
#include "log/Logger.h"

#include <QFont>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

using dalvo::Logger;
using dalvo::test::LargerAppFont;
using dalvo::test::textOf;
using dalvo::test::UiRig;

namespace {

// The pixel size of the screen's title, and every visible text of the screen
// whose text is wider than its box, or that leaves the window sideways where
// nothing scrolls it back: a text in a view that scrolls sideways, as the home
// screen's strip, is brought into the window by scrolling.
struct Look
{
    int titleSize = 0;
    QStringList overflowing;
    // The fonts of every text the screen has made, shown or not, and on the
    // home screen those start-up prepares, at this application font.
    QStringList fonts;
    QStringList prepared;
};

// What picks the font's engine: a prepared font that differs in any of it
// is made again.
QString fontName(const QFont &font)
{
    return QStringLiteral("%1 %2 px%3%4")
        .arg(font.family())
        .arg(font.pixelSize())
        .arg(font.bold() ? " bold" : "", font.hintingPreference() == QFont::PreferNoHinting ? "" : " hinted");
}

// Every text under the item, shown or not.
void collectTexts(const QQuickItem *item, QList<const QQuickItem *> &texts)
{
    if (item->inherits("QQuickText"))
        texts << item;
    for (const QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

QFont fontOf(const QQuickItem *text)
{
    return text->property("font").value<QFont>();
}

// The names of the fonts of every text under the item, each once, sorted.
QStringList fontsUnder(const QQuickItem *item)
{
    QList<const QQuickItem *> texts;
    collectTexts(item, texts);
    QStringList fonts;
    for (const QQuickItem *text : texts) {
        if (const QString name = fontName(fontOf(text)); !fonts.contains(name))
            fonts << name;
    }
    fonts.sort();
    return fonts;
}

// The texts under the item drawn with the hinter.
QStringList hintedUnder(const QQuickItem *item)
{
    QList<const QQuickItem *> texts;
    collectTexts(item, texts);
    QStringList hinted;
    for (const QQuickItem *text : texts) {
        if (fontOf(text).hintingPreference() != QFont::PreferNoHinting)
            hinted << text->property("text").toString();
    }
    return hinted;
}

QStringList preparedFonts()
{
    QStringList fonts;
    for (const dalvo::FirstScreenFont &font : dalvo::firstScreenFonts(QGuiApplication::font()))
        fonts << fontName(font.font);
    fonts.sort();
    return fonts;
}

bool scrollsSideways(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable") && item->property("contentWidth").toReal() > item->width() + 1;
}

void collect(QQuickItem *item, const QQuickItem *window, QStringList &overflowing, bool scrolled = false)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText") && item->width() > 0) {
        const qreal contentWidth = item->property("contentWidth").toReal();
        const QRectF box = item->mapRectToItem(window, QRectF(0, 0, item->width(), item->height()));
        const bool leaves = !scrolled && (box.left() < -1 || box.right() > window->width() + 1);
        if (contentWidth > item->width() + 1 || leaves)
            overflowing << item->property("text").toString();
    }
    for (QQuickItem *child : item->childItems())
        collect(child, window, overflowing, scrolled || scrollsSideways(item));
}

Look lookAt(const QString &screen, qreal fontScale)
{
    const LargerAppFont larger(fontScale);
    Look look;
    {
        UiRig rig;
        if (!rig.start() || (screen != QLatin1String("home") && !rig.openLocation(screen)))
            return look;
        QQuickItem *root = rig.find(screen == QLatin1String("home") ? QStringLiteral("homeScreen")
                                                                    : QStringLiteral("locationScreen"));
        QQuickItem *title
            = rig.find(screen == QLatin1String("home") ? QStringLiteral("Title") : QStringLiteral("screenTitle"));
        if (root && title) {
            look.titleSize = fontOf(title).pixelSize();
            collect(root, rig.window()->contentItem(), look.overflowing);
            look.fonts = fontsUnder(rig.window()->contentItem());
            look.prepared = preparedFonts();
        }
    }
    return look;
}

} // namespace

class FontScaleUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void textsFollowTheSystemFontAndStayInTheirBoxes_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("home") << "home";
        QTest::newRow("location") << "Kitchen";
    }

    void textsFollowTheSystemFontAndStayInTheirBoxes()
    {
        QFETCH(QString, screen);
        const Look standard = lookAt(screen, 1);
        const Look larger = lookAt(screen, 1.5);
        QVERIFY(standard.titleSize > 0);
        // Pixel sizes are whole numbers, so 1 off is allowed: a title of 25 should become 37.5,
        // and both 37 and 38 pass.
        QVERIFY2(qAbs(larger.titleSize - 1.5 * standard.titleSize) <= 1,
                 qPrintable(QStringLiteral("%1 then %2").arg(standard.titleSize).arg(larger.titleSize)));
        QCOMPARE(standard.overflowing, QStringList {});
        QCOMPARE(larger.overflowing, QStringList {});
    }

    // A person who changes the system font while the client runs sees the
    // type scale follow at once.
    void typeScaleFollowsAFontChangedWhileShown()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QQuickItem *title = rig.find(QStringLiteral("Title"));
        QVERIFY(title);
        const int before = fontOf(title).pixelSize();
        bool settled = false;
        int after = 0;
        {
            const LargerAppFont larger(1.5);
            settled = rig.settled();
            after = fontOf(title).pixelSize();
        }
        QVERIFY(settled);
        QVERIFY2(qAbs(after - 1.5 * before) <= 1, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(after)));
    }

    // The log's notice says whole what the log shows, beside the buttons
    // where there is room and under them where there is not.
    void logNoticeReadsWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("fontScale");
        QTest::newRow("phone") << QSize(400, 730) << 1.0;
        QTest::newRow("phone, larger text") << QSize(400, 730) << 1.5;
        QTest::newRow("landscape, larger text") << QSize(730, 400) << 1.5;
        QTest::newRow("tablet") << QSize(1280, 800) << 1.0;
    }

    void logNoticeReadsWhole()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, fontScale);
        const LargerAppFont larger(fontScale);
        UiRig rig(window);
        QVERIFY(rig.start());
        Logger::clear();
        Logger::Log(QString(2 * Logger::MaxEntryLength, u'x'));
        rig.hub().NavigatorDebugView();
        QVERIFY(rig.settled());
        QVERIFY(rig.tap(rig.find(QStringLiteral("showLogButton"))));
        const QQuickItem *notice = rig.find(QStringLiteral("cutNotice"));
        const QQuickItem *copy = rig.find(QStringLiteral("copyLogButton"));
        const QQuickItem *area = rig.find(QStringLiteral("DisplayArea"));
        QVERIFY(notice && copy && area);
        QCOMPARE(textOf(notice), QStringLiteral("1 line was cut; it ends with its full length."));
        QVERIFY(!notice->property("truncated").toBool());
        const QRectF place = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
        const QRectF buttons = copy->mapRectToScene(QRectF(0, 0, copy->width(), copy->height()));
        const QRectF log = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        QVERIFY(place.right() <= window.width());
        QVERIFY(!place.intersects(buttons));
        QVERIFY(place.bottom() <= log.top());
    }

    // Start-up makes the home screen's fonts before the screen exists: a
    // font the screen uses and the list lacks is made again, and one the
    // screen no longer uses is made for nothing.
    void startUpPreparesTheHomeScreensFonts()
    {
        for (const qreal scale : {1.0, 1.5}) {
            const Look look = lookAt(QStringLiteral("home"), scale);
            QVERIFY(!look.fonts.isEmpty());
            QVERIFY2(
                look.fonts == look.prepared,
                qPrintable(QStringLiteral("The screen's: %1\nPrepared: %2")
                               .arg(look.fonts.join(QStringLiteral(", ")), look.prepared.join(QStringLiteral(", ")))));
        }
    }

    // The Controls' screens take their font from another place than the
    // home screen's plain texts: each is drawn the same way.
    void everyScreenDrawsItsTextUnhinted()
    {
        UiRig rig;
        QVERIFY(rig.start());
        QStringList hinted = hintedUnder(rig.window()->contentItem());
        QVERIFY(rig.openLocation(QStringLiteral("Kitchen")));
        hinted << hintedUnder(rig.find(QStringLiteral("locationScreen")));
        rig.hub().screens()->close();
        rig.hub().NavigatorSetupView();
        QVERIFY(rig.settled());
        QQuickItem *setup = rig.find(QStringLiteral("setupScreen"));
        QVERIFY(setup);
        hinted << hintedUnder(setup);
        QCOMPARE(hinted, QStringList {});
    }
};

QTEST_MAIN(FontScaleUiTest)
#include "FontScaleUiTest.moc"
