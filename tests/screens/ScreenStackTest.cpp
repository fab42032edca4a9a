/*
 * Checks the life of a screen on the stack, from opening to deletion. RecordingScreen writes its
 * notices and its own destruction to a journal, which the tests compare as a whole, so the order
 * counts too. Opening a screen covers the one below; closing it makes it leave and shows the one
 * below again. A closed screen stays alive until it is released, and is then deleted later by the
 * event loop or together with the stack.
 */
#include "screens/ScreenStack.h"

#include <QPointer>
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
        // The journal lines use m_name, so a later change of the object name does not alter them.
        setObjectName(m_name);
    }
    ~RecordingScreen() override { m_journal << m_name + QStringLiteral(" gone"); }

    Kind kind() const override { return Kind::Message; }
    void covered() override { m_journal << m_name + QStringLiteral(" covered"); }
    void shownAgain() override { m_journal << m_name + QStringLiteral(" shown again"); }
    void leave() override { m_journal << m_name + QStringLiteral(" left"); }

private:
    QString m_name;
    // Written to by the destructor as well, so the list must outlive the screen. The tests declare
    // the journal before the stack for this reason.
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
        QCOMPARE(stack.top()->objectName(), QStringLiteral("camera"));

        stack.close();
        stack.close();
        stack.close(); // nothing left to close
        // The upper screen leaves before the lower one is shown again. There is no "gone" line, as
        // neither screen has been released.
        QCOMPARE(journal, (QStringList {"location covered", "camera left", "location shown again", "location left"}));
        QCOMPARE(stack.depth(), 0);
    }

    // The page of a closed screen still binds to it while it slides out.
    void aClosedScreenLivesUntilItIsReleased()
    {
        QStringList journal;
        ScreenStack stack;
        stack.open(std::make_unique<RecordingScreen>(QStringLiteral("setup"), journal));
        // A QPointer turns null when its object is destroyed, so the test can ask whether the
        // screen lives without touching freed memory.
        QPointer<Screen> closed = stack.top();
        stack.close();
        QCOMPARE(journal, QStringList {"setup left"});
        // Carries out deletions already posted, so a deleteLater() in close() would show up here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed);

        stack.release(closed);
        QVERIFY(closed); // released later: the UI releases it from inside a signal
        QTRY_VERIFY(!closed);
        QCOMPARE(journal, (QStringList {"setup left", "setup gone"}));
    }

    void releaseTakesOnlyClosedScreens()
    {
        QStringList journal;
        ScreenStack stack;
        // Owned by this function and not by the stack, so release() must leave it alone. It dies
        // after the last comparison, which is why the journal has no line for it.
        RecordingScreen stranger(QStringLiteral("stranger"), journal);
        stack.open(std::make_unique<RecordingScreen>(QStringLiteral("log"), journal));
        QPointer<Screen> open = stack.top();
        stack.release(&stranger);
        stack.release(open);
        stack.release(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open);
        QCOMPARE(stack.depth(), 1);

        stack.close();
        stack.release(open);
        stack.release(open); // twice is harmless
        QTRY_VERIFY(!open);
        QCOMPARE(journal, (QStringList {"log left", "log gone"}));
    }

    void aScreenMayCloseItselfFromItsOwnHandler()
    {
        QStringList journal;
        ScreenStack stack;
        auto screen = std::make_unique<RecordingScreen>(QStringLiteral("message"), journal);
        // Taken before the move, which leaves the unique_ptr empty.
        QPointer<Screen> watched = screen.get();
        // Closes the stack from inside the screen's own signal. The screen is still running
        // setObjectName() at that moment, so deleting it in close() would return into a destroyed
        // object. The name set by the constructor came before this connection and closes nothing.
        QObject::connect(screen.get(), &QObject::objectNameChanged, &stack, &ScreenStack::close);
        stack.open(std::move(screen));
        watched->setObjectName(QStringLiteral("back pressed"));
        QVERIFY(watched);
        QCOMPARE(journal, QStringList {"message left"});
        stack.release(watched);
        QTRY_VERIFY(!watched);
    }

    void theStackTakesItsScreensAlong()
    {
        QStringList journal;
        {
            ScreenStack stack;
            stack.open(std::make_unique<RecordingScreen>(QStringLiteral("location"), journal));
            stack.close();
            stack.open(std::make_unique<RecordingScreen>(QStringLiteral("setup"), journal));
        }
        // The open screen is left and then deleted. The closed one had its leave notice before, so
        // it only goes.
        QCOMPARE(journal, (QStringList {"location left", "setup left", "setup gone", "location gone"}));
    }

    // The last page may go as the client shuts down, with no event loop after it.
    void aReleasedScreenGoesWithTheStack()
    {
        QStringList journal;
        {
            ScreenStack stack;
            stack.open(std::make_unique<RecordingScreen>(QStringLiteral("log"), journal));
            Screen *closed = stack.top();
            stack.close();
            stack.release(closed);
        }
        // No event loop has run since release(), so the stack's destructor must delete the screen,
        // and exactly once.
        QCOMPARE(journal, (QStringList {"log left", "log gone"}));
    }
};

QTEST_GUILESS_MAIN(ScreenStackTest)
#include "ScreenStackTest.moc"
