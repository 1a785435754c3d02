// The tool box's layout list and the save popup: the dwell of each polling code, rows matched
// by id, the applied layout deleted or losing a device, one reaction to each change however
// often the list is shown, and a layout name without spaces.
#include "media/layouts/FormSaveLayout.h"
#include "pages/liveview/layouts/Layoutwidget.h"
#include "resources/KtResources.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/layouts/KtLayoutManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/layout/KtListWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

KtLayoutInfo layout(int id, const QByteArray &name, int polling, const QVector<int> &channels)
{
    KtLayoutInfo info(id, name);
    info.setPollingTime(polling);
    info.setDivisionModel(1);
    QVector<LayoutinfoStruct> windows;
    for (int i = 0; i < channels.size(); ++i)
        windows.append({channels.at(i), i + 1, QString()});
    info.setWindows(windows);
    return info;
}

QVector<int> channelsOf(const QVector<LayoutinfoStruct> &windows)
{
    QVector<int> out;
    for (const LayoutinfoStruct &w : windows)
        out.append(w.channelId);
    return out;
}

} // namespace

class TestLayoutPanel : public QObject
{
    Q_OBJECT

private:
    PlatformdFixture m_pd;

private slots:
    void initTestCase()
    {
        ktInitResources();
        KtLayoutInfo::registerMetaType();
        QVERIFY2(m_pd.start(), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
    }

    void dwellOfPollingCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dwell");
        QTest::newRow("1") << 1 << 5;
        QTest::newRow("2") << 2 << 10;
        QTest::newRow("3") << 3 << 30;
        QTest::newRow("4") << 4 << 60;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("7") << 7 << 0;
        QTest::newRow("-1") << -1 << 0;
    }

    void dwellOfPollingCode()
    {
        QFETCH(int, code);
        QFETCH(int, dwell);
        Layoutwidget panel;
        panel.initForm();
        QSignalSpy applied(&panel, &ToolBoxLayoutPage::sendSelectedLayout);
        const KtLayoutInfo l = layout(12, "Hall", code, {3, 4});
        panel.listWidget()->addLayoutItem(QVariant::fromValue(l), "Hall", QIcon(), false);
        emit panel.listWidget()->itemDoubleClicked(panel.listWidget()->item(0));
        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.at(0).at(1).toInt(), 1);
        QCOMPARE(applied.at(0).at(2).toInt(), dwell);
        QCOMPARE(panel.getLayoutId(), 12);
        // An invalid item data applies nothing.
        panel.slot_selectedLayout(QVariant());
        QCOMPARE(applied.count(), 1);
    }

    void sameNamedLayoutsAreKeptApart()
    {
        Layoutwidget panel;
        panel.initForm();
        KtLayoutInfo a = layout(21, "Twin", 0, {1});
        KtLayoutInfo b = layout(22, "Twin", 0, {2});
        panel.slot_addLayoutInfo(a, 4);
        panel.slot_addLayoutInfo(b, 1);
        QCOMPARE(panel.getLayoutId(), 22);
        QVERIFY(panel.listWidget()->item(1)->isSelected());
        QSignalSpy stopped(&panel, &ToolBoxLayoutPage::stopAllPlayer);
        panel.slot_deleteLayoutInfo({a});
        QCOMPARE(panel.listWidget()->count(), 1);
        QCOMPARE(panel.listWidget()->rowOfLayout(22), 0);
        QCOMPARE(stopped.count(), 0);
        // A rename of one leaves the other's row alone.
        KtLayoutInfo c = layout(23, "Twin", 0, {3});
        panel.slot_addLayoutInfo(c, 4);
        KtLayoutInfo renamed = c;
        renamed.setName("Solo");
        panel.slot_updateLayoutInfo(renamed);
        QCOMPARE(panel.listWidget()->item(0)->text(), QStringLiteral("Twin"));
        QCOMPARE(panel.listWidget()->item(1)->text(), QStringLiteral("Solo"));
    }

    void appliedLayoutDeletedElsewhereStopsTheGrid()
    {
        Layoutwidget panel;
        panel.initForm();
        const KtLayoutInfo l = layout(31, "Gone", 2, {5, 6});
        panel.listWidget()->addLayoutItem(QVariant::fromValue(l), "Gone", QIcon(), false);
        panel.slot_selectedLayout(QVariant::fromValue(l));
        QSignalSpy stopped(&panel, &ToolBoxLayoutPage::stopAllPlayer);
        panel.slot_deleteLayoutInfo({l});
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(panel.getLayoutId(), -1);
        QCOMPARE(panel.listWidget()->count(), 0);
        QVERIFY(panel.listWidget()->selectedItems().isEmpty());
    }

    void changedAppliedLayoutIsAppliedAgain()
    {
        Layoutwidget panel;
        panel.initForm();
        KtLayoutInfo l = layout(41, "Desk", 0, {5, 6});
        panel.listWidget()->addLayoutItem(QVariant::fromValue(l), "Desk", QIcon(), false);
        panel.slot_selectedLayout(QVariant::fromValue(l));
        QSignalSpy applied(&panel, &ToolBoxLayoutPage::sendSelectedLayout);
        panel.slot_updateLayoutInfo(l);
        QCOMPARE(applied.count(), 0);
        l.setWindows({{7, 1, QString()}});
        panel.slot_updateLayoutInfo(l);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(channelsOf(applied.at(0).at(0).value<QVector<LayoutinfoStruct>>()),
                 QVector<int> {7});
    }

    void removedDeviceReappliesTheLayout()
    {
        ZrpClient *client = ZrpClient::instance();
        const QList<int> ids = client->getChannelMap().keys();
        QVERIFY(ids.size() >= 3);
        const ParlexChannel *gone = client->getChannelById(ids.at(0));
        QVERIFY(gone);
        const int deviceId = gone->get_device_id();
        std::vector<ParlexChannel> ofDevice;
        client->getChannelsOfDevice(deviceId, ofDevice);
        int other = -1;
        for (int id : ids) {
            const ParlexChannel *c = client->getChannelById(id);
            if (c && c->get_device_id() != deviceId) {
                other = id;
                break;
            }
        }
        QVERIFY(other > 0);

        Layoutwidget panel;
        panel.initForm();
        const KtLayoutInfo applied = layout(51, "Mixed", 0, {ids.at(0), other});
        const KtLayoutInfo listed = layout(52, "Listed", 0, {ids.at(0)});
        panel.listWidget()->addLayoutItem(QVariant::fromValue(applied), "Mixed", QIcon(), true);
        panel.listWidget()->addLayoutItem(QVariant::fromValue(listed), "Listed", QIcon(), false);
        panel.slot_selectedLayout(QVariant::fromValue(applied));
        QSignalSpy reapplied(&panel, &ToolBoxLayoutPage::sendSelectedLayout);
        ParlexDevice device;
        device.set_id(deviceId);
        panel.slot_signalDeviceInfoChanged(device, PARLEX_OPERATOR_MODIFY);
        QCOMPARE(reapplied.count(), 0);
        panel.slot_signalDeviceInfoChanged(device, PARLEX_OPERATOR_DELETE);
        QCOMPARE(reapplied.count(), 1);
        QCOMPARE(channelsOf(reapplied.at(0).at(0).value<QVector<LayoutinfoStruct>>()),
                 QVector<int> {other});
        QVariant data;
        QVERIFY(panel.listWidget()->findLayoutData(listed, data));
        QVERIFY(data.value<KtLayoutInfo>().getWindows().isEmpty());
    }

    void oneReactionAfterSeveralShows()
    {
        Layoutwidget panel;
        panel.initForm();
        for (int i = 0; i < 3; ++i)
            panel.doAfterWidgetShow();
        QVector<KtLayoutInfo> layouts = KtLayoutManager::instance()->layouts();
        QVERIFY(!layouts.isEmpty());
        QCOMPARE(panel.listWidget()->count(), layouts.size());
        KtLayoutInfo first = layouts.first();
        panel.slot_selectedLayout(QVariant::fromValue(first));
        QSignalSpy applied(&panel, &ToolBoxLayoutPage::sendSelectedLayout);
        first.setPollingTime(first.getPollingTime() == 3 ? 4 : 3);
        QCOMPARE(KtLayoutManager::instance()->updateLayout(first), 0);
        QCOMPARE(applied.count(), 1);
        // The next refill selects and keeps the applied layout.
        panel.doAfterWidgetShow();
        QCOMPARE(applied.count(), 1);
        QVERIFY(panel.listWidget()
                        ->item(panel.listWidget()->rowOfLayout(first.getId()))
                        ->isSelected());
        panel.disconnectSignals();
        QCOMPARE(KtLayoutManager::instance()->updateLayout(layouts.first()), 0);
        QCOMPARE(applied.count(), 1);
    }

    void savePopupNamesWithoutSpaces()
    {
        FormSaveLayout form;
        form.show();
        QSignalSpy empty(&form, &FormSaveLayout::layoutNameIsNull);
        QSignalSpy save(&form, &FormSaveLayout::saveLayout);
        QTest::keyClicks(form.nameEdit(), QStringLiteral("Front gate"));
        QCOMPARE(form.nameEdit()->text(), QStringLiteral("Frontgate"));
        form.nameEdit()->clear();
        form.saveButton()->click();
        QCOMPARE(empty.count(), 1);
        QVERIFY(form.saveButton()->isEnabled());
        QTest::keyClicks(form.nameEdit(), QStringLiteral("Hall"));
        form.saveButton()->click();
        QCOMPARE(save.count(), 1);
        // One save per click: the button waits for the result.
        QVERIFY(!form.saveButton()->isEnabled());
        form.saveButton()->click();
        QCOMPARE(save.count(), 1);
        form.slot_saveLayoutResult(-3230);
        QVERIFY(form.saveButton()->isEnabled());
        QCOMPARE(form.nameEdit()->text(), QStringLiteral("Hall"));
        form.saveButton()->click();
        form.slot_saveLayoutResult(0);
        QVERIFY(form.nameEdit()->text().isEmpty());
    }
};

QTEST_MAIN(TestLayoutPanel)
#include "tst_layoutpanel.moc"
