#pragma once

#include "app/ui/BaseWidget.h"

#include <functional>

class ParlexChannel;
class ParlexGetFaceBoxAnithmeticParamsRequestMessage;
class ParlexGetFaceBoxAnithmeticParamsResponseMessage;
class ParlexSetFaceBoxAnithmeticParamsRequestMessage;
class ParlexSetFaceBoxAnithmeticParamsResponseMessage;
class QLabel;
class QSlider;
class WaitingState;

// The face-algorithm tab of a face box's configuration: the confidence and the quality
// threshold of its face detection as sliders from 0 to 1 in steps of 0.1, read from the device
// when the tab is opened and written back when the operator applies it. A value label floats
// above each slider's handle.
//
// The tab keeps the ids of the channel and its device and looks them up in the client's cache
// at each use. Apply writes only values that were read from the device on screen: after a
// failed read, or once the device was removed, nothing is sent.
class FaceAlgorithmCfgWidget : public BaseWidget
{
    Q_OBJECT
public:
    using Reader = std::function<bool(ParlexGetFaceBoxAnithmeticParamsRequestMessage &,
                                      ParlexGetFaceBoxAnithmeticParamsResponseMessage &)>;
    using Writer = std::function<bool(ParlexSetFaceBoxAnithmeticParamsRequestMessage &,
                                      ParlexSetFaceBoxAnithmeticParamsResponseMessage &)>;

    explicit FaceAlgorithmCfgWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // Reads the parameters of the channel's device into the sliders and remembers the channel.
    void getFaceBoxParams(ParlexChannel *channel);
    // Writes the slider values to the device of the remembered channel; refused without one,
    // and until its values were read.
    void setFaceBoxParams();

    // The slider position of a device value: the integer part of value x 10, within 0 to 10.
    static int sliderPosition(float value);
    // The device value of a slider position.
    static float deviceValue(int position);
    // Left edge of a value label over a slider (positions within the slider's parent).
    static int labelX(int sliderX, int sliderWidth, int value, int maximum);
    static QString labelText(int value, int maximum);

    void setRequestFunctions(Reader read, Writer write);
    QSlider *confidenceSlider() const { return m_pSliderZhixindu; }
    QSlider *qualitySlider() const { return m_pSliderQuality; }
    QLabel *confidenceLabel() const { return m_pLabelZhixinduValue; }
    QLabel *qualityLabel() const { return m_pLabelQualityValue; }
    // The remembered channel, looked up in the client's cache now (null when none or gone).
    const ParlexChannel *channel() const;
    int channelId() const { return m_nChannelId; }
    // True when the sliders hold the values read from the remembered channel's device.
    bool isLoaded() const { return m_nLoadedDeviceId > 0 && m_nLoadedDeviceId == m_nDeviceId; }
    WaitingState *valuesWait() const { return m_pWait; }

public slots:
    void slotSliderMoved(int value);

private:
    void setupForm();
    void placeLabel(QLabel *label, QSlider *slider, int value);
    void showError(const QString &text);

    QWidget *m_pWidgetSlider = nullptr;
    QLabel *m_pLabelZhixindu = nullptr;
    QSlider *m_pSliderZhixindu = nullptr;
    QLabel *m_pLabelQuality = nullptr;
    QSlider *m_pSliderQuality = nullptr;
    QLabel *m_pLabelQualityValue = nullptr;
    QLabel *m_pLabelZhixinduValue = nullptr;
    int m_nChannelId = 0;
    int m_nDeviceId = 0;
    int m_nLoadedDeviceId = 0; ///< device whose values the sliders hold, 0 none
    Reader m_fnRead;
    Writer m_fnWrite;
    WaitingState *m_pWait = nullptr; ///< the device's values being awaited
};
