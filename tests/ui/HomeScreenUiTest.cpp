/*
 * Runs the client in a real window for each test and checks the home screen and the screens
 * reached from it: layout, taps, keys, wheel and the life of closed screens. A test builds its own
 * rig, writes stored settings before start() where the first layout must see them, and loads a
 * house through the hub afterwards. It then taps, types or calls the hub, and compares two sides:
 * the items, found by object name, and the logic objects behind them. After an act that changes
 * the layout, rig.settled() has to succeed before positions are read.
 */
#include "HouseRigs.h"
#include "UiRig.h"
#include "home/GroupLocation.h"
#include "home/LocationServers.h"
#include "home/ScaleRule.h"
#include "log/Logger.h"
#include "messages/DebugLogView.h"
#include "settings/LocalStorage.h"
#include "setup/ServerDetails.h"
#include "setup/SetpView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using namespace dalvo;
using namespace Qt::StringLiterals;
using dalvo::test::allInside;
using dalvo::test::inside;
using dalvo::test::ServedRig;
using dalvo::test::textOf;
using dalvo::test::UiRig;

using Navigation = void (MainView::*)(const QString &);
// Test data columns hold their values by meta type, so the member function pointer needs one
// before addColumn and QFETCH can take it. The macro has to stand outside any namespace, hence its
// place above the helpers.
Q_DECLARE_METATYPE(Navigation)

namespace {

// A thermostat group with one more location, and a plain group.
const QString ThermostatHouse = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID></Device>"
    "<Device><ID>2</ID><LOCATION>Hall</LOCATION><TYPE>101</TYPE><NAME>Main Thermostat</NAME><GN>Ground</GN>"
    "<GID>1</GID></Device>"
    "<Device><ID>3</ID><LOCATION>Porch</LOCATION><TYPE>1</TYPE><NAME>Light</NAME><GN>Outside</GN><GID>2</GID>"
    "</Device>"
    "</Devices>");

// Four rooms in one group, one in another.
const QString FourRoomHouse = QStringLiteral(
    "<Devices>"
    "<Device><ID>1</ID><LOCATION>Den</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID></Device>"
    "<Device><ID>2</ID><LOCATION>Hall</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID></Device>"
    "<Device><ID>3</ID><LOCATION>Kitchen</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID></Device>"
    "<Device><ID>4</ID><LOCATION>Study</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME><GN>Ground</GN><GID>1</GID></Device>"
    "<Device><ID>5</ID><LOCATION>Porch</LOCATION><TYPE>1</TYPE><NAME>Light</NAME><GN>Outside</GN><GID>2</GID>"
    "</Device>"
    "</Devices>");

// Sorts by the left edge in the scene, since the items may have different parents and their own x
// values cannot be compared. The list is taken by value, so the caller's order stays. Items with
// the same left edge come out in no promised order.
QList<QQuickItem *> byPosition(QList<QQuickItem *> items)
{
    std::sort(items.begin(), items.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->mapToScene(QPointF()).x() < b->mapToScene(QPointF()).x(); });
    return items;
}

// How many rows and columns the items stand in on screen.
int rowsOnScreen(const QList<QQuickItem *> &items)
{
    // Top edges are rounded to whole pixels first, so that items at 120.0 and 120.3 count as one
    // row. An empty list gives 0.
    QSet<int> rows;
    for (const QQuickItem *item : items)
        rows.insert(qRound(item->mapToScene(QPointF()).y()));
    return int(rows.size());
}

// Counts distinct rounded left edges, so it is right only for items that line up in a grid: six
// buttons, five in one column and one beside them, give 2.
int columnsOnScreen(const QList<QQuickItem *> &items)
{
    QSet<int> columns;
    for (const QQuickItem *item : items)
        columns.insert(qRound(item->mapToScene(QPointF()).x()));
    return int(columns.size());
}

// The tile item carries its logic in the property "tile". If that is missing or of another type
// the cast gives null, and the title comes back empty, so that a comparison fails instead of the
// test crashing.
QString tileTitle(QQuickItem *tile)
{
    auto *logic = qvariant_cast<GroupLocation *>(tile->property("tile"));
    return logic ? logic->title() : QString();
}

// Where the strip's content starts: the selector stands before the tiles'
// first, so the start is left of 0.
qreal stripStart(const QQuickItem *strip)
{
    return strip->property("originX").toReal();
}

// The contentX at which the content's right edge meets the strip's. With a start of -140, a
// content width of 1000 and a strip of 400 it is -140 + 1000 - 400 = 460. Content narrower than
// the strip gives a value left of the start, so a caller that scrolls here must guard against
// that.
qreal stripEnd(const QQuickItem *strip)
{
    return stripStart(strip) + strip->property("contentWidth").toReal() - strip->width();
}

// Scrolls the strip as a swipe would, so that the setup tile is in view.
[[nodiscard]] bool tapSetupTile(UiRig &rig)
{
    // Gives false, for the caller's QVERIFY, if an item is missing, the window does not settle, or
    // the tile is still out of view after scrolling.
    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QQuickItem *tile = rig.find(QStringLiteral("Setup"));
    if (!strip || !tile)
        return false;
    // The larger of the two keeps a strip whose content fits at its start; the end alone would
    // then lie left of it.
    strip->setProperty("contentX", std::max(stripStart(strip), stripEnd(strip)));
    if (!rig.settled())
        return false;
    // Mapped only after the window has settled, when the tile has its new place. The point is in
    // the strip's own coordinates, which cover the visible part and not the whole content, so
    // contains() tells whether a tap there can hit the tile.
    const QPointF centre = tile->mapToItem(strip, QPointF(tile->width() / 2, tile->height() / 2));
    return strip->contains(centre) && rig.tap(rig.find(QStringLiteral("Setup")));
}

// Typed on the keyboard into whatever has the focus.
void type(UiRig &rig, const QString &text)
{
    // The keys go to the window, which hands them to the item with focus, so a text box must be
    // open and focused before the call. toLatin1() turns a character outside Latin-1 into 0, so
    // the text must stay within it.
    for (const QChar character : text)
        QTest::keyClick(rig.window(), character.toLatin1());
}

// Null when the screen on top is of another class, for instance once the log or a message has
// opened above the setup screen. The pointer is good only while that screen lives.
SetpView *setupOnTop(UiRig &rig)
{
    return qobject_cast<SetpView *>(rig.hub().screens()->top());
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name without the ending, which then runs once for each row. A
// failed QVERIFY or QCOMPARE returns from the slot, so the lines below it may rely on what it
// checked; helpers that give a value cannot use them and return a bool or an empty result instead.
class HomeScreenUiTest : public QObject
{
    Q_OBJECT

private slots:
    void onlySuspendingLeavesTheForeground_data();
    void onlySuspendingLeavesTheForeground();
    void iconComesWithTheFirstFrame();
    void demoShowsItsFourGroupsInOrder();
    void selectorComesFirstAndSetupLast();
    void selectorGetsTheRowsOfTheStripHeight();
    void locationButtonOpensTheLocationView();
    void cardsFitTheStripHeight_data();
    void cardsFitTheStripHeight();
    void serverButtonActsOnATapAndASwipeScrolls();
    void thermostatTileShowsItsStatusAndOpensTheThermostatScreen();
    void resizeRebuildsTheTilesForTheNewHeight();
    void titleTapShrinksTheHomeScreen();
    void shortPortraitWindowShrinksAtItsFirstLayout();
    void densityScaleLeavesRoomForTheLayout_data();
    void densityScaleLeavesRoomForTheLayout();
    void setupTileOpensSetup();
    void addThenSaveStoresTheCount();
    void addBringsTheNewEntryIntoView();
    void editButtonOpensItsFieldAlone();
    void pressOutsideTheTextBoxesClosesTheFields_data();
    void pressOutsideTheTextBoxesClosesTheFields();
    void typedTextReachesTheEntry();
    void idLabelNeverShowsThePassword();
    void backKeysCloseTheScreenOnTop_data();
    void backKeysCloseTheScreenOnTop();
    void backspaceInATextFieldEditsIt();
    void keyboardFocusIsShownAndActs_data();
    void keyboardFocusIsShownAndActs();
    void tabWalksTheHomeScreenInReadingOrder();
    void wheelTurnsTheStripSideways_data();
    void wheelTurnsTheStripSideways();
    void bannerShowsWhileTheLinkIsDown();
    void markThenDeleteRemovesTheEntry();
    void privacyStatementOpensInTheMessageScreen();
    void logScreenShowsTheLogAndGoesBackTwoWays();
    void aClosedScreenLivesUntilItsPageIsGone_data();
    void aClosedScreenLivesUntilItsPageIsGone();
};

// One row for each value of Qt::ApplicationState. Only the suspended state expects the signal: a
// desktop window that merely loses focus or is hidden must not be taken for one that left.
void HomeScreenUiTest::onlySuspendingLeavesTheForeground_data()
{
    QTest::addColumn<Qt::ApplicationState>("state");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("suspended") << Qt::ApplicationSuspended << true;
    QTest::newRow("a desktop window losing focus") << Qt::ApplicationInactive << false;
    QTest::newRow("hidden") << Qt::ApplicationHidden << false;
    QTest::newRow("active") << Qt::ApplicationActive << false;
}

void HomeScreenUiTest::onlySuspendingLeavesTheForeground()
{
    QFETCH(Qt::ApplicationState, state);
    QFETCH(bool, leaves);
    UiRig rig;
    QVERIFY(rig.start());
    // The spy is made after start(), so that nothing emitted during start-up is counted.
    QSignalSpy left(&rig.client(), &DalvoClient::leftForeground);
    // Emitted by hand in place of the platform. It reaches whatever is connected to the signal,
    // while QGuiApplication::applicationState() keeps its old value, so the client has to go by
    // the signal's argument for this to work.
    emit qGuiApp->applicationStateChanged(state);
    QCOMPARE(left.size(), leaves ? 1 : 0);
}

// The icon waits for the first frame, and comes with it.
void HomeScreenUiTest::iconComesWithTheFirstFrame()
{
    UiRig rig;
    QVERIFY(rig.client().start({400, 730}));
    // Must come straight after the start: QTRY_VERIFY below runs the event loop, which lets the
    // first frame be drawn and the icon be set.
    QVERIFY(rig.window()->icon().isNull());
    QTRY_VERIFY(!rig.window()->icon().isNull());
}

void HomeScreenUiTest::demoShowsItsFourGroupsInOrder()
{
    UiRig rig;
    QVERIFY(rig.start());
    // Sorted first because the titles are compared from left to right, and the order in which
    // items are found need not be their order on screen.
    const QList<QQuickItem *> tiles = byPosition(rig.findAll(QStringLiteral("groupTile")));
    QStringList titles;
    for (QQuickItem *tile : tiles)
        titles.append(tileTitle(tile));
    QCOMPARE(titles,
             QStringList({QStringLiteral("Basement"), QStringLiteral("First Floor"), QStringLiteral("Outside"),
                          QStringLiteral("Second Floor")}));
    // Plain tiles: green buttons, sized by the tile logic.
    for (QQuickItem *tile : tiles) {
        // Needs no null check: a tile without logic would have given an empty title and ended the
        // test at the comparison above.
        auto *logic = qvariant_cast<GroupLocation *>(tile->property("tile"));
        QCOMPARE(tile->width(), qreal(logic->tileWidth()));
        QQuickItem *button = inside(tile, QStringLiteral("locationButton"));
        QVERIFY(button);
        QCOMPARE(button->size(), QSizeF(125, 90));
        QCOMPARE(button->property("baseColour").value<QColor>(), QColor(QStringLiteral("#3fab15")));
    }
}

void HomeScreenUiTest::selectorComesFirstAndSetupLast()
{
    UiRig rig;
    QVERIFY(rig.start());
    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QVERIFY(strip);
    QQuickItem *selector = inside(strip, QStringLiteral("LocationServersContainer"));
    QQuickItem *setup = inside(strip, QStringLiteral("Setup"));
    QVERIFY(selector && setup);
    const QList<QQuickItem *> tiles = byPosition(rig.findAll(QStringLiteral("groupTile")));
    QVERIFY(!tiles.isEmpty());
    // The selector and the tiles need not share a parent, so the tile's origin is mapped into the
    // parent of the selector before the two x values are compared. The setup tile is checked the
    // same way at the other end.
    QVERIFY(selector->x() < tiles.first()->mapToItem(selector->parentItem(), QPointF()).x());
    QVERIFY(setup->x() > tiles.last()->mapToItem(setup->parentItem(), QPointF()).x());
    QCOMPARE(selector->width(), qreal(rig.hub().locationServers()->panelWidth()));
    // The strip starts below the header and keeps the rest of the screen.
    QQuickItem *home = rig.find(QStringLiteral("homeScreen"));
    // The point at the strip's full height is its bottom edge. Seen from the home screen it must
    // lie exactly at the screen's height, with no gap below and nothing cut off.
    QCOMPARE(strip->mapToItem(home, QPointF(0, strip->height())).y(), home->height());
    // The header holds the weather strip, hidden while the weather is not
    // configured, and its control is not even made.
    auto *weather = rig.window()->findChild<QQuickItem *>(QStringLiteral("weatherStrip"));
    // findChild() walks the object tree whatever is visible, so it can tell a strip that exists
    // but is hidden from one that was not made.
    QVERIFY(weather && !weather->isVisible());
    QVERIFY(!rig.window()->findChild<QQuickItem *>(QStringLiteral("WeatherControl")));
}

void HomeScreenUiTest::selectorGetsTheRowsOfTheStripHeight()
{
    UiRig rig;
    // The count and the entries are stored before start(), so that the first layout already has
    // them. Entries are numbered from 1, and the fields not named in the braces keep their
    // defaults.
    rig.storage().setLocationServerCount(6);
    for (int entry = 1; entry <= 6; ++entry)
        rig.storage().setServerEntry(entry, {.locationName = QStringLiteral("Home %1").arg(entry)});
    QVERIFY(rig.start());
    // A phone's strip is far taller than 300: the buttons stand in five rows,
    // and the sixth starts a second column.
    const QList<QQuickItem *> buttons = rig.findAll(QStringLiteral("serverButton"));
    QCOMPARE(buttons.size(), 6);
    // Five rows of buttons 91 high take at least 455 pixels, so this also shows that the row count
    // came from the strip's real height.
    QCOMPARE(rowsOnScreen(buttons), 5);
    QCOMPARE(columnsOnScreen(buttons), 2);
    for (QQuickItem *button : buttons)
        QCOMPARE(button->size(), QSizeF(125, 91));
    QCOMPARE(buttons.first()->property("font").value<QFont>().pixelSize(), 12);
    QVERIFY(buttons.first()->property("font").value<QFont>().bold());
}

void HomeScreenUiTest::cardsFitTheStripHeight_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("phone portrait") << QSize(400, 730);
    QTest::newRow("phone landscape") << QSize(730, 400);
    QTest::newRow("tablet") << QSize(1280, 800);
}

// The same three servers and two groups are laid out in three windows, and no card or button may
// stick out above or below the strip. The landscape phone, only 400 high, leaves the least room.
void HomeScreenUiTest::cardsFitTheStripHeight()
{
    QFETCH(QSize, window);
    UiRig rig(window);
    rig.storage().setLocationServerCount(3);
    for (int entry = 1; entry <= 3; ++entry)
        rig.storage().setServerEntry(entry, {.locationName = QStringLiteral("Home %1").arg(entry)});
    QVERIFY(rig.start());
    rig.hub().LoadDeviceXml(FourRoomHouse);
    QVERIFY(rig.settled());
    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QVERIFY(strip);
    // As wide as the whole content but only as high as the strip itself: the strip scrolls
    // sideways, so only the top and bottom edges are compared below.
    const QRectF room = strip->mapRectToScene(QRectF(0, 0, strip->property("contentWidth").toReal(), strip->height()));
    auto inRoom = [&room](const QList<QQuickItem *> &items) {
        for (const QQuickItem *item : items) {
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (place.top() < room.top() || place.bottom() > room.bottom())
                return false;
        }
        // An empty list counts as a failure; otherwise an item that was renamed or not made would
        // pass unnoticed.
        return !items.isEmpty();
    };
    QVERIFY(inRoom(rig.findAll(QStringLiteral("LocationServersContainer"))));
    QVERIFY(inRoom(rig.findAll(QStringLiteral("serverButton"))));
    QVERIFY(inRoom(rig.findAll(QStringLiteral("groupTile"))));
    QVERIFY(inRoom(rig.findAll(QStringLiteral("locationButton"))));
    QVERIFY(inRoom(rig.findAll(QStringLiteral("Setup"))));
    // The strip must not have been scrolled up or down, or the cards could have passed the checks
    // above only by being moved into place.
    QCOMPARE(strip->property("contentY").toReal(), 0.0);
}

void HomeScreenUiTest::locationButtonOpensTheLocationView()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(rig.tap(rig.find(QStringLiteral("locationButton"))));
    // The depth counts the screens above the home screen: 0 is the home screen alone, and 1 is one
    // screen opened over it.
    QCOMPARE(rig.hub().screens()->depth(), 1);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Location);
}

void HomeScreenUiTest::serverButtonActsOnATapAndASwipeScrolls()
{
    UiRig rig;
    rig.storage().setLocationServerCount(1);
    // The name is what the two checks of the active server look for: it must not be active after
    // the swipe, and must be after the tap.
    rig.storage().setServerEntry(1, {.locationName = QStringLiteral("Lake House")});
    QVERIFY(rig.start());
    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QQuickItem *button = rig.find(QStringLiteral("serverButton"));
    QVERIFY(strip && button);
    QVERIFY(button->property("text").toString().contains(QLatin1String("Lake House")));
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();

    // A swipe to the left that starts on the button.
    QTest::mousePress(rig.window(), Qt::LeftButton, Qt::NoModifier, centre);
    // Ten moves of 15 pixels, 16 ms apart, make a drag of 150 pixels that ends where the button is
    // released. It has to go well past the drag threshold, since that is what makes a Flickable
    // take the mouse from the control under it; a shorter move would still count as a click.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(rig.window(), centre - QPoint(step * 15, 0), 16);
    QTest::mouseRelease(rig.window(), Qt::LeftButton, Qt::NoModifier, centre - QPoint(150, 0), 16);
    QVERIFY(rig.settled());
    // Dragging to the left raises contentX, so it must now lie right of the start.
    QVERIFY(strip->property("contentX").toReal() > stripStart(strip));
    // The button was pressed but must not have acted. This also keeps the last check honest, since
    // the server is then known to become active through the tap alone.
    QVERIFY(rig.storage().activeServer().locationName != QStringLiteral("Lake House"));

    // Back to the start, so that the button is in view again and the tap can reach it.
    strip->setProperty("contentX", stripStart(strip));
    QVERIFY(rig.settled());
    QVERIFY(rig.tap(button));
    QCOMPARE(rig.storage().activeServer().locationName, QStringLiteral("Lake House"));
}

void HomeScreenUiTest::thermostatTileShowsItsStatusAndOpensTheThermostatScreen()
{
    UiRig rig;
    QVERIFY(rig.start());
    rig.hub().LoadDeviceXml(ThermostatHouse);
    QVERIFY(rig.settled());
    // The loaded house has two groups, so exactly two tiles replace those shown before. In this
    // order the first is Ground, which holds the thermostat, and the last is Outside, which has
    // none.
    const QList<QQuickItem *> tiles = byPosition(rig.findAll(QStringLiteral("groupTile")));
    QCOMPARE(tiles.size(), 2);
    QQuickItem *panel = inside(tiles.first(), QStringLiteral("ThermostatText"));
    QVERIFY(panel);
    QQuickItem *name = inside(panel, QStringLiteral("TName"));
    QQuickItem *temperature = inside(panel, QStringLiteral("TempLine"));
    QQuickItem *mode = inside(panel, QStringLiteral("TempMode"));
    QVERIFY(name && temperature && mode);
    QCOMPARE(name->property("text").toString(), QStringLiteral("Main Thermostat"));
    QVERIFY(!inside(tiles.last(), QStringLiteral("ThermostatText")));
    QQuickItem *den = inside(tiles.first(), QStringLiteral("locationButton"));
    QVERIFY(den);
    QCOMPARE(den->property("text").toString(), QStringLiteral("Den"));
    // Location buttons in a tile with a thermostat are blue, while those in the plain tiles of the
    // demo are expected in #3fab15.
    QCOMPARE(den->property("baseColour").value<QColor>(), QColor(QStringLiteral("#2D88EF")));

    // A status of the thermostat reaches the panel: 72 degrees, heating.
    rig.hub().ProcessServerMessage(QStringLiteral("1=101,200000=2,10001=1,10002=72,10003=0,10004=1,10005=0,10006=70,"
                                                  "10007=76"));
    // QTRY runs the event loop until the panel has taken the message over. Only the start of the
    // text is compared, so whatever follows the number may change freely.
    QTRY_VERIFY(temperature->property("text").toString().startsWith(u"72"));
    QCOMPARE(mode->property("color").value<QColor>(), QColor(0xFF, 0, 0));

    QVERIFY(rig.tap(panel));
    QCOMPARE(rig.hub().screens()->depth(), 1);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Thermostat);
}

void HomeScreenUiTest::resizeRebuildsTheTilesForTheNewHeight()
{
    // A landscape phone's strip is too short for more than two rows.
    UiRig rig(QSize(730, 400));
    QVERIFY(rig.start());
    rig.hub().LoadDeviceXml(FourRoomHouse);
    QVERIFY(rig.settled());
    // A QPointer turns null when its object is deleted, which a plain pointer would not show.
    const QPointer<QObject> before = rig.hub().tiles().value(0);
    // Picks the tile with the most location buttons, whatever its width: here the group of four
    // rooms over the group of one. The first tile found wins a tie, and without tiles the result
    // is null.
    auto widest = [&rig] {
        QQuickItem *tile = nullptr;
        for (QQuickItem *each : rig.findAll(QStringLiteral("groupTile"))) {
            if (!tile
                || allInside(each, QStringLiteral("locationButton")).size()
                    > allInside(tile, QStringLiteral("locationButton")).size())
                tile = each;
        }
        return tile;
    };
    QQuickItem *tile = widest();
    QVERIFY(tile);
    QCOMPARE(allInside(tile, QStringLiteral("locationButton")).size(), 4);
    QCOMPARE(rowsOnScreen(allInside(tile, QStringLiteral("locationButton"))), 2);
    // Four buttons in two rows stand in two columns. The width is copied now because the same item
    // is expected to stay and take a new width after the resize.
    const qreal narrowWidth = tile->width();
    // Keeps watch on the item, so that the later comparison with it can first make sure that it is
    // still alive.
    const QPointer<QQuickItem> face = tile;

    rig.window()->resize(QSize(1280, 800));
    QVERIFY(rig.settled());
    QCOMPARE(rig.hub().tiles().size(), 2);
    // Replaced tiles are released: a new one may take an old one's address.
    QVERIFY(!before);
    tile = widest();
    // The rebuilt tile is shown by the face the old one had.
    QVERIFY(face);
    QCOMPARE(tile, face.data());
    // The kept item must have been given one of the hub's present logic objects, since the one it
    // showed before has been deleted.
    QVERIFY(rig.hub().tiles().contains(qvariant_cast<GroupLocation *>(tile->property("tile"))));
    QCOMPARE(rowsOnScreen(allInside(tile, QStringLiteral("locationButton"))), 4);
    // Four rows take fewer columns.
    QVERIFY(tile->width() < narrowWidth);
    for (QQuickItem *each : rig.findAll(QStringLiteral("groupTile"))) {
        auto *logic = qvariant_cast<GroupLocation *>(each->property("tile"));
        QCOMPARE(each->width(), qreal(logic->tileWidth()));
    }
}

// Follows the scale from the hub's rule to the contentScale of the pages, both the one already
// open and one opened afterwards. Reading both ends tells a wrong rule from a page that does not
// follow it.
void HomeScreenUiTest::titleTapShrinksTheHomeScreen()
{
    UiRig rig;
    QVERIFY(rig.start());
    QQuickItem *title = rig.find(QStringLiteral("Title"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), rig.hub().title());
    QVERIFY(rig.tap(title));
    QCOMPARE(rig.hub().scaleRule()->ScaleValue(), 0.9);
    QQuickItem *home = rig.find(QStringLiteral("homeScreen"));
    QVERIFY(home);
    QCOMPARE(home->property("contentScale").toDouble(), 0.9);
    // The screens opened later take the new scale.
    QVERIFY(tapSetupTile(rig));
    QQuickItem *setup = rig.find(QStringLiteral("setupScreen"));
    QVERIFY(setup);
    QCOMPARE(setup->property("contentScale").toDouble(), 0.9);
}

// The offscreen screen reports a density below 200 dpi.
void HomeScreenUiTest::shortPortraitWindowShrinksAtItsFirstLayout()
{
    UiRig rig(QSize(320, 400));
    QVERIFY(rig.start());
    // Nothing has been tapped here, so the value must come from the first layout of a window that
    // is higher than wide, 400 to 320.
    QCOMPARE(rig.hub().scaleRule()->ScaleValue(), 0.92);
    QCOMPARE(rig.find(QStringLiteral("homeScreen"))->property("contentScale").toDouble(), 0.92);
}

void HomeScreenUiTest::densityScaleLeavesRoomForTheLayout_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::newRow("phone 412 x 890") << QSize(412, 890) << 1.0;
    QTest::newRow("tablet 800 x 1280") << QSize(800, 1280) << 1.9;
}

// The offscreen screen reports a density below 200 dpi.
void HomeScreenUiTest::densityScaleLeavesRoomForTheLayout()
{
    QFETCH(QSize, window);
    QFETCH(double, scale);
    UiRig rig(window);
    QVERIFY(rig.start());
    QQuickItem *home = rig.find(QStringLiteral("homeScreen"));
    QVERIFY(home);
    QCOMPARE(home->property("contentScale").toDouble(), scale);
    // The layout works in units of the scale, so it has the screen's width divided by the scale to
    // fill. For a home screen 800 wide at 1.9 that is about 421, and for one 412 wide at 1.0 it is
    // 412; a larger scale that went below the minimum would fail here.
    QVERIFY(home->width() / scale >= ScaleRule::MinLayoutWidth);
    QVERIFY(tapSetupTile(rig));
    QCOMPARE(rig.find(QStringLiteral("setupScreen"))->property("contentScale").toDouble(), scale);
}

void HomeScreenUiTest::setupTileOpensSetup()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QCOMPARE(rig.hub().screens()->depth(), 1);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Setup);
    QVERIFY(rig.find(QStringLiteral("setupScreen")));
    // Nothing stored: one blank entry to type into.
    QCOMPARE(rig.findAll(QStringLiteral("ServerDetails")).size(), 1);
    // The back label is the way out without saving, and it must lead straight to the home screen.
    QVERIFY(rig.tap(rig.find(QStringLiteral("backLabel"))));
    QCOMPARE(rig.hub().screens()->depth(), 0);
}

void HomeScreenUiTest::addThenSaveStoresTheCount()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(rig.tap(rig.find(QStringLiteral("AddButton"))));
    QCOMPARE(rig.findAll(QStringLiteral("ServerDetails")).size(), 2);
    // The stored count is an optional, and empty means that nothing has been written yet. Adding
    // changes only the screen; the storage follows when Save is tapped, which then writes both
    // entries into the count.
    QCOMPARE(rig.storage().storedLocationServerCount(), std::nullopt);
    QVERIFY(rig.tap(rig.find(QStringLiteral("SaveButton"))));
    QCOMPARE(rig.storage().LocationServerCount(), 2);
}

void HomeScreenUiTest::addBringsTheNewEntryIntoView()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    // The screen opens with one blank entry, so three taps make four.
    for (int added = 0; added < 3; ++added)
        QVERIFY(rig.tap(rig.find(QStringLiteral("AddButton"))));
    QQuickItem *list = rig.find(QStringLiteral("serverList"));
    QVERIFY(list);
    // Four entries are taller than a phone's list.
    QVERIFY(list->property("contentHeight").toReal() > list->height());
    const QList<QQuickItem *> entries = byPosition(rig.findAll(QStringLiteral("ServerDetails")));
    // The largest y picks the lowest entry on screen, whatever order the items were found in. It
    // must show the last entry of the setup screen's own list, which is the one added last.
    auto *last = qobject_cast<QQuickItem *>(
        *std::max_element(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        }));
    QCOMPARE(qvariant_cast<QObject *>(last->property("entry")), setupOnTop(rig)->GV().last());
    // In the list's own coordinates the visible part runs from 0 to its height, so a bottom edge
    // beyond the height would be cut off.
    const QPointF bottom = last->mapToItem(list, QPointF(0, last->height()));
    QVERIFY(bottom.y() <= list->height());
}

void HomeScreenUiTest::editButtonOpensItsFieldAlone()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(setupOnTop(rig));
    ServerDetails *entry = setupOnTop(rig)->GV().first();
    // There is no text box to be found until its edit button is tapped.
    QVERIFY(!rig.find(QStringLiteral("IP_TextBox")));
    QVERIFY(rig.tap(rig.find(QStringLiteral("LocationEditButton"))));
    QVERIFY(entry->locationNameOpen());
    QQuickItem *box = rig.find(QStringLiteral("LocationName_TextBox"));
    QVERIFY(box);
    QCOMPARE(box->height(), 60.0);
    // While a field is open its edit button is gone. It comes back when the field closes, as the
    // last line checks.
    QVERIFY(!rig.find(QStringLiteral("LocationEditButton")));

    // Opening a second field must close the first, so that one field at most is open in the entry.
    QVERIFY(rig.tap(rig.find(QStringLiteral("IPEditButton"))));
    QVERIFY(entry->ipOpen());
    QVERIFY(!entry->locationNameOpen());
    QVERIFY(!rig.find(QStringLiteral("LocationName_TextBox")));
    QVERIFY(rig.find(QStringLiteral("LocationEditButton")));
}

void HomeScreenUiTest::pressOutsideTheTextBoxesClosesTheFields_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("a list that fits") << 1;
    // The list then scrolls and takes the presses on its free space.
    QTest::newRow("a list that scrolls") << 4;
}

void HomeScreenUiTest::pressOutsideTheTextBoxesClosesTheFields()
{
    QFETCH(int, entries);
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(setupOnTop(rig));
    // Counts from 1 because the screen already holds one entry: a row of 1 adds nothing, and a row
    // of 4 adds three.
    for (int added = 1; added < entries; ++added)
        QVERIFY(rig.tap(rig.find(QStringLiteral("AddButton"))));
    QQuickItem *list = rig.find(QStringLiteral("serverList"));
    // Checks what the row's name promises. If the entries or the window changed size, the
    // scrolling case could otherwise stop scrolling without anyone noticing.
    QCOMPARE(list->property("contentHeight").toReal() > list->height(), entries > 1);
    // Adding has scrolled the list down to the newest entry, so it is put back to its top. The
    // content need not start at 0, hence originY.
    list->setProperty("contentY", list->property("originY"));
    QVERIFY(rig.settled());
    ServerDetails *entry = setupOnTop(rig)->GV().first();
    QQuickItem *editor = byPosition(rig.findAll(QStringLiteral("ServerDetails"))).first();
    // Looks for the button inside one editor, since each entry has a button of this name. The
    // result is true only if the tap worked and the entry's logic says that the field is open. It
    // is called before each of the three presses below, as each of them must close the field
    // again.
    const auto openPort
        = [&] { return rig.tap(inside(editor, QStringLiteral("PortEditButton"))) && entry->portOpen(); };

    QVERIFY(openPort());
    // A press inside the open box keeps it open.
    QVERIFY(rig.tap(rig.find(QStringLiteral("Port_TextBox"))));
    QVERIFY(entry->portOpen());
    // A press on a label reaches no control.
    QVERIFY(rig.tap(inside(editor, QStringLiteral("IP_Label"))));
    QVERIFY(!entry->portOpen());
    QVERIFY(!rig.find(QStringLiteral("Port_TextBox")));

    QVERIFY(openPort());
    QVERIFY(rig.tap(rig.find(QStringLiteral("screenTitle"))));
    QVERIFY(!entry->portOpen());

    // The margin beside the entries.
    QVERIFY(openPort());
    // A point 3 pixels from the list's left edge and 20 below the editor's top, mapped to the
    // scene. No item stands there to hand to rig.tap(), so the click is sent to the window at that
    // point and the wait follows by hand.
    const QPoint margin = list->mapToScene(QPointF(3, editor->mapToItem(list, QPointF(0, 20)).y())).toPoint();
    QTest::mouseClick(rig.window(), Qt::LeftButton, Qt::NoModifier, margin);
    QVERIFY(rig.settled());
    QVERIFY(!entry->portOpen());
}

void HomeScreenUiTest::typedTextReachesTheEntry()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(setupOnTop(rig));
    ServerDetails *entry = setupOnTop(rig)->GV().first();
    QVERIFY(rig.tap(rig.find(QStringLiteral("LocationEditButton"))));
    // Nothing taps the text box first, so opening the field must also have given it the focus.
    type(rig, QStringLiteral("Lake House"));
    // The entry and its label follow the typing before anything is saved. Only the tap on Save
    // brings the name into the storage, as entry 1.
    QCOMPARE(entry->locationName(), QStringLiteral("Lake House"));
    QQuickItem *label = rig.find(QStringLiteral("LocationName_Label"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Lake House"));
    QVERIFY(rig.tap(rig.find(QStringLiteral("SaveButton"))));
    QCOMPARE(rig.storage().serverEntry(1).locationName, QStringLiteral("Lake House"));
}

// Four keys that must all act alike. A QKeyCombination keeps the modifier with the key, which
// Alt+Left needs: the arrow alone is not one of the four.
void HomeScreenUiTest::backKeysCloseTheScreenOnTop_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Backspace") << QKeyCombination(Qt::Key_Backspace);
    QTest::newRow("Alt+Left") << QKeyCombination(Qt::AltModifier, Qt::Key_Left);
    QTest::newRow("system back") << QKeyCombination(Qt::Key_Back);
}

// Opens two screens, setup and the log above it, and presses the key three times. Each press may
// close one screen only, so the depth goes from 2 to 1 to 0, and the third finds nothing left to
// close.
void HomeScreenUiTest::backKeysCloseTheScreenOnTop()
{
    QFETCH(QKeyCombination, key);
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(rig.tap(rig.find(QStringLiteral("logButton"))));
    QCOMPARE(rig.hub().screens()->depth(), 2);
    QTest::keyClick(rig.window(), key.key(), key.keyboardModifiers());
    QVERIFY(rig.settled());
    QCOMPARE(rig.hub().screens()->depth(), 1);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Setup);
    QTest::keyClick(rig.window(), key.key(), key.keyboardModifiers());
    QVERIFY(rig.settled());
    QCOMPARE(rig.hub().screens()->depth(), 0);
    // The home screen has nowhere to go back to.
    QTest::keyClick(rig.window(), key.key(), key.keyboardModifiers());
    QVERIFY(rig.settled());
    QVERIFY(rig.find(QStringLiteral("homeScreen")));
}

void HomeScreenUiTest::backspaceInATextFieldEditsIt()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    ServerDetails *entry = setupOnTop(rig)->GV().first();
    QVERIFY(rig.tap(rig.find(QStringLiteral("LocationEditButton"))));
    type(rig, QStringLiteral("Lakes"));
    // Backspace also closes screens, so the text box has to take the key before the screen does:
    // "Lakes" loses its last letter, and the setup screen stays open.
    QTest::keyClick(rig.window(), Qt::Key_Backspace);
    QVERIFY(rig.settled());
    QCOMPARE(entry->locationName(), QStringLiteral("Lake"));
    QCOMPARE(rig.hub().screens()->depth(), 1);
}

void HomeScreenUiTest::keyboardFocusIsShownAndActs_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // Key_Return is the key of the main keyboard; the one on the number pad is Key_Enter, which is
    // not tried here.
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void HomeScreenUiTest::keyboardFocusIsShownAndActs()
{
    QFETCH(int, key);
    UiRig rig;
    rig.storage().setLocationServerCount(1);
    rig.storage().setServerEntry(1, {.locationName = QStringLiteral("Lake House")});
    QVERIFY(rig.start());
    // The ring exists from the start and is only hidden, so its absence would be an error. It must
    // show once Tab has moved the focus.
    QQuickItem *ring = rig.window()->findChild<QQuickItem *>(QStringLiteral("focusRing"));
    QVERIFY(ring);
    QVERIFY(!ring->isVisible());
    // The first control in reading order is the first server button.
    QTest::keyClick(rig.window(), Qt::Key_Tab);
    QVERIFY(rig.settled());
    QQuickItem *focused = rig.window()->activeFocusItem();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), QStringLiteral("serverButton"));
    QVERIFY(focused->property("text").toString().contains(QLatin1String("Lake House")));
    QVERIFY(ring->isVisible());
    const QRectF place = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
    // Both rectangles are taken in scene coordinates, because the ring and the control have
    // different places in the item tree. The ring must enclose the control on every side.
    QVERIFY(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())).contains(place));

    // The key goes to the focused button and must act as a tap does, making its server the active
    // one.
    QTest::keyClick(rig.window(), Qt::Key(key));
    QVERIFY(rig.settled());
    QCOMPARE(rig.storage().activeServer().locationName, QStringLiteral("Lake House"));
}

void HomeScreenUiTest::tabWalksTheHomeScreenInReadingOrder()
{
    UiRig rig;
    rig.storage().setLocationServerCount(2);
    for (int entry = 1; entry <= 2; ++entry)
        rig.storage().setServerEntry(entry, {.locationName = QStringLiteral("Home %1").arg(entry)});
    QVERIFY(rig.start());
    // A thermostat tile, a plain one, and a group far wider than the screen,
    // whose buttons out of view are made only when the walk gets there.
    QString house = ThermostatHouse;
    // Forty rooms named "Room 01" to "Room 40"; two digits keep them in the same order whether
    // sorted as text or as numbers. Each device is inserted before the closing tag, 10 characters
    // from the end, so the XML stays well formed and the rooms stay in order.
    QStringList wide;
    for (int room = 1; room <= 40; ++room) {
        wide.append(QStringLiteral("Room %1").arg(room, 2, 10, QLatin1Char('0')));
        house.insert(house.size() - int(qstrlen("</Devices>")),
                     QStringLiteral("<Device><ID>%1</ID><LOCATION>%2</LOCATION><TYPE>1</TYPE><NAME>Lamp</NAME>"
                                    "<GN>Wide</GN><GID>3</GID></Device>")
                         .arg(100 + room)
                         .arg(wide.last()));
    }
    rig.hub().LoadDeviceXml(house);
    QVERIFY(rig.settled());
    // Makes sure that the case is a real one: 42 location buttons belong to this house, Den, Porch
    // and the 40 rooms, and some of them must not have been made yet.
    QVERIFY(rig.findAll(QStringLiteral("locationButton")).size() < 2 + wide.size());

    QStringList expected;
    QList<QQuickItem *> servers = rig.findAll(QStringLiteral("serverButton"));
    // The selector's buttons read down each column, then across.
    std::sort(servers.begin(), servers.end(), [](QQuickItem *a, QQuickItem *b) {
        // Pairs compare x first and y only when the x values are equal, which gives one whole
        // column from top to bottom before the next.
        const QPointF pa = a->mapToScene(QPointF()), pb = b->mapToScene(QPointF());
        return std::pair(pa.x(), pa.y()) < std::pair(pb.x(), pb.y());
    });
    QCOMPARE(servers.size(), 2);
    for (QQuickItem *server : servers)
        expected.append(textOf(server));
    // With the two servers this makes 2 + 3 + 40 + 1 = 46 stops. The thermostat panel and the
    // setup tile are listed by object name, the buttons by their text, because those share one
    // object name among many.
    expected << QStringLiteral("ThermostatText") << QStringLiteral("Den") << QStringLiteral("Porch") << wide
             << QStringLiteral("Setup");

    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QVERIFY(strip);
    // Taken once for the whole walk: the strip stays where it is in the window, and only its
    // content moves.
    const QRectF view = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
    // Sends one key and names the control that has the focus afterwards. An empty string stands
    // for no focus or a window that did not settle, and it matches no stop, so the comparison
    // fails there.
    auto press = [&rig](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(rig.window(), key, modifiers);
        QQuickItem *focused = rig.window()->activeFocusItem();
        if (!rig.settled() || !focused)
            return QString();
        const QString name = focused->objectName();
        return name == QLatin1String("serverButton") || name == QLatin1String("locationButton") ? textOf(focused)
                                                                                                : name;
    };
    // The whole control must be visible, not just a part of it. There is no null check, so it may
    // be called only after press() has named the expected stop.
    auto inView = [&rig, &view] {
        const QQuickItem *focused = rig.window()->activeFocusItem();
        return view.contains(focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height())));
    };
    for (const QString &stop : std::as_const(expected)) {
        QCOMPARE(press(Qt::Key_Tab), stop);
        QVERIFY2(inView(), qPrintable(stop));
    }
    // Around to the start, and back the same way.
    QCOMPARE(press(Qt::Key_Tab), expected.first());
    QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), expected.last());
    // The Backtab above went from the first stop round to the last, index 45 of 46, so the way
    // back goes on from index 44 down to 0. The index is signed, which lets the loop end below 0.
    for (qsizetype stop = expected.size() - 2; stop >= 0; --stop) {
        QCOMPARE(press(Qt::Key_Backtab, Qt::ShiftModifier), expected.at(stop));
        QVERIFY2(inView(), qPrintable(expected.at(stop)));
    }
}

// Angles are in eighths of a degree, so the -120 of the first row is one notch of 15 degrees. A
// mouse wheel sends no pixel distance; the touchpad rows send both. Two rows turn along y and one
// along x, and all must move the strip the same way.
void HomeScreenUiTest::wheelTurnsTheStripSideways_data()
{
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("degrees");
    QTest::newRow("mouse wheel") << QPoint() << QPoint(0, -120);
    QTest::newRow("touchpad swiped up") << QPoint(0, -90) << QPoint(0, -90);
    QTest::newRow("touchpad swiped sideways") << QPoint(-90, 0) << QPoint(-90, 0);
}

void HomeScreenUiTest::wheelTurnsTheStripSideways()
{
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, degrees);
    UiRig rig;
    QVERIFY(rig.start());
    QQuickItem *strip = rig.find(QStringLiteral("GV"));
    QVERIFY(strip);
    const QPointF centre = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
    const qreal end = stripEnd(strip);
    // Without content wider than the strip there would be nothing to scroll, and the checks below
    // would say nothing.
    QVERIFY(end > stripStart(strip));
    auto turn = [&] {
        // Built with the position both in the window and on the screen, as an event from the
        // platform would be. sendEvent() delivers it before returning, so the event may live on
        // the stack.
        QWheelEvent wheel(centre, rig.window()->mapToGlobal(centre), pixels, degrees, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(rig.window(), &wheel);
        return rig.settled();
    };
    QVERIFY(turn());
    const qreal once = strip->property("contentX").toReal();
    QVERIFY(once > stripStart(strip));
    // Turned on and on, it stops at the strip's end.
    for (int notch = 0; notch < 100; ++notch)
        QVERIFY(turn());
    // A hundred more turns go far past what is left of the content, so the strip has to stop
    // exactly at its end and not run beyond it.
    QCOMPARE(strip->property("contentX").toReal(), end);
}

void HomeScreenUiTest::idLabelNeverShowsThePassword()
{
    const QString password = QStringLiteral("s3cret-id");
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(setupOnTop(rig));
    ServerDetails *entry = setupOnTop(rig)->GV().first();
    QQuickItem *label = rig.find(QStringLiteral("ID_Label"));
    QVERIFY(label);
    QVERIFY(rig.tap(rig.find(QStringLiteral("IDEditButton"))));
    QQuickItem *box = rig.find(QStringLiteral("ID_TextBox"));
    QVERIFY(box);
    QCOMPARE(box->property("echoMode").toInt(), 2); // TextInput.Password
    type(rig, password);
    // The entry must hold the true text. Otherwise the two checks below would also pass with
    // nothing typed at all.
    QCOMPARE(entry->idBoxText(), password);
    QVERIFY(!box->property("displayText").toString().contains(password));
    QCOMPARE(label->property("text").toString(), ServerDetails::MaskedId);
    // Closed again, the label still shows the mask only.
    QVERIFY(rig.tap(rig.find(QStringLiteral("screenTitle"))));
    QVERIFY(!entry->idOpen());
    QCOMPARE(label->property("text").toString(), ServerDetails::MaskedId);
}

// The home screen makes its banner only while the link is down; the
// strip's room starts below it then, and under the header again once
// the link is up.
void HomeScreenUiTest::bannerShowsWhileTheLinkIsDown()
{
    // Runs the client against a server inside the test, so that the link can be cut and made
    // again.
    ServedRig served(QStringLiteral("<Devices>") + dalvo::test::denWithEveryControl() + QStringLiteral("</Devices>"));
    QVERIFY(served.start());
    QQuickItem *home = served.rig.find(QStringLiteral("homeScreen"));
    QQuickItem *strip = served.rig.find(QStringLiteral("GV"));
    QVERIFY(home && strip);
    // The view that scrolls the strip up and down.
    QQuickItem *room = strip->parentItem()->parentItem();
    // Waits until the link is up, so that a banner seen later can only come from the cut below.
    QTRY_VERIFY(!inside(home, QStringLiteral("linkBanner")));

    // Kept only to tell the new connection from this one; it is compared but not used once the
    // client has been closed.
    QTcpSocket *first = served.server.client();
    served.server.closeClient();
    QTRY_COMPARE(served.rig.hub().title(), QStringLiteral("Lose connect.."));
    QVERIFY(served.rig.settled());
    QQuickItem *banner = inside(home, QStringLiteral("linkBanner"));
    QVERIFY(banner);
    QVERIFY(banner->height() > 0);
    // The banner's top edge is where the header ends. It is remembered because the banner will be
    // gone when the room's place is checked again: with a header of 60 and a banner of 40 the room
    // starts at 100, and later at 60.
    const qreal headerBottom = banner->mapToItem(home, QPointF()).y();
    QCOMPARE(room->y(), headerBottom + banner->height());

    // Moves the rig's own clock past the delay, so that the client connects again without the test
    // waiting that long.
    served.rig.clock().advance(MainView::LostConnectionDelay);
    QTRY_VERIFY(served.server.client() && served.server.client() != first);
    served.server.send("5=1^");
    QTRY_VERIFY(!inside(home, QStringLiteral("linkBanner")));
    QVERIFY(served.rig.settled());
    QCOMPARE(room->y(), headerBottom);
}

void HomeScreenUiTest::markThenDeleteRemovesTheEntry()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(rig.tap(rig.find(QStringLiteral("AddButton"))));
    SetpView *setup = setupOnTop(rig);
    QVERIFY(setup);
    // Kept to show at the end that the entry left over is this same object and not a new one made
    // in its place.
    ServerDetails *second = setup->GV().last();
    QQuickItem *deleteButton = rig.find(QStringLiteral("DeleteButton"));
    QVERIFY(deleteButton);
    // With nothing marked there is nothing to delete, so the button starts disabled. It must
    // follow each change of the mark, on and off.
    QVERIFY(!deleteButton->isEnabled());
    QQuickItem *firstMark
        = inside(byPosition(rig.findAll(QStringLiteral("ServerDetails"))).first(), QStringLiteral("DeleteCheckBox"));
    QVERIFY(firstMark);
    QVERIFY(rig.tap(firstMark));
    QVERIFY(setup->GV().first()->shouldDelete());
    QVERIFY(deleteButton->isEnabled());
    QVERIFY(firstMark->property("checked").toBool());
    QCOMPARE(textOf(firstMark), QStringLiteral("Marked for delete"));
    // A second tap takes the mark off again, and the mark shows it.
    QVERIFY(rig.tap(firstMark));
    QVERIFY(!setup->GV().first()->shouldDelete());
    QVERIFY(!deleteButton->isEnabled());
    QVERIFY(!firstMark->property("checked").toBool());
    QCOMPARE(textOf(firstMark), QStringLiteral("Mark for delete"));
    // The third tap: two have cancelled each other out, so this one leaves the entry marked for
    // the deletion.
    QVERIFY(rig.tap(firstMark));
    QVERIFY(rig.tap(rig.find(QStringLiteral("DeleteButton"))));
    QCOMPARE(setup->GV(), QList<ServerDetails *>({second}));
    QCOMPARE(rig.findAll(QStringLiteral("ServerDetails")).size(), 1);
}

void HomeScreenUiTest::privacyStatementOpensInTheMessageScreen()
{
    UiRig rig;
    QVERIFY(rig.start());
    QVERIFY(tapSetupTile(rig));
    QVERIFY(setupOnTop(rig));
    // Read before the tap. Afterwards the message screen is on top and setupOnTop() gives null.
    const QString statement = setupOnTop(rig)->privacyStatement();
    QVERIFY(rig.tap(rig.find(QStringLiteral("privacyButton"))));
    QCOMPARE(rig.hub().screens()->depth(), 2);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Message);
    QQuickItem *message = rig.find(QStringLiteral("Message"));
    QVERIFY(message);
    QCOMPARE(message->property("text").toString(), statement);
    // Its three lines each start a line of their own: the same text run on
    // takes fewer.
    const int lines = message->property("lineCount").toInt();
    // replace() changes the string it is called on, so it works on a copy of the statement.
    // Setting the text by hand cuts the item off from its logic, which does no harm here, as the
    // screen is closed next.
    message->setProperty("text", QString(statement).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    QVERIFY(message->property("lineCount").toInt() < lines);
    QVERIFY(rig.tap(rig.find(QStringLiteral("closeButton"))));
    QCOMPARE(rig.hub().screens()->depth(), 1);
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Setup);
}

void HomeScreenUiTest::logScreenShowsTheLogAndGoesBackTwoWays()
{
    // A tablet, where every other screen takes a scale of 1.9.
    UiRig rig(QSize(800, 1280));
    QVERIFY(rig.start());
    QCOMPARE(rig.hub().scaleRule()->ScaleValue(), 1.9);
    QVERIFY(tapSetupTile(rig));
    QVERIFY(rig.tap(rig.find(QStringLiteral("logButton"))));
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Log);
    QQuickItem *area = rig.find(QStringLiteral("DisplayArea"));
    QVERIFY(area);
    // Opening the screen shows no log yet; the text comes only when the show button is tapped.
    QVERIFY(area->property("text").toString().isEmpty());
    QVERIFY(area->property("readOnly").toBool());
    // The log keeps its own size.
    QQuickItem *screen = rig.find(QStringLiteral("logScreen"));
    QVERIFY(screen);
    QCOMPARE(screen->property("contentScale").toDouble(), 1.0);

    QQuickItem *notice = rig.find(QStringLiteral("cutNotice"));
    QVERIFY(notice);
    QCOMPARE(notice->property("text").toString(), QStringLiteral("The log as it stands when you tap."));
    // The log is shared by the whole program, so what start-up has written is cleared first. One
    // entry of twice the greatest length is then the only one cut, and the notice can name exactly
    // one line.
    Logger::clear();
    Logger::Log(QString(2 * Logger::MaxEntryLength, u'x'));
    QVERIFY(rig.tap(rig.find(QStringLiteral("showLogButton"))));
    auto *log = qobject_cast<DebugLogView *>(rig.hub().screens()->top());
    QVERIFY(log);
    QVERIFY(!log->displayArea().isEmpty());
    QCOMPARE(notice->property("text").toString(), QStringLiteral("1 line was cut; it ends with its full length."));
    // The text area shows each line end as one line break.
    QCOMPARE(area->property("text").toString(), QString(log->displayArea()).replace(u"\r\n"_s, u"\n"_s));

    // Copy puts the log on the clipboard with the run on top.
    Logger::LogStart(u"9.8.7"_s);
    QQuickItem *copy = rig.find(u"copyLogButton"_s);
    QVERIFY(copy);
    QVERIFY(copy->width() >= 48 && copy->height() >= 48);
    QVERIFY(rig.tap(copy));
    const QString copied = QGuiApplication::clipboard()->text();
    // Only the first 80 characters are printed on failure, as the log holds a very long line.
    QVERIFY2(copied.startsWith(u"DalvoClient 9.8.7\nStarted "_s), qPrintable(copied.left(80)));
    // The start was logged after the show button was tapped, so the copy must take the log as it
    // stands at that moment and not the text on display.
    QVERIFY(copied.endsWith(u" - DalvoClient 9.8.7 started\n"_s));
    QCOMPARE(copied, log->copyText());
    QCOMPARE(notice->property("text").toString(), u"Copied, with the version and the start time on top."_s);
    // The notice about the copy must give way to the one about cut lines when the log is shown
    // again.
    QVERIFY(rig.tap(rig.find(QStringLiteral("showLogButton"))));
    QCOMPARE(notice->property("text").toString(), QStringLiteral("1 line was cut; it ends with its full length."));

    QVERIFY(rig.tap(rig.find(QStringLiteral("bottomBackLabel"))));
    QCOMPARE(rig.hub().screens()->top()->kind(), Screen::Kind::Setup);
    QVERIFY(rig.tap(rig.find(QStringLiteral("logButton"))));
    QCOMPARE(rig.hub().screens()->depth(), 2);
    // Both screens carry a header back label; the log's is on top.
    const QList<QQuickItem *> backs = rig.findAll(QStringLiteral("backLabel"));
    QVERIFY(!backs.isEmpty());
    QVERIFY(rig.tap(backs.last()));
    QCOMPARE(rig.hub().screens()->depth(), 1);
}

// Each row names a function that opens a screen, its argument and the object name of the page. A
// call through a member pointer has to pass the argument, so the log's row hands over an empty
// string.
void HomeScreenUiTest::aClosedScreenLivesUntilItsPageIsGone_data()
{
    QTest::addColumn<Navigation>("open");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("page");
    QTest::newRow("location") << &MainView::openLocation << "Living Room"
                              << "locationScreen";
    QTest::newRow("thermostat") << &MainView::NavigatorThermostatView << "9"
                                << "thermostatScreen";
    QTest::newRow("message") << &MainView::NavigatorMessageView << "Hello"
                             << "messageScreen";
    QTest::newRow("log") << &MainView::NavigatorDebugView << ""
                         << "logScreen";
}

void HomeScreenUiTest::aClosedScreenLivesUntilItsPageIsGone()
{
    QFETCH(Navigation, open);
    QFETCH(QString, argument);
    QFETCH(QString, page);
    UiRig rig;
    QVERIFY(rig.start());
    (rig.hub().*open)(argument);
    QVERIFY(rig.settled());
    // Both the page and the logic behind it are watched through QPointers, which turn null when
    // the objects are deleted.
    QPointer<QQuickItem> face = rig.find(page);
    QVERIFY(face);
    QPointer<Screen> logic = rig.hub().screens()->top();

    rig.hub().screens()->close();
    // Carries out the deletions posted so far without running the event loop. Logic handed to
    // deleteLater() directly on closing would vanish here, while the page still shows it and its
    // bindings still read from it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(face);
    QVERIFY(logic);
    QCOMPARE(face->property("logic").value<QObject *>(), logic.data());

    QVERIFY(rig.settled());
    // Once the event loop has run the page must go, and then the logic too, so that closed screens
    // do not pile up.
    QTRY_VERIFY(!face);
    QTRY_VERIFY(!logic);
}

// Supplies main() with an application object and runs the slots above. The include after it brings
// in the meta-object code of the class, which is needed because the class is declared in a source
// file and not in a header.
QTEST_MAIN(HomeScreenUiTest)
#include "HomeScreenUiTest.moc"
