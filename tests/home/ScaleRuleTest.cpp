#include "home/ScaleRule.h"

#include "log/Logger.h"

#include <QTest>

using namespace dalvo;

class ScaleRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Logger::clear(); }

    void checkForScale_data()
    {
        QTest::addColumn<double>("density");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        QTest::newRow("320, above 800") << 320.0 << 801.0 << 1.9;
        QTest::newRow("320, 800") << 320.0 << 800.0 << 0.0;
        QTest::newRow("260, above 960") << 260.0 << 961.0 << 2.0;
        QTest::newRow("319, above 960") << 319.0 << 1000.0 << 2.0;
        QTest::newRow("260, 960") << 260.0 << 960.0 << 0.0;
        QTest::newRow("200, 900") << 200.0 << 900.0 << 1.9;
        QTest::newRow("160, above 800") << 160.0 << 801.0 << 1.9;
        QTest::newRow("160, 800") << 160.0 << 800.0 << 0.0;
        QTest::newRow("201 never") << 201.0 << 2000.0 << 0.0;
        QTest::newRow("240 never") << 240.0 << 2000.0 << 0.0;
        QTest::newRow("259 never") << 259.0 << 2000.0 << 0.0;
    }

    void checkForScale()
    {
        QFETCH(double, density);
        QFETCH(double, height);
        QFETCH(double, scale);
        ScaleRule rule;
        QCOMPARE(rule.CheckForScale(QSizeF(), density, QSizeF(500, height)), scale);
        QCOMPARE(rule.ScaleValue(), scale);
        QCOMPARE(rule.DidScale(), scale != 0.0);
    }

    void chosenScaleGoesToEveryScreen()
    {
        ScaleRule rule;
        rule.CheckForScale(QSizeF(), 200, QSizeF(500, 900));
        QCOMPARE(rule.CheckForScale(QSizeF(500, 900), 240, QSizeF(300, 300)), 1.9);
        QVERIFY(Logger::CommLog().last().endsWith(QLatin1String(" - Window size 500 x 900")));
    }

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
        QCOMPARE(Logger::CommLog().size(), didScale ? 2 : 1);
    }

    void density240ScalesOnlyInDoScale()
    {
        ScaleRule rule;
        QCOMPARE(rule.CheckForScale(QSizeF(), 240, QSizeF(600, 900)), 0.0);
        QCOMPARE(rule.DoScale(240, QSizeF(600, 900)), 0.92);
        QCOMPARE(rule.CheckForScale(QSizeF(), 240, QSizeF(600, 900)), 0.92);
    }

    void doScaleAfterCheckForScaleDoesNothing()
    {
        ScaleRule rule;
        rule.CheckForScale(QSizeF(), 200, QSizeF(500, 900));
        QCOMPARE(rule.DoScale(240, QSizeF(600, 1000)), 0.0);
        QCOMPARE(rule.ScaleValue(), 1.9);
    }

    void doScaleActsOnce()
    {
        ScaleRule rule;
        QCOMPARE(rule.DoScale(240, QSizeF(600, 2000)), 0.0);
        QCOMPARE(rule.DoScale(240, QSizeF(600, 1000)), 0.0);
        QCOMPARE(rule.ScaleValue(), 0.0);
    }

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
        if (density == 200.0)
            rule.CheckForScale(QSizeF(), density, QSizeF(500, 900));
        else if (density == 240.0)
            rule.DoScale(density, QSizeF(600, 900));
        double tapped = 0.0;
        for (int tap = 0; tap < taps; ++tap)
            tapped = rule.TitleTap();
        QVERIFY(qFuzzyCompare(tapped, scale));
        QCOMPARE(rule.ScaleValue(), tapped);
        QVERIFY(tapped >= ScaleRule::TapFloor);
    }
};

QTEST_GUILESS_MAIN(ScaleRuleTest)
#include "ScaleRuleTest.moc"
