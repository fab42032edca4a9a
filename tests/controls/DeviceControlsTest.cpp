/*
 * Tests what the controls have in common: which device type gets which control, how statuses and a
 * lost link change what is shown, and what toggling does with a link, without one and in demo
 * mode. Where a row names a kind, makeControl turns it into a type and asks makeDeviceControl for
 * the control. Init then ties the control to a device id, before statuses go in through UpdateNow.
 * Each test builds its rig before the control, so the hub, network and clock handed to the control
 * outlive it.
 */
#include "controls/DeviceControls.h"

#include "ControlRig.h"
#include "controls/ToggleControl.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

using namespace dalvo;
using namespace dalvo::test;

namespace {

// A device type of each kind of control.
template<class Rig> std::unique_ptr<DeviceControl> makeControl(const QString &kind, Rig &rig)
{
    // One type stands for each kind, though several types can share a control. A kind that is not
    // listed here, such as Camera, yields an empty type, so add it before using it in a row.
    static const QMap<QString, QString> typeOfKind {
        {"Switch", "1"}, {"Dimmer", "2"}, {"OpenClose", "400"}, {"GarageDoor", "500"}, {"Event", "2000"}};
    return makeDeviceControl(typeOfKind.value(kind), rig.hub, rig.hub, rig.network, rig.clock);
}

// The kind's name, as the face reads it; empty without a control.
QString kindName(const DeviceControl *control)
{
    // The enum value becomes its key name through QVariant, so rows can hold plain text. A null
    // QString compares equal to the empty kind of the rows without a control.
    return control ? QVariant::fromValue(control->controlKind()).toString() : QString();
}

// Everything the face can see.
QVariantMap looks(const QObject &control)
{
    QVariantMap values;
    const QMetaObject *meta = control.metaObject();
    // Counting from 0 takes in the inherited properties as well. A new Q_PROPERTY is therefore
    // compared without a change here, while state that is not a property goes unnoticed.
    for (int i = 0; i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(&control));
    return values;
}

} // namespace

class DeviceControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // Sends QStandardPaths to test locations, so that a run does not touch the user's own files
    // there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Logger::clear(); }

    void eachTypeGetsItsControl_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind"); // empty: no control
        for (const char *type : {"1", "3", "5", "6"})
            QTest::addRow("%s", type) << type << "Switch";
        for (const char *type : {"2", "4"})
            QTest::addRow("%s", type) << type << "Dimmer";
        for (const char *type : {"400", "401"})
            QTest::addRow("%s", type) << type << "OpenClose";
        QTest::newRow("500") << "500"
                             << "GarageDoor";
        QTest::newRow("2000") << "2000"
                              << "Event";
        QTest::newRow("600") << "600"
                             << "Camera";
        // Irrigation zones share one panel; the rest have no control.
        for (const char *type : {"10", "7", "9", "101", "402", "601", "102", "0"})
            QTest::addRow("%s", type) << type << "";
    }

    void eachTypeGetsItsControl()
    {
        QFETCH(QString, type);
        QFETCH(QString, kind);
        // The house is not loaded: the type alone must decide the control.
        ControlRig rig;
        const std::unique_ptr<DeviceControl> control
            = makeDeviceControl(type, rig.hub, rig.hub, rig.network, rig.clock);
        QCOMPARE(kindName(control.get()), kind);
    }

    void statusesOfOtherDevicesChangeNothing_data()
    {
        QTest::addColumn<QString>("kind");
        // Init gets ownId and UpdateNow gets statusId. Without a record, UpdateNow gets a null
        // pointer, which must change nothing even for the control's own id.
        QTest::addColumn<QString>("ownId");
        QTest::addColumn<QString>("statusId");
        QTest::addColumn<bool>("withRecord");
        // Device 7 is the second switch, so a matching type is not enough: the id has to match
        // too.
        QTest::newRow("Switch") << "Switch"
                                << "1"
                                << "7" << true;
        QTest::newRow("switch, own id without a record") << "Switch"
                                                         << "1"
                                                         << "1" << false;
        QTest::newRow("Dimmer") << "Dimmer"
                                << "2"
                                << "1" << true;
        QTest::newRow("dimmer, own id without a record") << "Dimmer"
                                                         << "2"
                                                         << "2" << false;
        QTest::newRow("open/close") << "OpenClose"
                                    << "3"
                                    << "1" << true;
        QTest::newRow("garage door") << "GarageDoor"
                                     << "5"
                                     << "1" << true;
        // An event shows no status, so even a record for its own id must leave it as it was.
        QTest::newRow("event, even its own id") << "Event"
                                                << "6"
                                                << "6" << true;
    }

    void statusesOfOtherDevicesChangeNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ownId);
        QFETCH(QString, statusId);
        QFETCH(bool, withRecord);
        ControlRig rig;
        rig.loadHouse();
        const std::unique_ptr<DeviceControl> control = makeControl(kind, rig);
        // Ends the test here if no control was made, before the pointer is used.
        QCOMPARE(kindName(control.get()), kind);
        control->Init(ownId);
        // Taken after Init, so that only what UpdateNow does can make a difference.
        const QVariantMap before = looks(*control);
        control->UpdateNow(statusId, withRecord ? statusRecord(42) : nullptr);
        QCOMPARE(looks(*control), before);
    }

    void aShownStatusIsStaleFromTheLinksLossUntilTheNext_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("Switch") << "Switch"
                                << "1";
        QTest::newRow("Dimmer") << "Dimmer"
                                << "2";
        QTest::newRow("open/close") << "OpenClose"
                                    << "3";
        QTest::newRow("garage door") << "GarageDoor"
                                     << "5";
    }

    void aShownStatusIsStaleFromTheLinksLossUntilTheNext()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        ControlRig rig;
        rig.loadHouse();
        const std::unique_ptr<DeviceControl> control = makeControl(kind, rig);
        control->Init(id);
        // Watches from before the first loss, so a change signalled while nothing is shown would
        // be counted too.
        QSignalSpy changes(control.get(), &DeviceControl::staleChanged);
        // Nothing shown yet, so nothing to doubt.
        control->linkLost();
        QVERIFY(!control->stale());

        control->UpdateNow(id, statusRecord(1));
        control->linkLost();
        // A second loss in a row must not signal again.
        control->linkLost();
        QVERIFY(control->stale());
        // Device 7 is in none of the rows, so its status must not clear the doubt about this one.
        control->UpdateNow(QStringLiteral("7"), statusRecord(0));
        QVERIFY(control->stale());
        control->UpdateNow(id, statusRecord(0));
        QVERIFY(!control->stale());
        // One change to stale at the first loss after a status, and one back at the device's own
        // next status. The loss before any status, the repeated loss and the status of device 7
        // add none.
        QCOMPARE(changes.count(), 2);
    }

    // The same three kinds serve here, since both tests need controls that are a ToggleControl.
    void aToggleWhoseCommandWasDroppedStaysAsItWas_data() { demoTogglesStartOnAndFlipWithoutSending_data(); }

    void aToggleWhoseCommandWasDroppedStaysAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        ControlRig rig;
        rig.loadHouse();
        const std::unique_ptr<DeviceControl> control = makeControl(kind, rig);
        // static_cast checks nothing at run time, so the table may only name kinds whose control
        // derives from ToggleControl.
        auto &toggle = static_cast<ToggleControl &>(*control);
        toggle.Init(id);
        toggle.UpdateNow(id, statusRecord(0));
        // Remembered rather than written as true or false, so the test does not depend on how a
        // kind reads status 0.
        const bool shown = toggle.checked();
        rig.hub.setLinkDown(true);
        toggle.toggle();
        QCOMPARE(toggle.checked(), shown);
        QCOMPARE(rig.hub.sentSince(), QStringList {});
        // With the link back, the same call flips the toggle and sends one command, which shows
        // that the lost link was what held it back before.
        rig.hub.setLinkDown(false);
        toggle.toggle();
        QCOMPARE(toggle.checked(), !shown);
        QCOMPARE(rig.hub.sentSince().size(), 1);
    }

    void demoTogglesStartOnAndFlipWithoutSending_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("Switch") << "Switch"
                                << "1";
        QTest::newRow("open/close") << "OpenClose"
                                    << "3";
        QTest::newRow("garage door") << "GarageDoor"
                                     << "5";
    }

    void demoTogglesStartOnAndFlipWithoutSending()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        // This rig loads ControlHouse in its constructor, so no loadHouse is needed.
        DemoControlRig rig;
        QVERIFY(rig.hub.IsDemoMode());
        const std::unique_ptr<DeviceControl> control = makeControl(kind, rig);
        QCOMPARE(kindName(control.get()), kind);
        auto &toggle = static_cast<ToggleControl &>(*control);
        toggle.Init(id);
        // No status has come in: in demo mode Init alone must enable the toggle and switch it on.
        QVERIFY(toggle.enabled());
        QVERIFY(toggle.checked());
        toggle.toggle();
        QVERIFY(!toggle.checked());
        toggle.toggle();
        QVERIFY(toggle.checked());
        QVERIFY(!anythingSent());
    }

    void initWithoutADeviceList_data()
    {
        // The type expected after Init when no device can be looked up. The event reports an empty
        // type, as it does with a loaded house in EventControlTest.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::newRow("Switch") << "Switch"
                                << "6666";
        QTest::newRow("Dimmer") << "Dimmer"
                                << "6666";
        QTest::newRow("open/close") << "OpenClose"
                                    << "6666";
        QTest::newRow("garage door") << "GarageDoor"
                                     << "6666";
        QTest::newRow("Event") << "Event"
                               << "";
    }

    void initWithoutADeviceList()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        ControlRig rig;
        // Without loadHouse there is no device manager, and Init has to cope with that and still
        // keep the id.
        QVERIFY(!rig.hub.DManager());
        const std::unique_ptr<DeviceControl> control = makeControl(kind, rig);
        QCOMPARE(kindName(control.get()), kind);
        control->Init(QStringLiteral("1"));
        QCOMPARE(control->deviceID(), QStringLiteral("1"));
        QCOMPARE(control->deviceType(), type);
    }
};

QTEST_GUILESS_MAIN(DeviceControlsTest)
#include "DeviceControlsTest.moc"
