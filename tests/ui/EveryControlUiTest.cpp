/*
 * Opens the app's screens one after another and checks that the controls a user can act on are at
 * least 48 by 48 pixels and have a name and role for screen readers. Each data row carries an
 * opener function that brings one screen up in a freshly started ServedRig. The test then walks
 * the window's item tree, collects the visible, enabled items that take input, and measures and
 * queries them. Findings are gathered in two lists, so one failure message can name several
 * controls.
 */
#include "HouseRigs.h"
#include "home/ScaleRule.h"

#include <QAccessible>
#include <QQmlProperty>
#include <QStandardPaths>
#include <QTest>

using namespace dalvo;
using dalvo::test::ServedRig;

namespace {

// One location with a control of every kind, a thermostat and a garden.
const QString HouseXml
    = QStringLiteral("<Devices>") + dalvo::test::denWithEveryControl()
    + QStringLiteral(
          "<Device><ID>9</ID><LOCATION>Hall</LOCATION><TYPE>101</TYPE><NAME>Heat</NAME><GN>Ground</GN><GID>3</GID></"
          "Device>"
          "<Device><ID>31</ID><LOCATION>Garden</LOCATION><TYPE>10</TYPE><NAME>Front Lawn</NAME><C>IC1</C><CID>1</CID>"
          "<GN>Outside</GN><GID>2</GID></Device>"
          "</Devices>");

using Opener = bool (*)(ServedRig &);

// An opener returns false when its screen does not come up, which fails the row before anything is
// measured. The home screen needs no navigation, just time to settle.
bool home(ServedRig &served)
{
    return served.rig.settled();
}

bool den(ServedRig &served)
{
    if (!served.rig.openLocation(QStringLiteral("Den")))
        return false;
    served.sendStatus(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("40"));
    served.sendStatus(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("255"));
    served.sendStatus(QStringLiteral("400"), QStringLiteral("4"), QStringLiteral("0"));
    served.sendStatus(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"));
    // The statuses arrive through the event loop, so this waits until no TG item is disabled.
    // collectInteractive passes over disabled items, and a toggle still waiting for its status
    // would escape the check.
    return QTest::qWaitFor([&served] {
               for (QQuickItem *toggle : served.rig.findAll(QStringLiteral("TG"))) {
                   if (!toggle->isEnabled())
                       return false;
               }
               return true;
           })
        && served.rig.settled();
}

// Looks for the irrigation panel as well, since opening the location alone does not prove that its
// controls are there.
bool garden(ServedRig &served)
{
    return served.rig.openLocation(QStringLiteral("Garden")) && served.rig.find(QStringLiteral("irrigationPanel"));
}

bool setup(ServedRig &served)
{
    served.rig.hub().NavigatorSetupView();
    return served.rig.settled();
}

// The view is opened for device 9 first, then the answer for the same id is sent. SetPoint is
// waited for because the reply is handled later, in the event loop.
bool thermostat(ServedRig &served)
{
    served.rig.hub().NavigatorThermostatView(QStringLiteral("9"));
    served.server.send("1=101,200000=9,10001=1,10002=71.5,10003=0,10004=1,10005=0,10006=68,10007=76^");
    return QTest::qWaitFor([&served] { return served.rig.find(QStringLiteral("SetPoint")) != nullptr; })
        && served.rig.settled();
}

bool log(ServedRig &served)
{
    served.rig.hub().NavigatorDebugView();
    return served.rig.settled();
}

bool message(ServedRig &served)
{
    served.rig.hub().NavigatorMessageView(QStringLiteral("Privacy"));
    return served.rig.settled();
}

// Compares class names up the inheritance chain, because the Qt Quick control classes are not
// public C++ types. The walk is needed since a control written in QML has a class of its own
// derived from one of them.
bool isA(const QObject *object, const char *className)
{
    for (const QMetaObject *type = object->metaObject(); type; type = type->superClass()) {
        if (qstrcmp(type->className(), className) == 0)
            return true;
    }
    return false;
}

// Whether a finger, mouse or key can act on the item.
bool takesInput(const QQuickItem *item)
{
    // A derived control counts too: a button of any style has QQuickAbstractButton among its base
    // classes.
    for (const char *kind :
         {"QQuickAbstractButton", "QQuickSlider", "QQuickSpinBox", "QQuickMouseArea", "QQuickTextInput"}) {
        if (isA(item, kind))
            return true;
    }
    // The setup list's handler for presses on its free space is no control.
    for (const QObject *child : item->children()) {
        if (isA(child, "QQuickTapHandler") && child->property("enabled").toBool()
            && child->objectName() != QLatin1String("pressOutside"))
            return true;
    }
    return false;
}

void collectInteractive(QQuickItem *item, QList<QQuickItem *> &found)
{
    // A hidden or disabled item ends the walk for its whole subtree, as its children cannot be
    // used either.
    if (!item->isVisible() || !item->isEnabled())
        return;
    if (takesInput(item))
        found.append(item);
    // Goes on below an item already found, so a control nested in another one is checked on its
    // own.
    for (QQuickItem *child : item->childItems())
        collectInteractive(child, found);
}

QString describe(QQuickItem *item)
{
    // Gives class, object name and text for the failure list. The several-argument form of arg
    // fills the places in one pass, so a percent sign in a name is not taken for a place.
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName(),
             item->property("text").toString());
}

// The setup screen's catchers of presses beside its controls.
bool ignoredByScreenReaders(QQuickItem *item)
{
    // Accessible is an attached QML property, so its name is resolved in the item's own QML
    // context. If it cannot be read, the result is false and the item stays in the name check.
    return QQmlProperty(item, QStringLiteral("Accessible.ignored"), qmlContext(item)).read().toBool();
}

} // namespace

// Lets the function pointer type be stored in a test data column. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Opener)

class EveryControlUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Sends standard paths to test locations, so a run leaves the user's own settings and data
        // alone. It has to come before the first rig is started.
        QStandardPaths::setTestModeEnabled(true);
        // Controls tell screen readers their names only while one listens.
        QAccessible::setActive(true);
    }

    void everyControlIsBigEnoughAndNamed_data()
    {
        QTest::addColumn<Opener>("open");
        // The cast turns the function into a pointer of the column's exact type, which the data
        // row checks.
        QTest::newRow("home") << Opener(home);
        QTest::newRow("location with every control kind") << Opener(den);
        QTest::newRow("irrigation") << Opener(garden);
        QTest::newRow("setup") << Opener(setup);
        QTest::newRow("thermostat") << Opener(thermostat);
        QTest::newRow("log") << Opener(log);
        QTest::newRow("message") << Opener(message);
    }

    void everyControlIsBigEnoughAndNamed()
    {
        QFETCH(Opener, open);
        ServedRig served(HouseXml);
        QVERIFY(served.start());
        QVERIFY(open(served));
        // Unscaled, the scene's pixels are logical pixels.
        const double scale = served.rig.hub().scaleRule()->ScaleValue();
        // A scale of 0 is accepted as unscaled just like 1. With any other scale the 48 pixel
        // limit below would measure the wrong thing.
        QVERIFY(qFuzzyIsNull(scale) || qFuzzyCompare(scale, 1.0));

        QList<QQuickItem *> controls;
        collectInteractive(served.rig.window()->contentItem(), controls);
        // Without this, a screen where nothing was found would pass with two empty lists.
        QVERIFY(!controls.isEmpty());
        QStringList small;
        QStringList unnamed;
        for (QQuickItem *item : controls) {
            // Mapped to the scene so that a scaled parent counts: the size compared is the one on
            // screen, not the item's own.
            const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (place.width() < 48 || place.height() < 48)
                small << QStringLiteral("%1 %2x%3").arg(describe(item)).arg(place.width()).arg(place.height());
            // Comes after the size check, so items hidden from screen readers must still be big
            // enough to press.
            if (ignoredByScreenReaders(item))
                continue;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(item);
            // A name of blanks counts as none, and so does a missing interface. NoRole and Client
            // are refused because they do not tell a listener what kind of control it is.
            const bool named = reader && !reader->text(QAccessible::Name).trimmed().isEmpty()
                && reader->role() != QAccessible::NoRole && reader->role() != QAccessible::Client;
            if (!named)
                unnamed << QStringLiteral("%1 named \"%2\" role %3")
                               .arg(describe(item), reader ? reader->text(QAccessible::Name) : QString())
                               .arg(reader ? int(reader->role()) : -1);
        }
        // A size failure ends the test here, so the unnamed controls are listed once the sizes
        // pass.
        QVERIFY2(small.isEmpty(), qPrintable(small.join(u'\n')));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }
};

QTEST_MAIN(EveryControlUiTest)
#include "EveryControlUiTest.moc"
