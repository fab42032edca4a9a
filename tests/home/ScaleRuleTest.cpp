/*
 * Pins down when a ScaleRule enlarges or shrinks the display, and by how much. CheckForScale()
 * picks a large scale from density and screen size, DoScale() a slight reduction from density and
 * hub size, and TitleTap() steps down from whatever is in force. The three share one scale value,
 * so the order of calls matters: a scale once chosen by CheckForScale() is returned again for
 * later screens and blocks DoScale(). Each test therefore starts from a new rule.
 */
#include "home/ScaleRule.h"

#include "log/Logger.h"

#include <QTest>

using namespace dalvo;

class ScaleRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    // The height has to exceed a limit that depends on the density, and a height equal to the
    // limit gives no scale. At 160 and 320 the limit is 800 and the scale 1.9; from 260 to 319 it
    // is 960 and the scale 2.0. The rows at 201, 240 and 259 get nothing even at a height of 2000.
    void checkForScale_data()
    {
        QTest::addColumn<double>("density");
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<double>("scale");
        QTest::newRow("320, above 800") << 320.0 << QSizeF(800, 801) << 1.9;
        QTest::newRow("320, 800") << 320.0 << QSizeF(800, 800) << 0.0;
        QTest::newRow("260, above 960") << 260.0 << QSizeF(800, 961) << 2.0;
        QTest::newRow("319, above 960") << 319.0 << QSizeF(800, 1000) << 2.0;
        QTest::newRow("260, 960") << 260.0 << QSizeF(800, 960) << 0.0;
        QTest::newRow("200, 900") << 200.0 << QSizeF(800, 900) << 1.9;
        QTest::newRow("160, above 800") << 160.0 << QSizeF(800, 801) << 1.9;
        QTest::newRow("160, 800") << 160.0 << QSizeF(800, 800) << 0.0;
        QTest::newRow("201 never") << 201.0 << QSizeF(800, 2000) << 0.0;
        QTest::newRow("240 never") << 240.0 << QSizeF(800, 2000) << 0.0;
        QTest::newRow("259 never") << 259.0 << QSizeF(800, 2000) << 0.0;
        // A scale that leaves fewer than 360 units across is not applied.
        QTest::newRow("phone 412 x 890, 160") << 160.0 << QSizeF(412, 890) << 0.0;
        // Tall enough at 890, but 412 / 1.9 is about 217 units across, so the scale is refused.
        QTest::newRow("phone 412 x 890, 420") << 420.0 << QSizeF(412, 890) << 0.0;
        QTest::newRow("phone 400 x 730") << 160.0 << QSizeF(400, 730) << 0.0;
        // The height decides, not the longer side: 400 is under the limit although the width is
        // 730.
        QTest::newRow("landscape phone 730 x 400") << 160.0 << QSizeF(730, 400) << 0.0;
        QTest::newRow("tall phone 540 x 1100, 270") << 270.0 << QSizeF(540, 1100) << 0.0;
        QTest::newRow("tablet 800 x 1280, 160") << 160.0 << QSizeF(800, 1280) << 1.9;
        QTest::newRow("tablet 768 x 1024, 320") << 320.0 << QSizeF(768, 1024) << 1.9;
        QTest::newRow("tablet 1024 x 1366, 264") << 264.0 << QSizeF(1024, 1366) << 2.0;
        // 684 / 1.9 is exactly 360 and still allowed; the next row has 683 / 1.9, about 359.5, and
        // is refused.
        QTest::newRow("exactly 360 across") << 160.0 << QSizeF(684, 900) << 1.9;
        QTest::newRow("just under 360 across") << 160.0 << QSizeF(683, 900) << 0.0;
        // The same edge for the other scale: 720 / 2 is 360, while 719 / 2 is 359.5.
        QTest::newRow("2 leaves exactly 360") << 260.0 << QSizeF(720, 1000) << 2.0;
        QTest::newRow("2 leaves under 360") << 260.0 << QSizeF(719, 1000) << 0.0;
    }

    void checkForScale()
    {
        QFETCH(double, density);
        QFETCH(QSizeF, screen);
        QFETCH(double, scale);
        ScaleRule rule;
        QCOMPARE(rule.CheckForScale(QSizeF(), density, screen), scale);
        QCOMPARE(rule.ScaleValue(), scale);
        // After CheckForScale() alone the flag is set just when a scale was chosen. DoScale()
        // treats it differently, as its own table shows.
        QCOMPARE(rule.DidScale(), scale != 0.0);
    }

    // A phone the density rule left alone still shrinks on a title tap and
    // takes a tablet's scale when its window grows to one.
    void aRefusedScaleChoosesNothing()
    {
        ScaleRule rule;
        QCOMPARE(rule.CheckForScale(QSizeF(412, 890), 160, QSizeF(412, 890)), 0.0);
        QCOMPARE(rule.CheckForScale(QSizeF(800, 1280), 160, QSizeF(800, 1280)), 1.9);
        ScaleRule tapped;
        tapped.CheckForScale(QSizeF(412, 890), 160, QSizeF(412, 890));
        // The tap starts from an unscaled 1.0, not from the refused 1.9, hence 0.9.
        QVERIFY(qFuzzyCompare(tapped.TitleTap(), 0.9));
    }

    void chosenScaleGoesToEveryScreen()
    {
        ScaleRule rule;
        rule.CheckForScale(QSizeF(), 200, QSizeF(800, 900));
        // Density 240 and a 300 x 300 screen would choose nothing by themselves; 1.9 is the choice
        // of the first call. The log line shows the first argument, not the screen.
        QCOMPARE(rule.CheckForScale(QSizeF(800, 900), 240, QSizeF(300, 300)), 1.9);
        QVERIFY(Logger::CommLog().last().endsWith(QLatin1String(" - Window size 800 x 900")));
    }

    // Here a low height asks for the reduction: under 420 at densities 160 and 320, under 1100 at
    // 240 and 280. A portrait hub sets the flag even when the scale stays 0, but a landscape or
    // square one leaves it unset.
    void doScale_data()
    {
        QTest::addColumn<double>("density");
        QTest::addColumn<QSizeF>("hub");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("didScale");
        QTest::newRow("160, below 420") << 160.0 << QSizeF(300, 419) << 0.92 << true;
        QTest::newRow("160, 420") << 160.0 << QSizeF(300, 420) << 0.0 << true;
        QTest::newRow("240, below 1100") << 240.0 << QSizeF(600, 1099) << 0.92 << true;
        QTest::newRow("240, 1100") << 240.0 << QSizeF(600, 1100) << 0.0 << true;
        QTest::newRow("280, below 1100") << 280.0 << QSizeF(600, 1000) << 0.92 << true;
        QTest::newRow("200 never") << 200.0 << QSizeF(300, 400) << 0.0 << true;
        QTest::newRow("300 never") << 300.0 << QSizeF(300, 400) << 0.0 << true;
        QTest::newRow("320, below 420") << 320.0 << QSizeF(300, 419) << 0.92 << true;
        QTest::newRow("320, 420") << 320.0 << QSizeF(300, 420) << 0.0 << true;
        QTest::newRow("landscape") << 240.0 << QSizeF(1000, 600) << 0.0 << false;
        QTest::newRow("square") << 240.0 << QSizeF(600, 600) << 0.0 << false;
    }

    void doScale()
    {
        QFETCH(double, density);
        QFETCH(QSizeF, hub);
        QFETCH(double, scale);
        QFETCH(bool, didScale);
        ScaleRule rule;
        QCOMPARE(rule.DoScale(density, hub), scale);
        QCOMPARE(rule.ScaleValue(), scale);
        QCOMPARE(rule.DidScale(), didScale);
        QVERIFY(Logger::CommLog().first().endsWith(QLatin1String(" - DoScale()")));
        // The call itself is logged first; a second line follows only for a portrait hub.
        QCOMPARE(Logger::CommLog().size(), didScale ? 2 : 1);
    }

    void density240ScalesOnlyInDoScale()
    {
        ScaleRule rule;
        QCOMPARE(rule.CheckForScale(QSizeF(), 240, QSizeF(600, 900)), 0.0);
        QCOMPARE(rule.DoScale(240, QSizeF(600, 900)), 0.92);
        // Once DoScale() has set 0.92, CheckForScale() hands it out as the chosen scale, although
        // it found none for the same input before.
        QCOMPARE(rule.CheckForScale(QSizeF(), 240, QSizeF(600, 900)), 0.92);
    }

    void doScaleAfterCheckForScaleDoesNothing()
    {
        ScaleRule rule;
        rule.CheckForScale(QSizeF(), 200, QSizeF(800, 900));
        // The 0.0 returned means that nothing was done, not that the scale was reset: the 1.9
        // stays in force.
        QCOMPARE(rule.DoScale(240, QSizeF(600, 1000)), 0.0);
        QCOMPARE(rule.ScaleValue(), 1.9);
    }

    void doScaleActsOnce()
    {
        ScaleRule rule;
        // At 2000 high no reduction is due, yet this portrait call uses up the single chance. The
        // next hub, 1000 high, would have had 0.92 on a new rule.
        QCOMPARE(rule.DoScale(240, QSizeF(600, 2000)), 0.0);
        QCOMPARE(rule.DoScale(240, QSizeF(600, 1000)), 0.0);
        QCOMPARE(rule.ScaleValue(), 0.0);
    }

    // A tap takes off 0.1 and stops at 0.5. From 0.92 four taps lead to 0.52, and the fifth would
    // give 0.42 but is held at the floor.
    void titleTap_data()
    {
        QTest::addColumn<double>("density"); // 0: nothing chosen before
        QTest::addColumn<int>("taps");
        QTest::addColumn<double>("scale");
        QTest::newRow("unscaled") << 0.0 << 1 << 0.9;
        QTest::newRow("scaled to 1.9") << 200.0 << 1 << 1.8;
        QTest::newRow("down to the floor") << 0.0 << 5 << 0.5;
        QTest::newRow("held at the floor") << 0.0 << 7 << 0.5;
        QTest::newRow("0.92 stops at the floor") << 240.0 << 5 << 0.5;
    }

    void titleTap()
    {
        QFETCH(double, density);
        QFETCH(int, taps);
        QFETCH(double, scale);
        ScaleRule rule;
        // The density picks the way to the starting scale: 200 reaches 1.9 through
        // CheckForScale(), 240 reaches 0.92 through DoScale(), and 0 calls neither.
        if (density == 200.0)
            rule.CheckForScale(QSizeF(), density, QSizeF(800, 900));
        else if (density == 240.0)
            rule.DoScale(density, QSizeF(600, 900));
        double tapped = 0.0;
        for (int tap = 0; tap < taps; ++tap)
            tapped = rule.TitleTap();
        // Repeated steps of 0.1 gather rounding errors, so the comparison has to be a fuzzy one.
        QVERIFY(qFuzzyCompare(tapped, scale));
        QCOMPARE(rule.ScaleValue(), tapped);
        QVERIFY(tapped >= ScaleRule::TapFloor);
    }
};

QTEST_GUILESS_MAIN(ScaleRuleTest)
#include "ScaleRuleTest.moc"
