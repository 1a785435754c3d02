// The PTZ popup: disabled until the abilities of a channel the operator may steer arrive;
// the ability reply and speed changes send nothing; a failed reply disables at once.

#include "tests/pages/liveview/ptz/FakePTZSender.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "media/ptz/FormPTZBallWidget.h"
#include "media/ptz/PTZPopupWidget.h"
#include "resources/KtResources.h"

#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

using R = KtPTZRequestSender;

ParlexChannel channel(int id)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(id);
    c.set_channel_uid(QStringLiteral("KT%1_001").arg(id, 10, 10, QLatin1Char('0')).toStdString());
    return c;
}

} // namespace

class TestPtzPopup : public QObject
{
    Q_OBJECT

    void reply(QObject *to, long handle, ParlexMessage *response, int code = 0)
    {
        ZRPAsyncMessageRecvEvent event(response, code, int(handle));
        QCoreApplication::sendEvent(to, &event);
    }

private slots:
    void initTestCase() { ktInitResources(); }

    void enabling_data()
    {
        QTest::addColumn<int>("channelId");
        QTest::addColumn<int>("ptz");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("steerable, privilege") << 1 << 1 << 0 << true;
        QTest::newRow("no privilege 3") << 9 << 1 << 0 << false;
        QTest::newRow("not steerable") << 1 << 0 << 0 << false;
        QTest::newRow("failed ability") << 1 << 1 << -7011 << false;
    }

    void enabling()
    {
        QFETCH(int, channelId);
        QFETCH(int, ptz);
        QFETCH(int, code);
        QFETCH(bool, enabled);
        FakePTZSender sender;
        sender.privileged = {1};
        PTZPopupWidget popup;
        popup.setRequestSender(&sender);
        QVERIFY(!popup.controlsEnabled());
        const ParlexChannel c = channel(channelId);
        popup.setChannel(&c);
        QCOMPARE(int(sender.of(R::RequestAbility).size()), 1);
        auto *ability = new ParlexPTZAbilityResponseMessage();
        ability->ptz = ptz;
        ability->lowest_speed = 1;
        ability->highest_speed = 64;
        reply(&popup, sender.last(R::RequestAbility), ability, code);
        QCOMPARE(popup.controlsEnabled(), enabled);
        QCOMPARE(popup.findChild<FormPTZBallWidget *>()->isPadEnabled(), enabled);
        // The ability reply moved the slider, and sent nothing.
        QVERIFY(sender.of(R::RequestControl).empty());
        popup.findChild<QSlider *>()->setValue(20);
        QVERIFY(sender.of(R::RequestControl).empty());
        emit popup.findChild<FormPTZBallWidget *>()->controlDirection(14);
        auto *north = popup.findChild<QPushButton *>(QStringLiteral("pushButtonNorth"));
        QTest::mousePress(north, Qt::LeftButton);
        QTest::mouseRelease(north, Qt::LeftButton);
        QCOMPARE(sender.actions(), enabled ? (QList<int> {14, 60}) : QList<int> {});
        if (enabled)
            QCOMPARE(sender.of(R::RequestControl).back().speed, 20);
    }

    void staleAbilityIsDropped()
    {
        FakePTZSender sender;
        sender.privileged = {1, 2};
        PTZPopupWidget popup;
        popup.setRequestSender(&sender);
        const ParlexChannel one = channel(1);
        const ParlexChannel two = channel(2);
        popup.setChannel(&one);
        const long first = sender.last(R::RequestAbility);
        popup.setChannel(&two);
        auto *ability = new ParlexPTZAbilityResponseMessage();
        ability->ptz = 1;
        reply(&popup, first, ability);
        QVERIFY(!popup.controlsEnabled());
    }
};

QTEST_MAIN(TestPtzPopup)
#include "tst_ptzpopup.moc"
