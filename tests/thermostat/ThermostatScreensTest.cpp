/*
 * Drives the three thermostat screens against a fake house and checks what they show, send and
 * log. A test opens a screen for device 9, feeds it status messages through Rig::broadcast and
 * reads its getters; the press tests call its methods by name and compare the message sent. What a
 * screen shows and what its thermostat record holds are checked apart, since they differ on a
 * screen that lacks a mode. The log is shared by all tests and is cleared before each row.
 */
#include "FakeHouse.h"
#include "log/Logger.h"
#include "thermostat/ThermostatCoolView.h"
#include "thermostat/ThermostatHeatView.h"
#include "thermostat/ThermostatView.h"

#include <QMetaProperty>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace dalvo;
using dalvo::test::FakeHouse;
using Mode = dalvo::ThermostatScreen::Mode;
using Fan = dalvo::ThermostatScreen::Fan;

namespace {

// Two thermostats in one group: 9 is the one the screens open, and 10 lets a test send a status
// that is not theirs.
const QString House = QStringLiteral(
    "<Devices>"
    "<Device><ID>9</ID><LOCATION>Hall</LOCATION><TYPE>101</TYPE><NAME>Hall Thermostat</NAME><GN>Ground</GN>"
    "<GID>3</GID></Device>"
    "<Device><ID>10</ID><LOCATION>Den</LOCATION><TYPE>101</TYPE><NAME>Den Thermostat</NAME><GN>Ground</GN>"
    "<GID>3</GID></Device>"
    "</Devices>");

// The hub serves as both of the first two constructor arguments. A name that matches neither
// single-mode screen gives ThermostatView, so a misspelt row would test that screen without a
// warning.
std::unique_ptr<ThermostatScreen> make(const QString &screen, FakeHouse &hub, const QString &id)
{
    if (screen == QLatin1String("ThermostatCoolView"))
        return std::make_unique<ThermostatCoolView>(hub, hub, id);
    if (screen == QLatin1String("ThermostatHeatView"))
        return std::make_unique<ThermostatHeatView>(hub, hub, id);
    return std::make_unique<ThermostatView>(hub, hub, id);
}

// Every property as the UI would read it.
QVariantMap shown(const QObject &screen)
{
    // The meta-object lists inherited properties too, so comparing two of these maps covers the
    // whole property state, and a property added later is included without a change here.
    QVariantMap values;
    const QMetaObject *meta = screen.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(&screen));
    return values;
}

bool logged(const QString &text)
{
    const QStringList &log = Logger::CommLog();
    // Matching the end skips whatever stands before the separator, and the separator keeps the
    // message whole: 9 matches an entry ending in " - 9" but not one ending in " - 19".
    return std::any_of(log.begin(), log.end(),
                       [&](const QString &entry) { return entry.endsWith(QStringLiteral(" - ") + text + "\r\n"); });
}

// Owns the house a screen works through. Declare it before the screen, as the tests do: locals are
// destroyed in reverse order, so the screen goes while its hub still exists.
struct Rig
{
    Rig() { hub.load(House); }

    std::unique_ptr<ThermostatScreen> open(const QString &screen) { return make(screen, hub, QStringLiteral("9")); }

    // A thermostat status answer with these items after the status item.
    void broadcast(const QString &id, const QString &items)
    {
        // A comma is added only when there are items: broadcast("9", "10004=2") receives
        // 1=101,200000=9,10001=2,10004=2. The part up to 10001=2 is also what a screen sends at
        // opening to ask for its status.
        hub.receive(QStringLiteral("1=101,200000=") + id + QStringLiteral(",10001=2")
                    + (items.isEmpty() ? QString() : u',' + items));
    }

    // What the screen sent since the last call.
    QStringList sent() { return hub.sentSince(); }

    FakeHouse hub;
};

} // namespace

class ThermostatScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each row, since log lines left by one row would satisfy or spoil the checks of
    // the next.
    void init() { Logger::clear(); }

    void opening_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<Screen::Kind>("kind");
        QTest::addColumn<bool>("logsId");
        QTest::addColumn<bool>("hasModeCool");
        QTest::addColumn<bool>("hasModeHeat");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("tallLayout");
        QTest::newRow("heat and cool") << "ThermostatView" << Screen::Kind::Thermostat << true << true << true << 800.0
                                       << false;
        QTest::newRow("cool only") << "ThermostatCoolView" << Screen::Kind::ThermostatCool << false << true << false
                                   << 301.0 << true;
        QTest::newRow("heat only") << "ThermostatHeatView" << Screen::Kind::ThermostatHeat << false << false << true
                                   << 301.0 << true;
        // The heat-only rows test the limit from both sides: 301 is tall and 300 is not. The
        // screen with both modes is not tall even at 800.
        QTest::newRow("heat only, 300 high")
            << "ThermostatHeatView" << Screen::Kind::ThermostatHeat << false << false << true << 300.0 << false;
    }

    void opening()
    {
        QFETCH(QString, screen);
        QFETCH(Screen::Kind, kind);
        QFETCH(bool, logsId);
        QFETCH(bool, hasModeCool);
        QFETCH(bool, hasModeHeat);
        QFETCH(qreal, height);
        QFETCH(bool, tallLayout);
        Rig rig;
        Logger::clear();
        auto opened = make(screen, rig.hub, QStringLiteral("9"));

        QCOMPARE(rig.sent(), QStringList {QStringLiteral("1=101,200000=9,10001=2")});
        QCOMPARE(logged(QStringLiteral("9")), logsId);
        QCOMPARE(opened->kind(), kind);
        QCOMPARE(opened->name(), QStringLiteral("Hall Thermostat"));
        QCOMPARE(opened->hasModeCool(), hasModeCool);
        QCOMPARE(opened->hasModeHeat(), hasModeHeat);
        QVERIFY(!opened->holdEnabled());
        QVERIFY(!opened->setPointEnabled());
        opened->layOut(height);
        QCOMPARE(opened->tallLayout(), tallLayout);
        // The layout is chosen once, when the screen opens.
        opened->layOut(height > 300 ? 100 : 800);
        // The second height was on the other side of 300 (100 after 301, 800 after 300), so
        // choosing again would flip the single-mode rows.
        QCOMPARE(opened->tallLayout(), tallLayout);
    }

    // Each row sends two statuses and checks the state left by the second. Off, Heat and Cool are
    // the 10004 values 0, 1 and 2; Auto (3), On (4) and a missing 10004 leave the mode of the
    // first status in place.
    void modeSelected_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Mode>("selectedMode");
        QTest::addColumn<QString>("recordMode");
        QTest::addColumn<bool>("holdEnabled");
        QTest::addColumn<bool>("holdVisible");
        QTest::addColumn<bool>("setPointVisible");
        // One row serves all three screens, since the record, the hold button and the set point
        // come out the same on each; only the label differs, and marked holds it.
        struct Row
        {
            const char *name;
            const char *before;
            const char *after;
            const char *recordMode;
            // Follows the mode that was kept, while holdVisible follows the status just received:
            // after Off, an On status shows the Hold button but leaves it disabled.
            bool holdEnabled;
            bool holdVisible;
            bool setPointVisible;
        };
        // Hold is off in every status, so every mode but Off shows the Hold button.
        const Row rows[] = {
            {"Cool", "10004=0", "10004=2", "2", true, true, true},
            {"Heat", "10004=0", "10004=1", "1", true, true, true},
            {"Off", "10004=2", "10004=0", "0", false, false, false},
            {"Auto keeps Cool", "10004=2", "10004=3", "2", true, true, true},
            {"On keeps Off", "10004=0", "10004=4", "0", false, true, false},
            {"no mode keeps Cool", "10004=2", "", "2", true, true, true},
        };
        // The mode whose label shows after each row, per screen.
        using enum Mode;
        // The outer index is the screen, the inner one the row. A screen without a label for the
        // kept mode shows None although the record still holds that mode: on the heat-only screen,
        // "Auto keeps Cool" gives None with record mode 2.
        const std::vector<Mode> marked[] = {
            {Cool, Heat, Off, Cool, Off, Cool}, {Cool, None, Off, Cool, Off, Cool}, {None, Heat, Off, None, Off, None}};
        const QString screens[] = {"ThermostatView", "ThermostatCoolView", "ThermostatHeatView"};
        for (int s = 0; s < 3; ++s) {
            for (int r = 0; r < int(std::size(rows)); ++r) {
                const Row &row = rows[r];
                // When after is empty its hold item stands alone, without a leading comma; before
                // is never empty and needs no such choice. Three screens and six rows make 18
                // tests, named like "ThermostatCoolView: Heat".
                QTest::addRow("%s: %s", qPrintable(screens[s]), row.name)
                    << screens[s] << QString::fromLatin1(row.before) + ",10005=0"
                    << QString::fromLatin1(row.after) + (*row.after ? ",10005=0" : "10005=0") << marked[s].at(r)
                    << QString::fromLatin1(row.recordMode) << row.holdEnabled << row.holdVisible << row.setPointVisible;
            }
        }
    }

    void modeSelected()
    {
        QFETCH(QString, screen);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(Mode, selectedMode);
        QFETCH(QString, recordMode);
        QFETCH(bool, holdEnabled);
        QFETCH(bool, holdVisible);
        QFETCH(bool, setPointVisible);
        Rig rig;
        auto opened = rig.open(screen);
        rig.broadcast(QStringLiteral("9"), before);
        rig.broadcast(QStringLiteral("9"), after);

        QCOMPARE(opened->selectedMode(), selectedMode);
        QCOMPARE(opened->record().ThermostatMode(), std::optional<QString>(recordMode));
        QCOMPARE(opened->holdEnabled(), holdEnabled);
        QCOMPARE(opened->holdVisible(), holdVisible);
        QCOMPARE(opened->setPointVisible(), setPointVisible);
    }

    // Only 2 (On) and 0 (Auto) change the choice shown. Circulate (1), Off (3) and a status
    // without a fan item keep the last one, which is why a first status sets a known fan.
    void fanSelected_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Fan>("selectedFan");
        QTest::newRow("On") << "10003=0"
                            << "10003=2" << Fan::On;
        QTest::newRow("Auto") << "10003=2"
                              << "10003=0" << Fan::Auto;
        QTest::newRow("Circulate keeps On") << "10003=2"
                                            << "10003=1" << Fan::On;
        QTest::newRow("Off keeps Auto") << "10003=0"
                                        << "10003=3" << Fan::Auto;
        QTest::newRow("no fan keeps On") << "10003=2"
                                         << "" << Fan::On;
    }

    void fanSelected()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(Fan, selectedFan);
        Rig rig;
        auto opened = rig.open(QStringLiteral("ThermostatView"));
        rig.broadcast(QStringLiteral("9"), before);
        rig.broadcast(QStringLiteral("9"), after);
        QCOMPARE(opened->selectedFan(), selectedFan);
        // The record keeps the fan last sent, not the one last shown.
        QCOMPARE(opened->record().Fan(), std::nullopt);
    }

    // Each row follows a reading of 70, so the label 70 means the new status was not taken.
    // Readings of 0 or below, text that is no number and a missing 10002 are dropped; a good
    // reading loses needless decimals, so 72.0 shows as 72.
    void temperature_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("label");
        QTest::newRow("0 keeps the label") << "10002=0"
                                           << "70";
        QTest::newRow("below 0 keeps the label") << "10002=-3"
                                                 << "70";
        QTest::newRow("no number keeps the label") << "10002=abc"
                                                   << "70";
        QTest::newRow("no reading keeps the label") << "10004=2"
                                                    << "70";
        QTest::newRow("fraction") << "10002=71.5"
                                  << "71.5";
        QTest::newRow("whole") << "10002=72.0"
                               << "72";
    }

    void temperature()
    {
        QFETCH(QString, items);
        QFETCH(QString, label);
        Rig rig;
        auto opened = rig.open(QStringLiteral("ThermostatView"));
        rig.broadcast(QStringLiteral("9"), QStringLiteral("10002=70"));
        rig.broadcast(QStringLiteral("9"), items);
        QCOMPARE(opened->currentTemperature(), label);
    }

    void setPoint_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("broadcasts");
        QTest::addColumn<int>("position");
        // Positions equal whole degrees with the fraction cut, so 72.9 picks entry 72. The mode in
        // the status decides which set point counts, 10007 for Cool and 10006 for Heat; the other
        // value in the row must not appear.
        QTest::newRow("Cool at 72.9") << "ThermostatView" << QStringList {"10004=2,10007=72.9,10006=60"} << 72;
        QTest::newRow("Heat at 65.5") << "ThermostatView" << QStringList {"10004=1,10006=65.5,10007=80"} << 65;
        // A screen that lacks the current mode still follows it: in Cool the heat-only screen
        // takes 10007, so 77 and not 65.
        QTest::newRow("heat-only screen in Cool")
            << "ThermostatHeatView" << QStringList {"10004=2,10006=65,10007=77"} << 77;
        QTest::newRow("cool-only screen in Heat")
            << "ThermostatCoolView" << QStringList {"10004=1,10006=65,10007=77"} << 65;
        QTest::newRow("Auto keeps it") << "ThermostatView" << QStringList {"10004=2,10007=72", "10004=3,10007=80"}
                                       << 72;
        QTest::newRow("Off keeps it") << "ThermostatView" << QStringList {"10004=2,10007=72", "10004=0,10007=80"} << 72;
        // Unlike Auto and Off, which leave the set point alone, a Cool status without 10007 resets
        // it to 0.
        QTest::newRow("Cool without a set point")
            << "ThermostatView" << QStringList {"10004=2,10007=72", "10004=2"} << 0;
        // The last entry is 99, so 150 is held there.
        QTest::newRow("beyond the last entry") << "ThermostatView" << QStringList {"10004=2,10007=150"} << 99;
    }

    void setPoint()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, broadcasts);
        QFETCH(int, position);
        Rig rig;
        auto opened = rig.open(screen);
        for (const QString &items : broadcasts)
            rig.broadcast(QStringLiteral("9"), items);
        QCOMPARE(opened->setPoint(), position);
    }

    // The test adds set points of 70 to the first status and 80 to the second, so setPoint tells
    // whether the second was taken: only the last row, which ends in Cool, gives 80. Outside Off,
    // holdVisible and holdChecked are opposites, as the Hold button gives way to HoldLabel while
    // hold is on.
    void holdControls_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Mode>("selectedMode");
        QTest::addColumn<bool>("setPointVisible");
        QTest::addColumn<bool>("holdVisible");
        QTest::addColumn<bool>("holdEnabled");
        QTest::addColumn<bool>("holdChecked");
        QTest::addColumn<int>("setPoint");
        QTest::newRow("Auto follows hold on") << "10004=2,10005=0"
                                              << "10004=3,10005=1" << Mode::Cool << true << false << true << true << 70;
        QTest::newRow("Auto follows hold off")
            << "10004=2,10005=1"
            << "10004=3,10005=0" << Mode::Cool << true << true << true << false << 70;
        QTest::newRow("no mode follows hold on") << "10004=1,10005=0"
                                                 << "10005=1" << Mode::Heat << true << false << true << true << 70;
        // Off hides the button and changes no hold state: hold was on before, so it stays checked
        // although this status says 10005=0.
        QTest::newRow("Off keeps HoldLabel") << "10004=2,10005=1"
                                             << "10004=0,10005=0" << Mode::Off << false << false << false << true << 70;
        QTest::newRow("Off ignores hold on")
            << "10004=2,10005=0"
            << "10004=0,10005=1" << Mode::Off << false << false << false << false << 70;
        QTest::newRow("Cool after Off") << "10004=0,10005=0"
                                        << "10004=2,10005=1" << Mode::Cool << true << false << true << true << 80;
    }

    void holdControls()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(Mode, selectedMode);
        QFETCH(bool, setPointVisible);
        QFETCH(bool, holdVisible);
        QFETCH(bool, holdEnabled);
        QFETCH(bool, holdChecked);
        QFETCH(int, setPoint);
        Rig rig;
        auto opened = rig.open(QStringLiteral("ThermostatView"));
        rig.broadcast(QStringLiteral("9"), before + QStringLiteral(",10006=70,10007=70"));
        rig.broadcast(QStringLiteral("9"), after + QStringLiteral(",10006=80,10007=80"));
        QCOMPARE(opened->selectedMode(), selectedMode);
        QCOMPARE(opened->setPointVisible(), setPointVisible);
        QCOMPARE(opened->holdVisible(), holdVisible);
        QCOMPARE(opened->holdEnabled(), holdEnabled);
        QCOMPARE(opened->holdChecked(), holdChecked);
        QCOMPARE(opened->record().Hold(), holdChecked);
        QCOMPARE(opened->setPoint(), setPoint);
    }

    void ignoredBroadcasts_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("logLine"); // empty: none
        QTest::newRow("another thermostat") << "other"
                                            << "Update event for Thermostat group 10 60";
        QTest::newRow("no thermostat record") << "no record"
                                              << "<Error> Thermostat status without a thermostat record for 9";
        QTest::newRow("after leaving") << "left"
                                       << "";
    }

    void ignoredBroadcasts()
    {
        QFETCH(QString, what);
        QFETCH(QString, logLine);
        Rig rig;
        auto opened = rig.open(QStringLiteral("ThermostatView"));
        // Gives each value a start that differs from the changes below: 70 against 60, fan 0
        // against 2, Heat against Cool, hold 0 against 1, set point 65 against 75. Any value taken
        // over by mistake then shows.
        rig.broadcast(QStringLiteral("9"), QStringLiteral("10002=70,10003=0,10004=1,10005=0,10006=65"));
        const QVariantMap before = shown(*opened);
        Logger::clear();

        const QString changes = QStringLiteral("10002=60,10003=2,10004=2,10005=1,10007=75");
        if (what == QLatin1String("other")) {
            rig.broadcast(QStringLiteral("10"), changes);
        } else if (what == QLatin1String("no record")) {
            // Emitted directly, past the message parsing, to pair the id 9 with a freshly built
            // Device that has no thermostat record.
            emit rig.hub.thermostatStatusChange(StatusChangeEventArgs(StatusChangeEventArgs::Thermostat_Status_Change,
                                                                      QStringLiteral("9"), std::make_shared<Device>()));
        } else {
            opened->leave();
            rig.broadcast(QStringLiteral("9"), changes);
        }

        QCOMPARE(shown(*opened), before);
        QStringList lines = Logger::CommLog();
        // Lines ending in this text are not what the rows are about and are removed before
        // counting. The text has to match letter for letter.
        lines.removeIf([](const QString &line) { return line.endsWith(QLatin1String(" - thermonstat message\r\n")); });
        QCOMPARE(lines.size(), logLine.isEmpty() ? 0 : 1);
        if (!logLine.isEmpty())
            QVERIFY(logged(logLine));
    }

    // Losing the link before the first status marks nothing, as there is no reading yet; after one
    // it does. Neither the link's return nor a status for thermostat 10 clears the mark, only the
    // next status for 9. Once the screen is left, a lost link no longer counts.
    void readingIsStaleFromTheLinksLossUntilItsNextStatus()
    {
        Rig rig;
        auto opened = rig.open(QStringLiteral("ThermostatView"));
        rig.hub.setLinkDown(true);
        QVERIFY(!opened->stale());
        rig.hub.setLinkDown(false);

        const QString status = QStringLiteral("10002=70,10003=0,10004=1,10005=0,10006=65");
        rig.broadcast(QStringLiteral("9"), status);
        rig.hub.setLinkDown(true);
        QVERIFY(opened->stale());
        rig.hub.setLinkDown(false);
        rig.broadcast(QStringLiteral("10"), status);
        QVERIFY(opened->stale());
        rig.broadcast(QStringLiteral("9"), status);
        QVERIFY(!opened->stale());

        opened->leave();
        rig.hub.setLinkDown(true);
        QVERIFY(!opened->stale());
    }

    // Each row is one press after at most one status. The sent column holds the expected message
    // without its end marker, and shows is the value the named property must have straight after
    // the press, before the house has answered.
    void presses_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("status"); // empty: none before the press
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("position"); // the entry picked, for pickSetPoint
        QTest::addColumn<QString>("sent"); // empty: nothing
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("shows");
        const QString all = QStringLiteral("ThermostatView");
        const QString coolOnly = QStringLiteral("ThermostatCoolView");
        const QString heatOnly = QStringLiteral("ThermostatHeatView");

        QTest::newRow("ModeOff") << all << "10004=2"
                                 << "pressModeOff" << 0 << "1=101,200000=9,10004=0"
                                 << "selectedMode" << QVariant::fromValue(Mode::Off);
        QTest::newRow("ModeCool") << all << "10004=1"
                                  << "pressModeCool" << 0 << "1=101,200000=9,10004=2"
                                  << "selectedMode" << QVariant::fromValue(Mode::Cool);
        QTest::newRow("ModeHeat") << all << "10004=2"
                                  << "pressModeHeat" << 0 << "1=101,200000=9,10004=1"
                                  << "selectedMode" << QVariant::fromValue(Mode::Heat);
        // The press alone does not bring back the Hold button; in modeSelected the same change
        // made by a status does.
        QTest::newRow("ModeCool after Off keeps Hold hidden") << all << "10004=0"
                                                              << "pressModeCool" << 0 << "1=101,200000=9,10004=2"
                                                              << "holdVisible" << QVariant(false);
        QTest::newRow("ModeHeat, heat only") << heatOnly << "10004=0"
                                             << "pressModeHeat" << 0 << "1=101,200000=9,10004=1"
                                             << "selectedMode" << QVariant::fromValue(Mode::Heat);
        QTest::newRow("ModeOff, cool only, in Heat") << coolOnly << "10004=1"
                                                     << "pressModeOff" << 0 << "1=101,200000=9,10004=0"
                                                     << "selectedMode" << QVariant::fromValue(Mode::Off);
        QTest::newRow("FanOn") << all << "10003=0"
                               << "pressFanOn" << 0 << "1=101,200000=9,10003=2"
                               << "selectedFan" << QVariant::fromValue(Fan::On);
        QTest::newRow("FanAuto") << all << "10003=2"
                                 << "pressFanAuto" << 0 << "1=101,200000=9,10003=0"
                                 << "selectedFan" << QVariant::fromValue(Fan::Auto);
        // A hold message carries the set point as 10002, the mode and the new hold. Heat takes its
        // set point from 10006, so this sends 68, 1 and 1. In a status 10002 is the measured
        // temperature instead.
        QTest::newRow("Hold, device 9 at 68 in Heat") << all << "10004=1,10006=68,10005=0"
                                                      << "pressHold" << 0 << "1=101,200000=9,10002=68,10004=1,10005=1"
                                                      << "holdVisible" << QVariant(false);
        // The heat-only screen shows no label for Cool, yet sends the true mode 2 with the Cool
        // set point of 70.
        QTest::newRow("Hold, heat only, in Cool") << heatOnly << "10004=2,10007=70,10005=0"
                                                  << "pressHold" << 0 << "1=101,200000=9,10002=70,10004=2,10005=1"
                                                  << "holdChecked" << QVariant(true);
        QTest::newRow("HoldLabel") << all << "10004=2,10007=74,10005=1"
                                   << "pressHoldLabel" << 0 << "1=101,200000=9,10002=74,10004=2,10005=0"
                                   << "holdVisible" << QVariant(true);
        // Picking an entry sends the current hold along unchanged, 1 here and 0 in the next row,
        // so a new set point does not switch hold.
        QTest::newRow("spinner, hold on") << all << "10004=2,10007=74,10005=1"
                                          << "pickSetPoint" << 75 << "1=101,200000=9,10002=75,10004=2,10005=1"
                                          << "setPoint" << QVariant(75);
        QTest::newRow("spinner, hold off") << coolOnly << "10004=1,10006=60,10005=0"
                                           << "pickSetPoint" << 61 << "1=101,200000=9,10002=61,10004=1,10005=0"
                                           << "setPoint" << QVariant(61);

        // From here on the presses must send nothing, apart from the row that presses a mode
        // first. The methods can be called whatever the screen shows, so hiding or disabling a
        // control is not enough.
        QTest::newRow("Hold disabled at opening") << all << ""
                                                  << "pressHold" << 0 << ""
                                                  << "holdChecked" << QVariant(false);
        QTest::newRow("Hold hidden in Off") << all << "10004=0"
                                            << "pressHold" << 0 << ""
                                            << "holdChecked" << QVariant(false);
        QTest::newRow("HoldLabel hidden") << all << "10004=2,10005=0"
                                          << "pressHoldLabel" << 0 << ""
                                          << "holdVisible" << QVariant(true);
        QTest::newRow("mode already shown") << all << "10004=2"
                                            << "pressModeCool" << 0 << ""
                                            << "selectedMode" << QVariant::fromValue(Mode::Cool);
        QTest::newRow("fan already shown") << all << "10003=2"
                                           << "pressFanOn" << 0 << ""
                                           << "selectedFan" << QVariant::fromValue(Fan::On);
        // The method exists on this screen too, or the call by name would fail, but it does
        // nothing where the mode is not offered.
        QTest::newRow("no Cool choice, heat only") << heatOnly << "10004=1"
                                                   << "pressModeCool" << 0 << ""
                                                   << "selectedMode" << QVariant::fromValue(Mode::Heat);
        QTest::newRow("no Heat choice, cool only") << coolOnly << "10004=2"
                                                   << "pressModeHeat" << 0 << ""
                                                   << "selectedMode" << QVariant::fromValue(Mode::Cool);
        QTest::newRow("spinner before the first status") << all << ""
                                                         << "pickSetPoint" << 2 << ""
                                                         << "setPointEnabled" << QVariant(false);
        // A set point of 72 arrives, but without a mode there is nothing to send as 10004, so the
        // spinner stays disabled.
        QTest::newRow("spinner after a status without a mode") << all << "10003=0,10007=72"
                                                               << "pickSetPoint" << 70 << ""
                                                               << "setPointEnabled" << QVariant(false);
        // Pressing a mode sends it but does not enable the spinner, as no status has come yet.
        QTest::newRow("spinner after a mode pressed first") << all << ""
                                                            << "pressModeCool" << 0 << "1=101,200000=9,10004=2"
                                                            << "setPointEnabled" << QVariant(false);
        QTest::newRow("spinner hidden") << all << "10004=0"
                                        << "pickSetPoint" << 70 << ""
                                        << "setPoint" << QVariant(0);
        QTest::newRow("spinner on its entry") << all << "10004=2,10007=72"
                                              << "pickSetPoint" << 72 << ""
                                              << "setPoint" << QVariant(72);
        // The positions -1 and 100 lie just outside the entries 0 to 99. They are ignored, not
        // moved to the nearest entry as a status of 150 is.
        QTest::newRow("spinner below its entries") << all << "10004=2,10007=72"
                                                   << "pickSetPoint" << -1 << ""
                                                   << "setPoint" << QVariant(72);
        QTest::newRow("spinner beyond its entries") << all << "10004=2,10007=72"
                                                    << "pickSetPoint" << 100 << ""
                                                    << "setPoint" << QVariant(72);
    }

    void presses()
    {
        QFETCH(QString, screen);
        QFETCH(QString, status);
        QFETCH(QString, press);
        QFETCH(int, position);
        QFETCH(QString, sent);
        QFETCH(QString, property);
        QFETCH(QVariant, shows);
        Rig rig;
        auto opened = rig.open(screen);
        if (!status.isEmpty())
            rig.broadcast(QStringLiteral("9"), status);
        // Takes the opening request off the list, so that the check after the press sees the press
        // alone. It also proves that receiving a status sends nothing.
        QCOMPARE(rig.sent(), QStringList {QStringLiteral("1=101,200000=9,10001=2")});

        const QByteArray method = press.toLatin1();
        // Called by name through the meta-object, so a row can hold the method as text.
        // invokeMethod returns false for an unknown name or argument list; checking it keeps a
        // misspelt row from passing as a press that sent nothing.
        const bool invoked = press == QLatin1String("pickSetPoint")
            ? QMetaObject::invokeMethod(opened.get(), method.constData(), Q_ARG(int, position))
            : QMetaObject::invokeMethod(opened.get(), method.constData());
        QVERIFY(invoked);

        QCOMPARE(opened->property(property.toLatin1().constData()), shows);
        QCOMPARE(rig.sent(), sent.isEmpty() ? QStringList() : QStringList {sent});
        // The whole message, end marker included.
        if (!sent.isEmpty())
            QCOMPARE(rig.hub.requests.last(), sent + u'^');
    }
};

// This main creates a QCoreApplication, so no display is needed. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(ThermostatScreensTest)
#include "ThermostatScreensTest.moc"
