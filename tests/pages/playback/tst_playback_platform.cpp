// Against platformd: the timeline queries a seeded channel and shows the segments of its
// recording plan; a channel of an offline device shows none.
#include "pages/playback/timeline/FormRecordResultList.h"
#include "pages/playback/timeline/RecordBar.h"

#include "media/playback/CameraRecordInfoThread.h"
#include "media/playback/PlaybackTime.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/playback/ZRPClientPlaybackManager.h"
#include "tests/common/PlatformdFixture.h"

#include <QSignalSpy>
#include <QtTest>

class TestPlaybackPlatform : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;

    // The first cached channel whose device is online (or offline).
    const ParlexChannel *channelOfDeviceState(bool online)
    {
        ZrpClient *client = ZrpClient::instance();
        for (const ParlexChannel &c : client->getChannelMap()) {
            const ParlexDevice *d = client->getDevicesById(c.get_device_id());
            if (d && (d->get_device_state() != 0) == online)
                return client->getChannelById(c.get_id());
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        ZrpClient::setRestartHandler([] {});
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                                             QString::fromStdString(m_pd.adminUser()),
                                             QString::fromStdString(m_pd.adminPassword())));
    }

    void timelineShowsThePlannedRecordings()
    {
        const ParlexChannel *channel = channelOfDeviceState(true);
        QVERIFY(channel);
        const QString uid = QString::fromStdString(channel->get_channel_uid());
        FormRecordResultList panel;
        panel.resize(800, 120);
        panel.show();
        panel.slot_setSpanTime(3600);
        QSignalSpy answers(&panel, &FormRecordResultList::addRecordData);
        QSignalSpy errors(&panel, &FormRecordResultList::queryError);
        panel.slot_addChannel({channel->get_id()});
        QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), 15000);
        QCOMPARE(errors.count(), 0);
        RecordBar *bar = panel.barOfUid(uid);
        QVERIFY(bar);
        const QVector<RecordList> shown = bar->recordInfo().segments;
        QVERIFY(!shown.isEmpty());
        // The same span asked directly gives the same plan.
        RecordInfoBySegment direct;
        QVERIFY(panel.queryThread()->getRecordInfo(uid, direct));
        direct.pageNumber = 1;
        direct.pageSize = 500;
        QCOMPARE(ZRPClientPlaybackManager::instance()->queryRecordBySegment(direct), 0);
        QCOMPARE(direct.segments.size(), shown.size());
        quint32 previous = 0;
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i).beginTime, direct.segments.at(i).beginTime);
            quint32 b = 0;
            quint32 e = 0;
            QVERIFY(PlaybackTime::parse(shown.at(i).beginTime, b));
            QVERIFY(PlaybackTime::parse(shown.at(i).endTime, e));
            QVERIFY(previous <= b && b < e);
            QVERIFY(shown.at(i).values[1] >= 1 && shown.at(i).values[1] <= 3);
            previous = e;
        }
        QCOMPARE(bar->labelText().isEmpty(), false);
    }

    void offlineDeviceRecordsNothingAndUnknownIsRefused()
    {
        const ParlexChannel *channel = channelOfDeviceState(false);
        QVERIFY(channel);
        RecordInfoBySegment q;
        q.channelUid = QString::fromStdString(channel->get_channel_uid());
        q.streamId = 1;
        q.recordTypes = {0};
        q.alarmTypes = {0};
        q.beginTime = PlaybackTime::format(PlaybackTime::now() - 86400);
        q.endTime = PlaybackTime::format(PlaybackTime::now());
        q.pageSize = 500;
        QCOMPARE(ZRPClientPlaybackManager::instance()->queryRecordBySegment(q), 0);
        QVERIFY(q.segments.isEmpty());
        // A uid the platform does not know is refused with a code, not an empty answer.
        const ParlexChannel *online = channelOfDeviceState(true);
        QVERIFY(online);
        ParlexChannel *cached = ZrpClient::instance()->getChannelById(online->get_id());
        const std::string saved = cached->get_channel_uid();
        cached->set_channel_uid("NOSUCHCHANNEL_9");
        q.channelUid = QStringLiteral("NOSUCHCHANNEL_9");
        const int rc = ZRPClientPlaybackManager::instance()->queryRecordBySegment(q);
        cached->set_channel_uid(saved);
        QVERIFY(rc != 0);
    }
};

QTEST_MAIN(TestPlaybackPlatform)
#include "tst_playback_platform.moc"
