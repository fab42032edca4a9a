/*
 * Follows the requests for camera commands from Ask() to the house that receives them. The queue
 * sends one request at once and the rest one per Pacing interval, taking the newest first.
 * FakeHouse collects what was sent and ManualClock moves time by hand, so the tests can stop a
 * millisecond before a send is due.
 */
#include "hub/CameraCommandQueue.h"

#include "FakeHouse.h"
#include "ManualClock.h"
#include "protocol/MessageBuilder.h"

#include <QTest>

#include <algorithm>

using namespace dalvo;
using dalvo::test::FakeHouse;
using dalvo::test::ManualClock;

namespace {

// The requests for the cameras' commands in the order they are sent: the
// last camera's last command first.
QStringList newestFirst(const QStringList &cameraKeys)
{
    // Built in the order of asking and then reversed as a whole. For cameras A and B with commands
    // 1 and 2 that gives B2, B1, A2, A1.
    QStringList requests;
    for (const QString &key : cameraKeys) {
        for (const QString &command : MessageBuilder::CameraCommandNames())
            requests << MessageBuilder::CameraCommandBase64Request(key, command);
    }
    std::reverse(requests.begin(), requests.end());
    return requests;
}

} // namespace

class CameraCommandQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandGoesNewestFirstPaced()
    {
        FakeHouse sink;
        ManualClock clock;
        CameraCommandQueue queue(sink, clock);
        const QStringList expected = newestFirst({"camA", "camB"});
        QCOMPARE(expected.size(), 2 * MessageBuilder::CameraCommandNames().size());

        queue.Ask({"camA", "camB"});
        QCOMPARE(sink.requests, expected.first(1));
        // The request already sent is no longer in the waiting list.
        QCOMPARE(queue.WebcamCommsListRequest().size(), expected.size() - 1);
        clock.advance(CameraCommandQueue::Pacing - 1);
        QCOMPARE(sink.requests.size(), 1);
        clock.advance(1);
        QCOMPARE(sink.requests, expected.first(2));

        // More time than the remaining requests need, so the timer also gets the chance to find
        // the queue empty and stop. A timer left running would show in pendingCount().
        clock.advance(qint64(expected.size()) * CameraCommandQueue::Pacing);
        QCOMPARE(sink.requests, expected);
        QVERIFY(queue.WebcamCommsListRequest().isEmpty());
        QCOMPARE(clock.pendingCount(), 0);
    }

    void sendNewestGoesOutOfTurn()
    {
        FakeHouse sink;
        ManualClock clock;
        CameraCommandQueue queue(sink, clock);
        // With nothing waiting, the call reports false and sends nothing.
        QVERIFY(!queue.SendNewest());
        QVERIFY(sink.requests.isEmpty());

        const QStringList expected = newestFirst({"camA"});
        queue.Ask({"camA"});
        QVERIFY(queue.SendNewest());
        // Ask() sent the first request and SendNewest() the second, without the clock having
        // moved.
        QCOMPARE(sink.requests, expected.first(2));
        // The pacing goes on where it was and ends with the queue.
        clock.advance(qint64(expected.size()) * CameraCommandQueue::Pacing);
        QCOMPARE(sink.requests, expected);
        QCOMPARE(clock.pendingCount(), 0);
    }

    void aQueueDroppedSendsNoMore()
    {
        FakeHouse sink;
        ManualClock clock;
        auto queue = std::make_unique<CameraCommandQueue>(sink, clock);
        queue->Ask({"camA"});
        // Destroyed with its next send still pending. The clock and the sink live on, so a
        // callback left behind would run in the advance below and add a second request.
        queue.reset();
        clock.advance(100 * CameraCommandQueue::Pacing);
        QCOMPARE(sink.requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(CameraCommandQueueTest)
#include "CameraCommandQueueTest.moc"
