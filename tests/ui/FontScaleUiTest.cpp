#include "UiRig.h"

#include <QFont>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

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
};

bool scrollsSideways(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable") && item->property("contentWidth").toReal() > item->width() + 1;
}

void collect(QQuickItem *item, const QQuickItem *window, QStringList &overflowing, bool scrolled = false)
{
    if (!item->isVisible())
        return;
    if (qstrcmp(item->metaObject()->className(), "QQuickText") == 0 && item->width() > 0) {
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
    const QFont standard = QGuiApplication::font();
    QFont font = standard;
    font.setPointSizeF(standard.pointSizeF() * fontScale);
    QGuiApplication::setFont(font);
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
            look.titleSize = title->property("font").value<QFont>().pixelSize();
            collect(root, rig.window()->contentItem(), look.overflowing);
        }
    }
    QGuiApplication::setFont(standard);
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
        QVERIFY2(qAbs(larger.titleSize - 1.5 * standard.titleSize) <= 1,
                 qPrintable(QStringLiteral("%1 then %2").arg(standard.titleSize).arg(larger.titleSize)));
        QCOMPARE(standard.overflowing, QStringList {});
        QCOMPARE(larger.overflowing, QStringList {});
    }
};

QTEST_MAIN(FontScaleUiTest)
#include "FontScaleUiTest.moc"
