// Replies of asynchronous requests arrive on the protocol library's callback thread, while
// the GUI thread may be destroying their receivers (a page closed before its statistics came):
// a reply reaches a receiver that lives, and one whose receiver is gone or going is dropped,
// never posted to freed memory (under AddressSanitizer a post to a freed receiver is a
// heap-use-after-free; in a normal build it damages the heap).

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "serverlink/CuZRPClientManager.h"

#include <QLoggingCategory>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts the 1003 replies it is given.
class ReplyCounter : public QObject
{
public:
    int replies = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == static_cast<QEvent::Type>(kZRPAsyncMessageRecvEventType)) {
            ++replies;
            return true;
        }
        return QObject::event(e);
    }
};

using Guard = CuZRPClientManager::ReceiverGuard;

// The reply callback as the protocol library calls it, on a thread of its own.
void replyAll(const std::vector<Guard *> &guards, const std::atomic<bool> &go)
{
    while (!go.load())
        std::this_thread::yield();
    for (size_t i = 0; i < guards.size(); ++i)
        CuZRPClientManager::zrpAsyncMessageReqCallbackFun(long(i + 1), 0, nullptr, guards[i]);
}

} // namespace

class TestAsyncReplies : public QObject
{
    Q_OBJECT

private slots:
    // One line per dropped reply would bury the run.
    void initTestCase() { QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, false); }

    void liveReceiverGetsEveryReply()
    {
        constexpr int kReplies = 200;
        ReplyCounter receiver;
        std::vector<Guard *> guards;
        for (int i = 0; i < kReplies; ++i)
            guards.push_back(new Guard {&receiver});
        std::atomic<bool> go {true};
        std::thread callbacks(replyAll, std::cref(guards), std::cref(go));
        callbacks.join();
        QTRY_COMPARE(receiver.replies, kReplies);
    }

    // Receivers destroyed on this thread in the order their replies come on the other: the two
    // threads pass each other again and again, a reply checked just before its receiver goes
    // and posted just after.
    void receiversDestroyedWhileRepliesCome()
    {
        constexpr int kRounds = 300;
        constexpr int kPerRound = 400;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<ReplyCounter *> receivers;
            std::vector<Guard *> guards;
            for (int i = 0; i < kPerRound; ++i) {
                receivers.push_back(new ReplyCounter);
                guards.push_back(new Guard {receivers.back()});
            }
            std::atomic<bool> go {false};
            std::thread callbacks(replyAll, std::cref(guards), std::cref(go));
            go.store(true);
            // Now and then a few receivers are left for a moment, so that the callbacks
            // catch up with the destruction at another place each round.
            const int lead = round % kPerRound;
            for (int i = 0; i < kPerRound; ++i) {
                if (i == lead)
                    QThread::usleep(50);
                delete receivers[i];
            }
            callbacks.join();
            // Whatever was posted to a receiver that is gone would be delivered here.
            QCoreApplication::sendPostedEvents();
        }
    }
};

QTEST_GUILESS_MAIN(TestAsyncReplies)
#include "tst_asyncreplies.moc"
