#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/devconfig/image/SensorSchemeWidget.h"

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexDevparams.h"
#include "platform/parlex/generated/ParlexMisc.h"

#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QSlider;
class QSpacerItem;
class QTimer;

namespace Ui {
class SensorParamSetWin;
}

// The image (sensor) page of the camera configuration dialog: the sensor parameters of one
// channel in ten groups (time segment, image, scene, pseudo colour, FFC, exposure, white
// balance, day/night, noise reduction, image enhance) with a navigation list and the sensor
// mode and scheme bar. Every change goes to the camera at once, one group per
// "set_sensor_param" request; sliders are gathered per group by 300 ms timers. The page keeps
// the parameters as received (to cancel to) and as edited; filling it never writes to the
// camera, and a set the camera refuses is reported and its group shows the camera's values
// again.
//
// The form is SensorParamSetWin.ui; the model and fills, the set requests and the live
// changes are in SensorParamSetWinFill.cpp, SensorParamSetWinSend.cpp and
// SensorParamSetWinSlots.cpp.
class SensorParamSetWin : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int TimerMs = 300;
    // How much the mask outside debug mode darkens the parameters (they stay readable).
    static constexpr float MaskOpacity = 0.45f;
    // Navigation rows of the groups that may be absent on a camera.
    static constexpr int PseudoColorRow = 3;
    static constexpr int FFCRow = 4;
    static constexpr int RecordRole = Qt::UserRole + 1;
    // Parameter kinds of the set request.
    enum Kind {
        KindTimeSegment = 1,
        KindImage = 2,
        KindScene = 3,
        KindDayNight = 4,
        KindEnhance = 5,
        KindExposure = 6,
        KindNoiseReduction = 7,
        KindWhiteBalance = 8,
        KindPseudoColor = 10,
        KindFFC = 11
    };

    explicit SensorParamSetWin(QWidget *parent = nullptr);
    ~SensorParamSetWin() override;

    // ---- model (fill and change detection) ----
    // The channel and device the page writes to, kept as ids and looked up in the client's
    // cache for each request.
    void setChannel(ParlexChannel *channel);
    void setDevice(ParlexDevice *device);
    // Writes to no camera until a channel and device are set again.
    void forgetTarget();
    int channelId() const { return m_nChannelId; }
    int deviceId() const { return m_nDeviceId; }
    void applySensorParam(const ParlexGetSensorParamResponseMessage &reply);
    void clearSensorParam();
    bool isSensorParamChanged() const;
    int getSensorMode() const;
    void setSensorModeDisabled(bool disabled);
    static QString hourText(int hour);

    // ---- set requests ----
    void commitSensorParam();
    void cancelSensorParam();
    void switchSensorMode(int mode);
    void sendImageParam();
    void sendSceneParam();
    void sendDayNightParam();
    void sendEnhanceImageParam();
    void sendExposureParam();
    void sendNoiseReductionParam();
    void sendWhiteBalanceParam();
    void sendNodeColorModeParam();
    void sendFFCControlParam();
    void sendTimeSegmentParam(int scheme, const ParlexTimeSegmentParam &segment);
    // The next number of the process-wide FFC correction sequences: 1 .. 8, then 1 again.
    static int nextShutterCorrection();
    static int nextBackgroundCorrection();
    static void resetCorrectionCounters();

    // ---- state the tests read ----
    const ParlexGetSensorParamResponseMessage &receivedParam() const
    {
        return m_objOrigSensorParam;
    }
    const ParlexGetSensorParamResponseMessage &currentParam() const { return m_objCurSensorParam; }
    int currentSchemeIndex() const { return m_nCurSchemeIndex; }
    Ui::SensorParamSetWin *form() const { return m_pUi.get(); }
    QWidget *maskWidget() const { return m_pMaskWidget; }
    QLabel *maskNote() const { return m_pMaskNote; }
    SensorSchemeWidget *schemeWidget() const { return m_pSchemeWidget; }
    QTimer *imageTimer() const { return m_pImageTimer; }
    QTimer *dayNightTimer() const { return m_pDayNightTimer; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signal_SchemeSwitch(int scheme);
    void signal_SensorModeSwitch();

public slots:
    // navigation, mode and schemes
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int value);
    void slot_SensorModeChanged(int index);
    void slot_SchemeSwitchChanged(int index);
    void slot_createSchemeSwitchWin(bool checked = false);
    void slot_TimeSegmentChanged(int scheme, ParlexTimeSegmentParam segment);

    // live changes: slider and edit pairs
    void slot_BrightnessChanged(int value);
    void slot_SharpnessChanged(int value);
    void slot_SaturationChanged(int value);
    void slot_ContrastChanged(int value);
    void slot_MaxGainChanged(int value);
    void slot_IrisSpeedChanged(int value);
    void slot_RedGainChanged(int value);
    void slot_BlueGainChanged(int value);
    void slot_TransiDNChanged(int value);
    void slot_TransiNDChanged(int value);
    void slot_DelayChanged(int value);
    void slot_StrengthChanged(int value);
    void slot_2dMaxStrengthChanged(int value);
    void slot_2dManStrengthChanged(int value);
    void slot_3dMaxStrengthChanged(int value);
    void slot_3dManStrengthChanged(int value);
    void slot_WdrValueChanged(int value);
    void slot_HlcValueChanged(int value);
    void slot_BlcValueChanged(int value);
    void slot_DefogValueChanged(int value);
    void slot_BrightnessEditChanged();
    void slot_SharpnessEditChanged();
    void slot_SaturationEditChanged();
    void slot_ContrastEditChanged();
    void slot_GainEditChanged();
    void slot_IrisSpeedEditChanged();
    void slot_RedGainEditChanged();
    void slot_BlueGainEditChanged();
    void slot_TransiDNEditChanged();
    void slot_TransiNDEditChanged();
    void slot_DelayEditChanged();
    void slot_StrengthEditChanged();
    void slot_TwoDMaxStrengthEditChanged();
    void slot_TwoDManStrengthEditChanged();
    void slot_ThreeDMaxStrengthEditChanged();
    void slot_ThreeDManStrengthEditChanged();
    void slot_WDREditChanged();
    void slot_HLCEditChanged();
    void slot_BLCEditChanged();
    void slot_DeFogEditChanged();

    // live changes: timers
    void slot_ImageTimerOut();
    void slot_ExposureTimerOut();
    void slot_WhiteBalanceTimerOut();
    void slot_DayNightTimerOut();
    void slot_NoiseReductionTimerOut();
    void slot_ImageEnhanceTimerOut();

    // live changes: choices, switches and buttons
    void slot_ExposureParamChanged(int index);
    void slot_IrisChanged(int index);
    void slot_WhiteBalanceParamChanged(int index);
    void slot_DayNightModeChanged(int index);
    void slot_DayNightParamChanged(int index);
    void slot_InfraRedEnabled(bool on);
    void slot_InfraRedModeChanged(int index);
    void slot_2dCheckStateChanged(bool on);
    void slot_3dCheckStateChanged(bool on);
    void slot_2dModeChanged(int index);
    void slot_3dModeChanged(int index);
    void slot_NoiseReductionParamChanged(int index);
    void slot_WdrCheckStateChanged(bool on);
    void slot_HlcCheckStateChanged(bool on);
    void slot_BlcCheckStateChanged(bool on);
    void slot_DefogCheckStateChanged(bool on);
    void slot_AntiShakeCheckStateChanged(bool on);
    void slot_SceneParamChanged(int index);
    void slot_AisleModeClicked(bool on);
    void slot_PseudoColorChanged(int index);
    void slot_TempShowSwitchChanged(bool on);
    void slot_ControllModeChanged(int index);
    void slot_FFCOprateButton(bool checked = false);
    void slot_FFCIntervalTimeChanged(int value);
    void slot_FFCIntervalTimeChanged();
    void slot_FFCIntervalTempChanged(int value);
    void slot_FFCIntervalTempChanged();
    void slot_TimeChanged(int index);
    void slot_TimeSwitchChanged(bool on);

protected:
    // The one place a set request leaves the page; tests replace it to see the requests.
    virtual bool sendSetRequest(ParlexSetSensorParamRequestMessage &request);
    // The message the operator sees when the camera refused a change.
    virtual void reportRefusedSet(const QString &text);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // model and fills
    void fillAll(const ParlexGetSensorParamResponseMessage &param);
    void fillSensorMode(int mode);
    void fillTimeSegmentParam(const ParlexTimeSegmentParam &segment, int scheme);
    void fillImageParam(const ParlexImageParam &image);
    void fillSceneParam(const ParlexSceneParam &scene);
    void fillDayNightParam(const ParlexDayNightParam &dayNight);
    void fillEnhanceImageParam(const ParlexEnhanceImageParam &enhance);
    void fillExposureParam(const ParlexExposureParam &exposure);
    void fillNoiseReductionParam(const ParlexNoiseReductionParam &noise);
    void fillWhiteBalanceParam(const ParlexWhiteBalanceParam &whiteBalance);
    void fillNodeColorModeParam(const ParlexNodeColorModeParam &colour);
    void fillFFCControlParam(const ParlexFFCControlParam &ffc);
    void connectValueEdits();
    void disconnectGroupControls();
    void ensureTimer(QTimer *&timer, void (SensorParamSetWin::*slot)());
    void initTitleStyles();
    void initScrollArea();
    void initNavigationList();
    void clearListSelection();
    void showMask(bool show);
    void updateMaskForMode();

    // set requests
    bool fillSetRequest(ParlexSetSensorParamRequestMessage &request) const;
    bool sendGroup(ParlexSetSensorParamRequestMessage &request, const char *group);
    void sendHeaderOnly();
    ParlexImageParam imageFromControls() const;
    ParlexSceneParam sceneFromControls() const;
    ParlexDayNightParam dayNightFromControls() const;
    ParlexEnhanceImageParam enhanceFromControls() const;
    ParlexExposureParam exposureFromControls() const;
    ParlexNoiseReductionParam noiseFromControls() const;
    ParlexWhiteBalanceParam whiteBalanceFromControls() const;
    ParlexTimeSegmentParam timeSegmentFromControls() const;

    // live changes
    void sliderMoved(QLineEdit *edit, int value, QTimer *timer);
    void editFinished(QLineEdit *edit, QSlider *slider, void (SensorParamSetWin::*send)());
    void setRowVisible(std::initializer_list<QWidget *> row, QSpacerItem *spacer, bool visible);
    static void setRowEnabled(std::initializer_list<QWidget *> row, bool enabled);
    void applyDayNightRows(int mode);
    void applyNoiseRows(bool threeD, int modeIndex, bool enabled);

    std::unique_ptr<Ui::SensorParamSetWin> m_pUi;
    bool m_bInit = false;
    QPointer<SensorSchemeWidget> m_pSchemeWidget;
    int m_nChannelId = 0;
    int m_nDeviceId = 0;
    BaseWidget *m_pMaskWidget = nullptr;
    QLabel *m_pMaskNote = nullptr;
    ParlexGetSensorParamResponseMessage m_objOrigSensorParam;
    ParlexGetSensorParamResponseMessage m_objCurSensorParam;
    ParlexTimeSegmentParam m_objSchemeTimeSegment1;
    ParlexTimeSegmentParam m_objSchemeTimeSegment2;
    ParlexTimeSegmentParam m_objSchemeTimeSegment3;
    ParlexTimeSegmentParam m_objSchemeTimeSegment4;
    QTimer *m_pImageTimer = nullptr;
    QTimer *m_pExposureTimer = nullptr;
    QTimer *m_pWhiteBalanceTimer = nullptr;
    QTimer *m_pDayNightTimer = nullptr;
    QTimer *m_pNoiseReductionTimer = nullptr;
    QTimer *m_pImageEnhanceTimer = nullptr;
    int m_nCurSchemeIndex = 0;
    bool m_bSensorModeDisabled = false;
    bool m_bValueEditsConnected = false;
};
