#include "screens/ScreenStack.h"

#include <QSignalSpy>
#include <QTest>

using namespace dalvo;

namespace {

class RecordingScreen final : public Screen
{
public:
    RecordingScreen(QString name, QStringList &journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }

    QString screenName() const override { return m_name; }
    void covered() override { m_journal << m_name + QStringLiteral(" covered"); }
    void shownAgain() override { m_journal << m_name + QStringLiteral(" shown again"); }
    void leave() override { m_journal << m_name + QStringLiteral(" left"); }

private:
    QString m_name;
    QStringList &m_journal;
};

} // namespace

class ScreenStackTest : public QObject
{
    Q_OBJECT

private slots:
    void screensAreCoveredLeftAndShownAgain()
    {
        QStringList journal;
        ScreenStack stack;
        QSignalSpy opened(&stack, &ScreenStack::opened);
        stack.open(std::make_unique<RecordingScreen>(QStringLiteral("location"), journal));
        stack.open(std::make_unique<RecordingScreen>(QStringLiteral("camera"), journal));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(stack.depth(), 2);
        QCOMPARE(stack.top()->screenName(), QStringLiteral("camera"));

        stack.close();
        stack.close();
        stack.close(); // nothing left to close
        QCOMPARE(journal, (QStringList {"location covered", "camera left", "location shown again", "location left"}));
        QCOMPARE(stack.depth(), 0);
    }

    void aScreenMayCloseItselfFromItsOwnHandler()
    {
        QStringList journal;
        ScreenStack stack;
        auto screen = std::make_unique<RecordingScreen>(QStringLiteral("message"), journal);
        QPointer<Screen> watched = screen.get();
        QObject::connect(screen.get(), &QObject::objectNameChanged, &stack, &ScreenStack::close);
        stack.open(std::move(screen));
        watched->setObjectName(QStringLiteral("back pressed"));
        QVERIFY(watched); // released later, not inside its own signal
        QTRY_VERIFY(!watched);
        QCOMPARE(journal, QStringList {"message left"});
    }

    void openScreensLeaveWithTheStack()
    {
        QStringList journal;
        {
            ScreenStack stack;
            stack.open(std::make_unique<RecordingScreen>(QStringLiteral("setup"), journal));
        }
        QCOMPARE(journal, QStringList {"setup left"});
    }
};

QTEST_GUILESS_MAIN(ScreenStackTest)
#include "ScreenStackTest.moc"
