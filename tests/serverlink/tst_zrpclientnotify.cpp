// Notifications: pushed by platformd, queued by the SDK callback, drained into signals.

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/zrp/ZrpSdk.h"
#include "serverlink/ZrpClient.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"

#include <memory>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One spy per signal of the client, by signal name.
class AllSignals
{
public:
    // Starts at methodOffset(), so only signals declared by the object's own class are watched and
    // those inherited from QObject, such as destroyed(), are left out.
    explicit AllSignals(QObject *object)
    {
        const QMetaObject *mo = object->metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            // QSignalSpy expects the string form that the SIGNAL() macro produces, which is the
            // signature with a leading "2".
            const QByteArray sig = QByteArray("2") + m.methodSignature();
            // The key is the bare name, so of several signals with the same name only the first
            // would be reachable.
            m_spies.emplace(QString::fromLatin1(m.name()),
                            std::make_unique<QSignalSpy>(object, sig.constData()));
        }
    }
    // at() throws for a name the client does not have, so a misspelt signal fails loudly instead
    // of looking like one that never fired.
    QSignalSpy &operator[](const QString &name) { return *m_spies.at(name); }
    // Names of the signals that fired, with their counts.
    QMap<QString, int> fired() const
    {
        // Silent signals are left out, so an empty map means that nothing was sent.
        QMap<QString, int> out;
        for (const auto &kv : m_spies)
            if (kv.second->count())
                out.insert(kv.first, kv.second->count());
        return out;
    }
    void clear()
    {
        // Forgets the recorded emissions only; the spies stay connected and go on counting.
        for (auto &kv : m_spies)
            kv.second->clear();
    }

private:
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved.
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

// The group defaults to 1; the tests here look at states and uids and not at the tree.
ParlexDevice device(int id, const char *uid, int type, int state, int groupId = 1)
{
    ParlexDevice d;
    d.set_id(id);
    d.set_device_uid(uid);
    d.set_device_name(std::string("dev ") + uid);
    d.set_device_type_id(type);
    d.set_device_state(state);
    d.set_group_id(groupId);
    return d;
}

ParlexChannel channel(int id, int deviceId, const std::string &uid, int state, int type = 1)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(deviceId);
    c.set_channel_uid(uid);
    c.set_channel_name("ch " + uid);
    c.set_channel_state(state);
    c.set_channel_type_id(type);
    return c;
}

} // namespace

// Login and seeding happen once, so unlike a suite that refills its cache in init(), these tests
// see each other's changes. After the first test recorder 902 has a new uid, and later ones change
// the state of camera 901 and the type of its channel. Mind the order when adding or moving a
// test.
class TestZrpClientNotify : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

    // Adds a single camera, 901, and a recorder with two channels, 902, to whatever the login
    // loaded. The tests refer to these ids.
    void seedCache()
    {
        ZrpClient *client = ZrpClient::instance();
        ParlexDeviceChannelPrivilege &set = client->privilegeSet();
        set.AddDevice(device(901, "IPC901", 1, 1));
        set.AddChannel(901, channel(9011, 901, "IPC901_001", 1));
        set.AddDevice(device(902, "NVR902", 5, 1));
        set.AddChannel(902, channel(9021, 902, "NVR902_001", 1));
        set.AddChannel(902, channel(9022, 902, "NVR902_002", 1));
        // Channels added by hand become reachable through getChannelById() only once the map has
        // been rebuilt.
        client->buildChannelMap();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        // Must follow the login, which clears the caches before it fills them.
        seedCache();
    }

    // Each row gives the class to push, its JSON body and the only signal that may come of it. The
    // rows run in order on the same cache, so the online row still finds recorder 902 under its
    // old uid and the add-channel row then replaces it.
    void pushedNotificationArrivesAsSignal_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QStringList>("signalNames");

        ParlexAlarmNotifyMessage alarm;
        alarm.parlex_alarm_info.set_alarm_id(77);
        alarm.parlex_alarm_info.set_uid("IPC901_001");
        QTest::newRow("alarm") << "ParlexAlarmNotifyMessage" << alarm.toJson()
                               << QStringList {"signalAlarmNotifyReceived"};
        ParlexDeviceOnlineNotifyMessage online;
        ParlexDeviceOnlineInfo entry;
        // Kind 0 addresses a device by its id; channelEntryKeepsTypeForTypeZero() uses kind 1 for
        // a channel.
        entry.kind = 0;
        entry.id = 902;
        entry.uid = "NVR902";
        entry.state = 1;
        online.add(entry);
        QTest::newRow("device online") << "ParlexDeviceOnlineNotifyMessage" << online.toJson()
                                       << QStringList {"signalDeviceInfoChanged"};
        ParlexAddChannelNotifyMessage added;
        // Same id as the cached recorder but a different uid, which is what makes the client
        // remove the device and add it again instead of merely updating it.
        added.deviceChannelPrivilege().AddDevice(device(902, "NVR902-NEW", 5, 1));
        added.deviceChannelPrivilege().AddChannel(902, channel(9021, 902, "NVR902-NEW_001", 1));
        QTest::newRow("add channel, uid changed")
                << "ParlexAddChannelNotifyMessage" << added.toJson()
                << QStringList {"signalDeviceInfoChanged"};
        QTest::newRow("logout") << "ParlexUserLogoutNotifyMessage" << QJsonObject {{"reason", 3}}
                                << QStringList {"signalLogoutNotifyReceived"};
        ParlexCompareFaceNotifyWrapperMessage faces;
        // Two default entries are enough, since only the length of the list is checked on arrival.
        faces.list_of_parlex_compare_face_notify_message.resize(2);
        QTest::newRow("compare face") << "ParlexCompareFaceNotifyWrapperMessage" << faces.toJson()
                                      << QStringList {"signalCompareFaceNotifyReceived"};
        QTest::newRow("search snap") << "ParlexSearchSnapFaceNotifyMessage"
                                     << QJsonObject {{"total", 5}, {"end_flag", true}}
                                     << QStringList {"signalSearchSnapFaceNotifyReceived"};
        QTest::newRow("backup") << "ParlexBackupDatabaseNotifyMessage"
                                << QJsonObject {{"progress", 40}}
                                << QStringList {"signalBackupDatabaseNotifyReceived"};
        QTest::newRow("restore") << "ParlexRestoreDatabaseNotifyMessage"
                                 << QJsonObject {{"progress", 60}}
                                 << QStringList {"signalRestoreDatabaseNotifyReceived"};
        QTest::newRow("upgrade") << "ParlexDeviceUpdateNotifyMessage" << QJsonObject()
                                 << QStringList {"signalDeviceUpgradeNotifyReceived"};
        // The same class leads to two different signals, chosen by type_field: 1 for the general
        // comparison and 2 for the entrance guard.
        QTest::newRow("compare type 1")
                << "ParlexCompareNotifyWrapperMessage" << QJsonObject {{"type_field", 1}}
                << QStringList {"signalCompareNotifyReceived"};
        QTest::newRow("compare type 2")
                << "ParlexCompareNotifyWrapperMessage" << QJsonObject {{"type_field", 2}}
                << QStringList {"signalEntranceGuardCompareNotifyReceived"};
        QTest::newRow("over-temperature processed")
                << "ParlexProcessedOverTemperatureAlarmNotifyMessage"
                << QJsonObject {{"list_of_integers", QJsonArray {4, 5}}}
                << QStringList {"signalProcessOverTemperatureAlarm"};
        QTest::newRow("nvr snap search") << "ParlexSearchNvrSnapFaceNotifyMessage" << QJsonObject()
                                         << QStringList {"signalAINVRSearchFaceNotifyReceived"};
        QTest::newRow("nvr archives") << "ParlexNvrArchivesUploadingNotifyMessage" << QJsonObject()
                                      << QStringList {"signalNvrArchivesUploadingNotifyMessage"};
        QTest::newRow("categorical")
                << "ParlexQueryCategoricalPropertyFaceNotifyMessage" << QJsonObject()
                << QStringList {"signalQueryCategoricalPropertyFaceNotifyMessage"};
        QTest::newRow("statistics")
                << "ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage"
                << QJsonObject()
                << QStringList {"signalParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMe"
                                "ssage"};
        QTest::newRow("user operation") << "ParlexUserOperationInfoNotifyMessage" << QJsonObject()
                                        << QStringList {"signalUserOperateNotifyMessage"};
        QTest::newRow("guardian sync")
                << "ParlexSyncGuardianStateNotifyMessage" << QJsonObject()
                << QStringList {"signalParlexSyncGuardianStateNotifyMessage"};
    }

    void pushedNotificationArrivesAsSignal()
    {
        QFETCH(QString, className);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, signalNames);
        ZrpClient *client = ZrpClient::instance();
        // Created anew for each row, so emissions from earlier rows do not count.
        AllSignals spies(client);
        QVERIFY(m_pd.push(className, body));
        // The push travels through platformd, the SDK callback and the queue before a drain sends
        // the signal, so the test has to wait for it.
        QTRY_VERIFY(!spies[signalNames.first()].isEmpty());
        QTest::qWait(250); // one more drain: nothing else may follow
        QStringList fired = spies.fired().keys();
        // Compares the complete list of fired signals, so an extra one fails the row just as a
        // missing one does.
        QCOMPARE(fired, signalNames);
        QCOMPARE(client->queuedMessageCount(), 0);
        // A message left in the retry list would mean that the client did not regard it as
        // finished.
        QCOMPARE(client->retryMessageCount(), 0);
        if (className == QLatin1String("ParlexUserLogoutNotifyMessage"))
            QCOMPARE(spies["signalLogoutNotifyReceived"].first().at(0).toInt(), 3);
        if (className == QLatin1String("ParlexBackupDatabaseNotifyMessage"))
            QCOMPARE(spies["signalBackupDatabaseNotifyReceived"].first().at(0).toInt(), 40);
        if (className == QLatin1String("ParlexCompareFaceNotifyWrapperMessage"))
            QCOMPARE(spies["signalCompareFaceNotifyReceived"]
                             .first()
                             .at(0)
                             .value<ParlexCompareFaceNotifyMessageList>()
                             .size(),
                     size_t(2));
        if (className == QLatin1String("ParlexAlarmNotifyMessage")) {
            const auto info =
                    spies["signalAlarmNotifyReceived"].first().at(0).value<ParlexAlarmInfo>();
            QCOMPARE(info.get_alarm_id(), 77);
        }
        if (className == QLatin1String("ParlexAddChannelNotifyMessage")) {
            // Removed and added again under its new uid: a delete, then an add.
            QSignalSpy &spy = spies["signalDeviceInfoChanged"];
            QCOMPARE(spy.count(), 2);
            // Argument 0 is the device and argument 1 the operation; receivers must be ready for
            // the delete to come first.
            QCOMPARE(spy.at(0).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_DELETE);
            QCOMPARE(spy.at(1).at(1).value<ParlexOperatorType>(), PARLEX_OPERATOR_ADD);
            QCOMPARE(client->getDevicesById(902)->get_device_uid(), std::string("NVR902-NEW"));
        }
    }

    void snapFaceAndUnknownClassesAreDropped()
    {
        ZrpClient *client = ZrpClient::instance();
        ParlexSnapFaceNotifyMessage snap;
        // Dropped on receipt, before it takes up room in the queue.
        client->doRecvAlarm(&snap);
        QCOMPARE(client->queuedMessageCount(), 0);
        ParlexGetOrgaRequestMessage notANotification;
        client->doRecvAlarm(&notANotification);
        client->doRecvAlarm(nullptr);
        QCOMPARE(client->queuedMessageCount(), 0);
        // True means that the message is done with. An unknown class is reported that way, so it
        // would not be put up for retry.
        QVERIFY(client->doProcessAlarm(&notANotification));
    }

    // An update is applied only if it names a cached device and brings channels for it. The result
    // is 0 when there is no device or no message at all, and 1 when there is a device that cannot
    // be used; in neither case does the cache change or a signal go out.
    void brokenAddChannelNotificationsChangeNothing()
    {
        ZrpClient *client = ZrpClient::instance();
        AllSignals spies(client);
        const size_t devices = client->getDevices().size();
        ParlexAddChannelNotifyMessage empty;
        QCOMPARE(client->processAddChannelNotifyMessage(&empty), 0);
        ParlexAddChannelNotifyMessage noChannels;
        // Uses the id of a cached camera with another uid: without channels that must not rename
        // it, so the uid is compared with "IPC901" at the end.
        noChannels.deviceChannelPrivilege().AddDevice(device(901, "OTHER", 1, 1));
        QCOMPARE(client->processAddChannelNotifyMessage(&noChannels), 1);
        ParlexAddChannelNotifyMessage unknown;
        unknown.deviceChannelPrivilege().AddDevice(device(4242, "X", 1, 1));
        unknown.deviceChannelPrivilege().AddChannel(4242, channel(42421, 4242, "X_001", 1));
        QCOMPARE(client->processAddChannelNotifyMessage(&unknown), 1);
        QCOMPARE(client->processAddChannelNotifyMessage(nullptr), 0);
        // Counts as handled, so the empty message is not tried again.
        QVERIFY(client->doProcessAlarm(&empty));
        QCOMPARE(client->getDevices().size(), devices);
        QCOMPARE(client->getDevicesById(901)->get_device_uid(), std::string("IPC901"));
        QVERIFY(client->getChannelById(42421) == nullptr);
        QVERIFY(spies.fired().isEmpty());
    }

    // A message with an entry for an unknown device is kept and tried again, as the device may
    // still be added. The limit is 21 tries: 2 in the first processAlarm() call, 18 in the loop
    // and 1 in the last call.
    void unknownDeviceIsTriedTwentyOneTimes()
    {
        ZrpClient *client = ZrpClient::instance();
        AllSignals spies(client);
        ParlexDeviceOnlineNotifyMessage online;
        ParlexDeviceOnlineInfo known;
        // A cached device placed before the unknown one, to show that one failing entry does not
        // hold back the others.
        known.kind = 0;
        known.id = 901;
        known.state = 0;
        ParlexDeviceOnlineInfo unknown;
        unknown.kind = 0;
        unknown.id = 4711;
        unknown.uid = "NOPE";
        unknown.state = 1;
        online.add(known);
        online.add(unknown);
        client->doRecvAlarm(&online);
        QCOMPARE(client->queuedMessageCount(), 1);
        client->processAlarm(); // from the queue, then the first retry
        QCOMPARE(client->retryMessageCount(), 1);
        for (int i = 0; i < 18; ++i)
            client->processAlarm();
        QCOMPARE(client->retryMessageCount(), 1);
        client->processAlarm(); // the 21st try drops it
        QCOMPARE(client->retryMessageCount(), 0);
        // The known entry is applied on every try.
        QCOMPARE(spies["signalDeviceInfoChanged"].count(), 21);
        // Applying the same entry repeatedly ends in the same state; only the signal is repeated,
        // so receivers have to cope with duplicates.
        QCOMPARE(client->getDevicesById(901)->get_device_state(), 0);
    }

    // A long drain lets the event loop run now and then so that the window stays responsive. It
    // does so after messages 1, 6 and 11, which is once for each five messages.
    void fifteenMessagesRunTheEventLoopThreeTimes()
    {
        ZrpClient *client = ZrpClient::instance();
        int handled = 0;
        bool draining = false;
        QList<int> loopRuns; // messages handled when a posted call ran inside the drain
        auto c = connect(client, &ZrpClient::signalBackupDatabaseNotifyReceived, this, [&](int) {
            ++handled;
            // Posts a call that can run only when the event loop does. If that happens during the
            // drain, the counter at that moment tells how many messages had been handled.
            QMetaObject::invokeMethod(
                    this,
                    [&] {
                        // One loop run executes all calls posted so far: after message 6 these are
                        // the calls of messages 2 to 6, and all of them see 6. Comparing with the
                        // last entry keeps a single one per run.
                        if (draining && (loopRuns.isEmpty() || loopRuns.last() != handled))
                            loopRuns.append(handled);
                    },
                    Qt::QueuedConnection);
        });
        ParlexBackupDatabaseNotifyMessage backup;
        for (int i = 0; i < 15; ++i)
            client->doRecvAlarm(&backup);
        draining = true;
        client->processAlarm();
        // Calls still waiting now, those of messages 12 to 15, run after the drain and must not be
        // recorded.
        draining = false;
        // Runs the leftover calls while the local variables they refer to still exist.
        QCoreApplication::processEvents();
        // The client outlives this function, so the connection has to go before the captured
        // locals do.
        disconnect(c);
        QCOMPARE(handled, 15);
        // Messages are counted from 1 and the first run comes right after the first one.
        QCOMPARE(loopRuns, (QList<int> {1, 6, 11}));
    }

    void singleCameraOfflineUpdatesBothChannelCopies()
    {
        ZrpClient *client = ZrpClient::instance();
        AllSignals spies(client);
        ParlexDevice *d = client->getDevicesById(901);
        QVERIFY(d);
        // An earlier test may have left camera 901 offline. Bringing it online first makes the
        // next call a real change, and clear() then removes the signal this one sent.
        client->changeDeviceState(d, 1);
        spies.clear();
        client->changeDeviceState(d, 0);
        QCOMPARE(spies.fired(), (QMap<QString, int> {{"signalDeviceInfoChanged", 1}}));
        QCOMPARE(spies["signalDeviceInfoChanged"].first().at(1).value<ParlexOperatorType>(),
                 PARLEX_OPERATOR_MODIFY);
        // The copy in the channel map and the one in the device's channel list have to change
        // together.
        QCOMPARE(client->getChannelById(9011)->get_channel_state(), 0);
        QCOMPARE(client->getChannelList().at(901).front().get_channel_state(), 0);
    }

    // A channel entry always brings a type field, and 0 in it means that the type is not given:
    // the cached type 1 stays, while 4 replaces it.
    void channelEntryKeepsTypeForTypeZero()
    {
        ZrpClient *client = ZrpClient::instance();
        ParlexDeviceOnlineNotifyMessage online;
        ParlexDeviceOnlineInfo e;
        e.kind = 1;
        // For kind 1 the id is that of the channel, not of its device.
        e.id = 9011;
        e.state = 1;
        e.channel_type = 0;
        online.add(e);
        QVERIFY(client->processDeviceOnlineMessage(&online));
        QCOMPARE(client->getChannelById(9011)->get_channel_type_id(), 1);
        online.entries[0].channel_type = 4;
        QVERIFY(client->processDeviceOnlineMessage(&online));
        QCOMPARE(client->getChannelById(9011)->get_channel_type_id(), 4);
        // A null message returns false, whereas doRecvAlarm() just ignores one.
        QVERIFY(!client->processDeviceOnlineMessage(nullptr));
    }
};

QTEST_MAIN(TestZrpClientNotify)
#include "tst_zrpclientnotify.moc"
