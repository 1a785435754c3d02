// The Image tab of the live view: which windows it adjusts, what it loads and sends, and a
// changed value read back from platformd.
#include "pages/liveview/picture/FormPictureAdjust.h"

#include "resources/KtResources.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/devparam/ZRPClientDeviceParamManager.h"
#include "tests/common/PlatformdFixture.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtWaitingOverlay.h"

#include "app/i18n/AppLanguageTr.h"

#include <functional>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// The panel with its requests answered here.
class FakePicturePanel : public FormPictureAdjust
{
public:
    // Counts every request for values, including those that fail, so the tests can tell a reload
    // from values that were kept.
    int loads = 0;
    bool loadFails = false;
    // Makes a write fail after it has been recorded, so a refused request still appears in the
    // list of sent ones.
    bool setFails = false;
    ParlexGetSensorParamResponseMessage answer;
    QVector<ParlexSetSensorParamRequestMessage> sent;
    QVector<QPair<QString, int>> toasts;
    std::function<void()> whileLoading; // runs while a load waits, as the event loop would

    FakePicturePanel()
    {
        // The four values 40 to 43 all differ, so a value that lands on the wrong slider or in the
        // wrong field shows up in a comparison.
        ParlexImageParam image;
        image.set_brightness_value(40);
        image.set_brightness_maximum(100);
        image.set_saturation_value(41);
        image.set_saturation_maximum(100);
        image.set_contrast_value(42);
        image.set_contrast_maximum(100);
        image.set_fourth_value(43);
        image.set_fourth_maximum(100);
        answer.image = image;
        answer.scheme_index = 1;
        answer.sensor_mode = 1;
    }

protected:
    bool requestSensorParam(ParlexGetSensorParamRequestMessage &request,
                            ParlexGetSensorParamResponseMessage &response, QString &error) override
    {
        ++loads;
        // The hook is emptied before it runs. It may choose another window and so cause a nested
        // load, which would otherwise call the same hook again without end.
        if (whileLoading)
            std::exchange(whileLoading, nullptr)();
        // A request with another command or field value fails without an error text, which checks
        // what the panel asks for in every test that uses this class.
        if (request.getCmd() != "get_sensor_param" || request.further_integer_field != 2)
            return false;
        if (loadFails) {
            error = QStringLiteral("device offline");
            return false;
        }
        // The answer is copied after the hook has run, so a value that the hook changes last is
        // what the outer, late request receives.
        response = answer;
        return true;
    }
    bool requestSetSensorParam(ParlexSetSensorParamRequestMessage &request, QString &error) override
    {
        sent.append(request);
        if (setFails)
            error = QStringLiteral("refused");
        return !setFails;
    }
    // Ids above 100 are unknown. Other ids give a uid made from the number, so channel 9 becomes
    // "dev_9" on device 7.
    bool lookupChannel(int channelId, QString &uid, int &deviceId) override
    {
        if (channelId > 100)
            return false;
        uid = QStringLiteral("dev_%1").arg(channelId);
        deviceId = 7;
        return true;
    }
    void showToast(const QString &text, int kind) override { toasts.append({text, kind}); }
};

QSlider *sliderOf(QWidget &panel, const char *name)
{
    return panel.findChild<QSlider *>(QLatin1String(name));
}

QLabel *labelOf(QWidget &panel, const char *name)
{
    return panel.findChild<QLabel *>(QLatin1String(name));
}

// What a released handle does: the slider moved to `value`, then released.
void dragTo(QSlider *slider, int value)
{
    slider->setSliderDown(true);
    slider->setValue(value);
    slider->setSliderDown(false);
}

// A control of the panel's waiting sign (its Retry) is not one of the panel's own.
bool ofWaitingSign(const QWidget *w)
{
    // The walk starts at the widget itself, so the overlay counts as part of the waiting sign as
    // well as everything inside it.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const KtWaitingOverlay *>(p))
            return true;
    return false;
}

// Counts the sliders, labels and buttons that can be used. A widget inside a disabled parent
// counts as disabled, and hidden ones are not left out. With a usable window the count is 13, a
// number that changes when a control is added to the panel.
int enabledControls(QWidget &panel)
{
    int n = 0;
    for (QWidget *w : panel.findChildren<QWidget *>())
        if (!ofWaitingSign(w) &&
            (qobject_cast<QSlider *>(w) || qobject_cast<QLabel *>(w) ||
             qobject_cast<QPushButton *>(w)) &&
            w->isEnabled())
            ++n;
    return n;
}

} // namespace

// Except for the last test, the panels answer their own requests, so these tests run without a
// platform.
class TestPictureAdjust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ktInitResources(); }

    void unusableWindows_data()
    {
        // The usable case is a channel above 0, play state 3 and no mark. Each row breaks exactly
        // one of these conditions, so a failing row names the rule that was lost.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("playState");
        QTest::addColumn<bool>("marked");
        QTest::newRow("state 0") << 5 << 0 << false;
        QTest::newRow("state 1") << 5 << 1 << false;
        QTest::newRow("state 2") << 5 << 2 << false;
        QTest::newRow("state 4") << 5 << 4 << false;
        QTest::newRow("marked") << 5 << 3 << true;
        QTest::newRow("channel 0") << 0 << 3 << false;
    }

    // After a usable window, an unusable one disables every control (they would act on the
    // last camera) and Restore default refuses.
    void unusableWindows()
    {
        QFETCH(int, channel);
        QFETCH(int, playState);
        QFETCH(bool, marked);
        FakePicturePanel panel;
        panel.initForm();
        panel.show();
        QCOMPARE(enabledControls(panel), 0);
        // A usable window is loaded first, so that there are enabled controls and a last camera on
        // which they could wrongly act.
        panel.setSelectedWindow(9, 3, false);
        QCOMPARE(panel.loads, 1);
        QCOMPARE(enabledControls(panel), 13);
        panel.setSelectedWindow(channel, playState, marked);
        QCOMPARE(enabledControls(panel), 0);
        panel.slot_retoreDefault();
        // The refusal must come before anything is sent; the user just gets the error toast.
        QCOMPARE(panel.sent.size(), 0);
        QCOMPARE(panel.toasts.size(), 1);
        QCOMPARE(panel.toasts[0].first,
                 AppLanguageTr::text(QStringLiteral("TK_RetoreDefaultFail")));
        QCOMPARE(panel.toasts[0].second, int(KtMessageBoxFlowDownWidget::MessageError));
        // Back on the loaded window: its values are still there, nothing is reloaded.
        panel.setSelectedWindow(9, 3, false);
        // Coming back to window 9 enables the controls from the values still held, so the load
        // count stays 1.
        QCOMPARE(panel.loads, 1);
        QCOMPARE(enabledControls(panel), 13);
    }

    void rangesAndOneSetPerRelease()
    {
        FakePicturePanel panel;
        panel.answer.image.set_brightness_minimum(0);
        // The maximum lies above a QSlider's default of 99. If the value were set before the
        // range, 128 would be cut to 99.
        panel.answer.image.set_brightness_maximum(255);
        panel.answer.image.set_brightness_value(128);
        panel.initForm();
        panel.show();
        panel.setSelectedWindow(9, 3, false);
        QSlider *bright = sliderOf(panel, "brightSlider");
        QCOMPARE(bright->maximum(), 255);
        QCOMPARE(bright->value(), 128);
        QCOMPARE(labelOf(panel, "brightValueLabel")->text(), QStringLiteral("128"));
        // Filling the sliders from a load also changes their values, but that must not be written
        // back to the camera.
        QCOMPARE(panel.sent.size(), 0);

        // A keyboard step moves the slider but sends nothing.
        QSlider *contrast = sliderOf(panel, "contrastSlider");
        contrast->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(panel.sent.size(), 0);
        // The label follows a release and not every change, so it still shows the loaded 42 after
        // the keyboard step.
        QCOMPARE(labelOf(panel, "contrastValueLabel")->text(), QStringLiteral("42"));

        dragTo(contrast, 70);
        // One release makes one request that carries all four values: the new contrast 70 together
        // with the loaded 128, 41 and 43. A field left out would show up here as a wrong value.
        QCOMPARE(panel.sent.size(), 1);
        const ParlexSetSensorParamRequestMessage &set = panel.sent[0];
        QCOMPARE(set.getCmd(), std::string("set_sensor_param"));
        QCOMPARE(set.getChannelUID(), std::string("dev_9"));
        QCOMPARE(set.device_id, 7);
        QCOMPARE(set.parameter_kind, 2);
        // The scheme and sensor mode are sent back as they were loaded, both 1 in this answer.
        QCOMPARE(set.scheme_index, 1);
        QCOMPARE(set.sensor_mode, 1);
        QCOMPARE(set.image_param.get_brightness_value(), 128);
        QCOMPARE(set.image_param.get_saturation_value(), 41);
        QCOMPARE(set.image_param.get_contrast_value(), 70);
        QCOMPARE(set.image_param.get_fourth_value(), 43);
        QCOMPARE(labelOf(panel, "contrastValueLabel")->text(), QStringLiteral("70"));
    }

    void restoreDefaultClampsAndModesOutOfRange()
    {
        FakePicturePanel panel;
        // The range from 60 to 90 excludes the default of 50, and scheme 5 and sensor mode 3 are
        // outside what the panel accepts, so both limits are tested by one restore.
        panel.answer.image.set_saturation_minimum(60);
        panel.answer.image.set_saturation_maximum(90);
        panel.answer.image.set_saturation_value(70);
        panel.answer.scheme_index = 5;
        panel.answer.sensor_mode = 3;
        panel.initForm();
        panel.show();
        panel.setSelectedWindow(9, 3, false);
        panel.slot_retoreDefault();
        QCOMPARE(panel.sent.size(), 1);
        const ParlexImageParam &image = panel.sent[0].image_param;
        QCOMPARE(image.get_brightness_value(), 50);
        // The request carries 50 although the slider can't show it: the slider stops at its
        // minimum of 60. The values sent therefore do not come from the slider positions.
        QCOMPARE(image.get_saturation_value(), 50);
        QCOMPARE(image.get_contrast_value(), 50);
        QCOMPARE(image.get_fourth_value(), 50);
        // Modes outside the accepted range are replaced by 0, so the 5 and 3 from the answer are
        // not sent back.
        QCOMPARE(panel.sent[0].scheme_index, 0);
        QCOMPARE(panel.sent[0].sensor_mode, 0);
        QCOMPARE(sliderOf(panel, "saturationSlider")->value(), 60);
        QCOMPARE(panel.toasts.last().second, int(KtMessageBoxFlowDownWidget::MessageSuccess));

        // A refused write shows the error, keeps the chosen values and no success toast.
        panel.setFails = true;
        // The success toast from the restore is removed, so the count of 1 below belongs to the
        // refused write alone.
        panel.toasts.clear();
        dragTo(sliderOf(panel, "brightSlider"), 80);
        QCOMPARE(panel.toasts.size(), 1);
        QCOMPARE(panel.toasts[0].second, int(KtMessageBoxFlowDownWidget::MessageError));
        // The held value stays at the chosen 80 after the refusal; it is not set back to the
        // earlier one.
        QCOMPARE(panel.holder().getBrightness(), 80);
    }

    // A failed load is reported as an error, not as a success, and leaves the panel disabled.
    void loadFailure()
    {
        FakePicturePanel panel;
        panel.loadFails = true;
        panel.initForm();
        panel.show();
        panel.setSelectedWindow(9, 3, false);
        QCOMPARE(enabledControls(panel), 0);
        QCOMPARE(panel.toasts.size(), 1);
        // The text comes from the failed request, so the user sees the reason it gave.
        QCOMPARE(panel.toasts[0].first, QStringLiteral("device offline"));
        QCOMPARE(panel.toasts[0].second, int(KtMessageBoxFlowDownWidget::MessageError));
        // An unknown channel loads nothing and reports nothing.
        panel.setSelectedWindow(500, 3, false);
        // The channel lookup fails before any request is made, so neither the load count nor the
        // number of toasts grows.
        QCOMPARE(panel.loads, 1);
        QCOMPARE(panel.toasts.size(), 1);
    }

    void windowChosenWhileItsValuesAreLate()
    {
        FakePicturePanel panel;
        panel.initForm();
        panel.show();
        panel.setSelectedWindow(9, 3, false);
        QSlider *bright = sliderOf(panel, "brightSlider");
        QCOMPARE(labelOf(panel, "brightValueLabel")->text(), QStringLiteral("40"));
        // Window 10's values are late: nothing of window 9 shows or takes input meanwhile;
        // window 11 is chosen then, and its values are the ones shown, not window 10's.
        bool shownWhileLate = true;
        // Runs inside the request for window 10 and chooses window 11 there, as a click during the
        // wait would. The load for 11 is then finished before the one for 10 returns.
        panel.whileLoading = [&] {
            shownWhileLate =
                    bright->isVisible() || bright->isEnabled() || !panel.valuesWait()->isWaiting();
            // Window 11 gets 50. The 60 set after its selection is the late answer for window 10,
            // so any 60 on show later would mean that the outdated answer was taken.
            panel.answer.image.set_brightness_value(50);
            panel.setSelectedWindow(11, 3, false);
            panel.answer.image.set_brightness_value(60);
        };
        panel.setSelectedWindow(10, 3, false);
        QVERIFY2(!shownWhileLate, "window 9's values were on show while window 10's were awaited");
        // The three loads are for windows 9, 10 and 11, the last one nested inside the second.
        QCOMPARE(panel.loads, 3);
        QCOMPARE(panel.holder().getChannelUid(), QStringLiteral("dev_11"));
        QCOMPARE(panel.holder().getBrightness(), 50);
        QCOMPARE(labelOf(panel, "brightValueLabel")->text(), QStringLiteral("50"));
        // Dropping the late answer must still leave the panel usable: the waiting sign is off and
        // the slider is visible and enabled again.
        QVERIFY(!panel.valuesWait()->isWaiting());
        QVERIFY(bright->isVisible() && bright->isEnabled());
    }

    void hiddenSelectionsLoadOnceAtShow()
    {
        FakePicturePanel panel;
        panel.initForm();
        // While hidden, the panel just remembers the selection. Of 9, 10 and 9 again, a single
        // load for window 9 is left to be made at the show.
        panel.setSelectedWindow(9, 3, false);
        panel.setSelectedWindow(10, 3, false);
        panel.setSelectedWindow(9, 3, false);
        QCOMPARE(panel.loads, 0);
        QVERIFY(panel.isLoadPending());
        panel.show();
        QCOMPARE(panel.loads, 1);
        QCOMPARE(panel.holder().getChannelUid(), QStringLiteral("dev_9"));

        // The same window twice while hidden: the second report cancels the pending load.
        panel.hide();
        panel.setSelectedWindow(11, 3, false);
        panel.setSelectedWindow(11, 3, false);
        QVERIFY(!panel.isLoadPending());
        panel.show();
        // The count is still 1 from the first show, so window 11 was not loaded.
        QCOMPARE(panel.loads, 1);
    }

    void changedValueReadsBackFromPlatformd()
    {
        PlatformdFixture pd;
        QVERIFY2(pd.start(), qPrintable(pd.errorString()));
        // An empty handler keeps a restart asked for by the client from having any effect on the
        // test process.
        ZrpClient::setRestartHandler([] {});
        QVERIFY(ZrpClient::instance()->login(QStringLiteral("127.0.0.1"), pd.centralPort(),
                                             QString::fromStdString(pd.adminUser()),
                                             QString::fromStdString(pd.adminPassword())));
        // 0 means that no channel was found yet, so the loops keep the first id they meet and pass
        // over the rest.
        int channelId = 0;
        for (const auto &entry : ZrpClient::instance()->getChannelList())
            for (const ParlexChannel &channel : entry.second)
                if (channelId == 0)
                    channelId = channel.get_id();
        QVERIFY(channelId > 0);

        // This is the real panel, so its loads and writes go through the logged-in client to the
        // platform.
        FormPictureAdjust panel;
        panel.initForm();
        panel.show();
        panel.setSelectedWindow(channelId, 3, false);
        QSlider *hue = sliderOf(panel, "hueSlider");
        QVERIFY(hue->isEnabled());
        // The seeded hue is the middle of its range, rounded up: a maximum of 100 gives 50, one of
        // 255 gives 128. The 77 written next can then be told from the start value, which makes
        // the readback meaningful.
        QCOMPARE(hue->value(), (hue->maximum() + 1) / 2);
        dragTo(hue, 77);

        // A second panel has no values of its own, so the 77 it shows must have been stored by the
        // platform and read from there.
        FormPictureAdjust second;
        second.initForm();
        second.show();
        second.setSelectedWindow(channelId, 3, false);
        QCOMPARE(sliderOf(second, "hueSlider")->value(), 77);
        // The write carried the other values along with the hue, so brightness must read back
        // unchanged.
        QCOMPARE(sliderOf(second, "brightSlider")->value(),
                 sliderOf(panel, "brightSlider")->value());

        // Another user's unknown channel uid is refused with an error, not stored.
        ParlexSetSensorParamRequestMessage request;
        request.setChannelUID("no_such_channel");
        request.setCmd("set_sensor_param");
        QVERIFY(!ZRPClientDeviceParamManager::instance()->setSensorParam(request));
    }
};

QTEST_MAIN(TestPictureAdjust)
#include "tst_picture_adjust.moc"
