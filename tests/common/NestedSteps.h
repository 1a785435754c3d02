#pragma once
// Steps of a test that runs while the page under test waits inside a synchronous request (the
// SDK runs the event loop meanwhile, so the test function itself is blocked in the page's
// call). Each step waits for its condition and then acts; a 20 ms timer checks the current step
// in whatever event loop runs, nested or not. Checks inside steps are recorded, not fatal.
//
//   NestedSteps steps;
//   steps.when([&] { return pd.heldCount() == 1; }, [&] { page.chooseOther(); });
//   steps.when([&] { return page.isLoaded(); }, [&] { steps.check(..., "B shown"); pd.release();
//   }); steps.start(); page.load(first);                      // blocks until the held answer is
//   released QVERIFY2(steps.waitDone(60000), qPrintable(steps.progress()));
//   QVERIFY2(steps.failures().isEmpty(), qPrintable(steps.failures().join("; ")));
//
// A step's condition is one that stays true once reached (the steps are looked at every 20 ms
// at best, and seldom on a loaded machine): a state that can come and go between two looks,
// such as a spinner of a wait that ended meanwhile, is missed, and every later step with it.

#include <functional>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

class NestedSteps
{
public:
    NestedSteps()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    }

    void when(std::function<bool()> condition, std::function<void()> action)
    {
        m_steps.append({std::move(condition), std::move(action)});
    }
    // A step on a state that lasts only while an answer is awaited (a spinner over a part):
    // `seen` holds while it shows, `over` once the wait ended. A wait that ended before the
    // state was seen (no answer in time on a slow machine) takes the step too, recorded as the
    // failure "`what` ended before its spinner showed", so that the action (the release of a
    // held answer) still runs and the steps after it are not left waiting.
    void whenSeenOrOver(std::function<bool()> seen, std::function<bool()> over, const QString &what,
                        std::function<void()> action)
    {
        when([seen, over] { return seen() || over(); },
             [this, seen, what, action] {
                 check(seen(), what + QStringLiteral(" ended before its spinner showed"));
                 action();
             });
    }
    void start() { m_timer.start(); }
    // Every step has acted (the last action may still be waiting inside a request).
    bool done() const { return m_next >= m_steps.size(); }
    int current() const { return m_next; }
    // Runs the event loop until every step has acted, for at most `ms`. Unlike a QTRY (which
    // looks on for twice its time once it failed, to say how long would have done), a step
    // that is never reached fails at the limit given.
    bool waitDone(int ms)
    {
        return QTest::qWaitFor([this] { return done(); }, ms);
    }
    // Where the steps are, for the message of a failure.
    QString progress() const
    {
        if (done())
            return QStringLiteral("all %1 steps acted").arg(m_steps.size());
        QString text = QStringLiteral("step %1 of %2 was never reached")
                               .arg(m_next + 1)
                               .arg(m_steps.size());
        if (!m_failures.isEmpty())
            text += QStringLiteral(" (") + m_failures.join(QStringLiteral("; ")) + QLatin1Char(')');
        return text;
    }
    void check(bool ok, const QString &what)
    {
        if (!ok)
            m_failures << QStringLiteral("step %1: %2").arg(m_acting + 1).arg(what);
    }
    const QStringList &failures() const { return m_failures; }

private:
    struct Step
    {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    void poll()
    {
        if (done() || !m_steps.at(m_next).condition())
            return;
        // The step is taken before it acts: an action may itself wait in a request, and the
        // next steps run inside it.
        const int index = m_next++;
        if (done())
            m_timer.stop();
        const Step step = m_steps.at(index);
        m_acting = index;
        step.action();
    }

    QTimer m_timer;
    QList<Step> m_steps;
    int m_next = 0;
    int m_acting = -1;
    QStringList m_failures;
};
