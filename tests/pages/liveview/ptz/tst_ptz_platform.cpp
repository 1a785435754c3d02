// The PTZ panel against platformd, logged in as the demo operator: the seeded dome is steered
// and its presets and cruises edited; a camera that is no dome leaves the panel disabled; on
// the dome without the PTZ privilege the panel stays disabled and a control gets -7008.

#include "tests/common/PlatformdFixture.h"

#include "app/events/ZRPAsyncMessageRecvEvent.h"
#include "media/ptz/FormPTZBallWidget.h"
#include "pages/liveview/ptz/PTZControlWidget.h"
#include "platform/parlex/ParlexMessage.h"
#include "platform/parlex/generated/ParlexConstants.h"
#include "platform/parlex/generated/ParlexPtzMeta.h"
#include "platform/zrp/ZrpTypes.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

class CodeCatcher : public QObject
{
public:
    QList<int> codes;
    bool event(QEvent *e) override
    {
        if (auto *r = dynamic_cast<ZRPAsyncMessageRecvEvent *>(e)) {
            codes.append(r->getResultCode());
            return true;
        }
        return QObject::event(e);
    }
};

constexpr int kPtzPlaying = 3;

} // namespace

class TestPtzPlatform : public QObject
{
    Q_OBJECT

    PlatformdFixture m_pd;
    int m_dome = 0; // the operator may steer it
    int m_lockedDome = 0; // the operator sees it, without PTZ
    int m_camera = 0; // no dome

    std::unique_ptr<PTZControlWidget> panelFor(int channelId)
    {
        auto panel = std::make_unique<PTZControlWidget>();
        panel->initForm();
        panel->show();
        QSignalSpy abilities(panel.get(), &PTZControlWidget::signal_3dPtzEnable);
        panel->setSelectedWindow(channelId, kPtzPlaying, false);
        if (!abilities.wait(10000))
            return nullptr;
        return panel;
    }
    QStringList presetNames(PTZControlWidget &panel)
    {
        QStringList out;
        for (const PTZPresetInfo &p : panel.presets())
            out << QString::number(p.number) + QLatin1Char(' ') + p.name;
        return out;
    }

private slots:
    void initTestCase()
    {
        ktInitResources();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        ZrpClient::setRestartHandler([] {});
        ZrpClient *client = ZrpClient::instance();
        QVERIFY(client->login(QStringLiteral("127.0.0.1"), m_pd.centralPort(),
                              QString::fromStdString(m_pd.operatorUser()),
                              QString::fromStdString(m_pd.operatorPassword())));
        for (const ParlexChannel &c : client->getChannelMap()) {
            const ParlexDevice *d = client->getDevicesById(c.get_device_id());
            if (!d)
                continue;
            if (d->get_device_type_id() == PARLEX_DEVICE_SPEED_DOME) {
                if (client->hasChannelPrivilege(c.get_id(), 3))
                    m_dome = m_dome ? m_dome : c.get_id();
                else
                    m_lockedDome = m_lockedDome ? m_lockedDome : c.get_id();
            } else if (d->get_device_type_id() == PARLEX_DEVICE_IPC && d->get_device_state() == 1 &&
                       client->hasChannelPrivilege(c.get_id(), 3)) {
                m_camera = m_camera ? m_camera : c.get_id();
            }
        }
        QVERIFY(m_dome > 0);
        QVERIFY(m_lockedDome > 0);
        QVERIFY(m_camera > 0);
    }

    void cleanup() { m_pd.clearFaults(); }

    void enabling_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("seeded dome") << "dome" << true;
        QTest::newRow("no dome") << "camera" << false;
        QTest::newRow("dome without privilege 3") << "locked" << false;
    }

    void enabling()
    {
        QFETCH(QString, which);
        QFETCH(bool, enabled);
        const int channel = which == QLatin1String("dome")
                ? m_dome
                : (which == QLatin1String("camera") ? m_camera : m_lockedDome);
        auto panel = panelFor(channel);
        QVERIFY(panel);
        QCOMPARE(panel->findChild<FormPTZBallWidget *>()->isPadEnabled(), enabled);
        for (const char *name : {"pushButtonAmplifier", "pushButtonFocus", "pushButtonRingPlus",
                                 "pushButtonLight", "pushButtonBrush"})
            QVERIFY2(panel->findChild<QPushButton *>(QLatin1String(name))->isEnabled() == enabled,
                     name);
        if (enabled) {
            // The seeded presets and cruise arrive.
            QTRY_COMPARE(presetNames(*panel),
                         (QStringList {QStringLiteral("1 Gate"), QStringLiteral("3 Car park")}));
            QTRY_VERIFY(!panel->cruises().empty());
        }
    }

    void controlWithoutPrivilegeIsRefused()
    {
        const ParlexChannel *c = ZrpClient::instance()->getChannelById(m_lockedDome);
        QVERIFY(c);
        KtPTZCtrlManager holder;
        CodeCatcher catcher;
        holder.setReceiver(&catcher);
        holder.setChannelUid(QString::fromStdString(c->get_channel_uid()));
        holder.setDeviceId(c->get_device_id());
        holder.setSpeed(10);
        holder.setAction(14);
        ZRPClientDeviceParamManager::instance()->ptzControl(&holder);
        holder.setAction(8); // never sent by the client: refused even where allowed
        const ParlexChannel *dome = ZrpClient::instance()->getChannelById(m_dome);
        holder.setChannelUid(QString::fromStdString(dome->get_channel_uid()));
        holder.setDeviceId(dome->get_device_id());
        ZRPClientDeviceParamManager::instance()->ptzControl(&holder);
        holder.setAction(14);
        ZRPClientDeviceParamManager::instance()->ptzControl(&holder);
        QTRY_COMPARE(catcher.codes.size(), 3);
        QVERIFY(catcher.codes.contains(int(ZRP_ERR_NO_PRIVILEGE)));
        QVERIFY(catcher.codes.contains(int(ZRP_ERR_INVALID_PARAM)));
        QVERIFY(catcher.codes.contains(0));
    }

    void presetAddedRenamedDeleted()
    {
        auto panel = panelFor(m_dome);
        QVERIFY(panel);
        QTRY_COMPARE(panel->presets().size(), 2);
        auto save = [&](int number, const QString &name) {
            presetList list = panel->presets();
            bool renamed = false;
            for (PTZPresetInfo &p : list)
                if (p.number == number) {
                    p.name = name;
                    renamed = true;
                }
            if (!renamed)
                list.append(PTZPresetInfo(1, number, name));
            QMetaObject::invokeMethod(panel.get(), "slot_saveData", Q_ARG(int, number),
                                      Q_ARG(QVariant, QVariant::fromValue(list)));
        };
        auto reread = [&] { QMetaObject::invokeMethod(panel.get(), "slot_quitUi", Q_ARG(int, 0)); };
        save(5, QStringLiteral("Lobby"));
        QTRY_VERIFY(!panel->hasPendingRequests());
        reread();
        QTRY_VERIFY(presetNames(*panel).contains(QStringLiteral("5 Lobby")));
        save(5, QStringLiteral("Lobby east"));
        QTRY_VERIFY(!panel->hasPendingRequests());
        reread();
        QTRY_VERIFY(presetNames(*panel).contains(QStringLiteral("5 Lobby east")));
        QCOMPARE(panel->presets().size(), 3);
        auto *entries = panel->findChild<QComboBox *>(QStringLiteral("comboBoxSubFunction"));
        entries->setCurrentIndex(entries->findData(5));
        panel->findChild<QPushButton *>(QStringLiteral("pushButtonDel"))->click();
        QTRY_VERIFY(!panel->hasPendingRequests());
        reread();
        QTRY_COMPARE(presetNames(*panel),
                     (QStringList {QStringLiteral("1 Gate"), QStringLiteral("3 Car park")}));
    }

    void refusedCruiseChangeKeepsTheCruise()
    {
        auto panel = panelFor(m_dome);
        QVERIFY(panel);
        QTRY_VERIFY(!panel->cruises().empty());
        auto *functions = panel->findChild<QComboBox *>(QStringLiteral("comboBoxFunction"));
        functions->setCurrentIndex(functions->findData(1));
        QCOMPARE(panel->function(), 1);
        const ParlexTour old = panel->cruises().front();
        QCOMPARE(old.get_name(), std::string("Entrance round"));
        ParlexTour edited = old;
        edited.set_name("Entrance round 2");
        // The device refuses the first add: the old cruise is added back.
        QVERIFY(m_pd.fault(QStringLiteral("ParlexAddPTZTourRequestMessage"), ZRP_ERR_INVALID_PARAM,
                           0, false, 1));
        QMetaObject::invokeMethod(panel.get(), "slot_saveData", Q_ARG(int, old.get_id()),
                                  Q_ARG(QVariant, QVariant::fromValue(edited)));
        QVERIFY(panel->hasPendingRequests());
        // Deleted, refused, added back, read again.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->hasPendingRequests(), 15000);
        QCOMPARE(panel->cruises().front().get_name(), old.get_name());
        QCOMPARE(panel->cruises().front().get_point_list().size(), old.get_point_list().size());
        auto fresh = panelFor(m_dome);
        QVERIFY(fresh);
        fresh->findChild<QComboBox *>(QStringLiteral("comboBoxFunction"))->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(!fresh->hasPendingRequests(), 15000);
        QCOMPARE(fresh->cruises().front().get_name(), old.get_name());
        // Without the fault the change goes through.
        QMetaObject::invokeMethod(panel.get(), "slot_saveData", Q_ARG(int, old.get_id()),
                                  Q_ARG(QVariant, QVariant::fromValue(edited)));
        QTRY_VERIFY_WITH_TIMEOUT(!panel->hasPendingRequests(), 15000);
        QCOMPARE(panel->cruises().front().get_name(), std::string("Entrance round 2"));
    }
};

QTEST_MAIN(TestPtzPlatform)
#include "tst_ptz_platform.moc"
