#pragma once
// A change sent while platformd holds its answer (a slow server): while it is on its way the
// wait is busy, its submit controls are disabled, a second submit (a click, Return) sends
// nothing more, and the spinner shows after its delay; once the answer is released the change
// ends in exactly one message.
//
//   MessageLog log;
//   const QStringList failures = held_submit::run(pd, "ParlexSetOrgaRequestMessage",
//           page.changeWait(), {saveButton}, [&] { page.on_pushButtonSave_clicked(); }, log);
//   QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));

#include "serverlink/SubmitWait.h"
#include "tests/common/MessageLog.h"
#include "tests/common/NestedSteps.h"
#include "tests/common/PlatformdFixture.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace held_submit {

// `submit` starts the change (it may return at once, or wait inside its request); `again`
// is what a second press does (the same as `submit` when empty). Returns what did not hold.
inline QStringList run(PlatformdFixture &pd, const QString &heldClass, SubmitWait *wait,
                       const QList<QWidget *> &controls, const std::function<void()> &submit,
                       MessageLog &log, std::function<void()> again = {})
{
    QStringList failures;
    if (!pd.hold(heldClass, 1))
        return {QStringLiteral("platformd does not hold ") + heldClass};
    log.clear();
    const std::function<void()> second = again ? again : submit;
    QList<QPointer<QWidget>> watched;
    for (QWidget *w : controls)
        watched << w;
    NestedSteps steps;
    steps.when([&] { return pd.heldCount(heldClass) == 1; },
               [&] {
                   steps.check(wait->isBusy(), QStringLiteral("the change waits"));
                   for (const QPointer<QWidget> &w : qAsConst(watched))
                       steps.check(w && !w->isEnabled(),
                                   QStringLiteral("%1 is disabled")
                                           .arg(w ? w->objectName() : QStringLiteral("a control")));
                   second();
                   if (QWidget *window = wait->part() ? wait->part()->window() : nullptr)
                       QTest::keyClick(window, Qt::Key_Return);
                   steps.check(log.count() == 0,
                               QStringLiteral("nothing said before the end: ") + log.joined());
               });
    steps.whenSeenOrOver(
            [&] { return wait->waiting()->isBusyShown(); }, [&] { return !wait->isBusy(); },
            QStringLiteral("the change"),
            [&] {
                steps.check(pd.heldCount(heldClass) == 1,
                            QStringLiteral("one change sent, not %1").arg(pd.heldCount(heldClass)));
                steps.check(pd.release(heldClass) == 1, QStringLiteral("the answer released"));
            });
    steps.start();
    submit();
    if (!QTest::qWaitFor([&] { return steps.done() && !wait->isBusy(); }, 30000))
        failures << QStringLiteral("the change did not end (step %1)").arg(steps.current());
    failures << steps.failures();
    if (!QTest::qWaitFor([&] { return log.count() >= 1; }, 10000))
        failures << QStringLiteral("no message at the end");
    QTest::qWait(300);
    if (log.count() != 1)
        failures << QStringLiteral("%1 messages: %2").arg(log.count()).arg(log.joined());
    if (pd.heldCount(heldClass) > 0) {
        failures << QStringLiteral("a second change was sent");
        pd.release(heldClass);
    }
    for (const QPointer<QWidget> &w : qAsConst(watched))
        if (w && !w->isEnabled())
            failures << QStringLiteral("%1 stays disabled").arg(w->objectName());
    return failures;
}

} // namespace held_submit
