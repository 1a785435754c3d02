#pragma once

#include "media/layoutbar/liveviewOperatorWinWidget.h"
#include "pages/liveview/picture/KtPictureParamManager.h"

#include "platform/parlex/generated/ParlexDevparams.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpacerItem;
class QVBoxLayout;
class WaitingState;

// The Image tab of the live view's operator panel: brightness, sharpness, saturation and
// contrast of the camera in the selected window. A released slider writes the values to the
// device at once; another usable window reloads values and ranges.
class FormPictureAdjust : public liveviewOperatorWinWidget
{
    Q_OBJECT
public:
    explicit FormPictureAdjust(QWidget *parent = nullptr);
    ~FormPictureAdjust() override;

    void initForm() override;
    void retranslateTexts() override;

    const KtPictureParamManager &holder() const { return m_objHolder; }
    bool isWindowUsable() const { return m_bEnabled; }
    bool isLoadPending() const { return m_bPending; }
    WaitingState *valuesWait() const { return m_pWait; }

public slots:
    /// The selected window of the grid (`touring` marks a window that cannot be adjusted).
    void setSelectedWindow(const int &channelId, const int &playState,
                           const bool &touring) override;
    void start3D(const int &channelId, const int &playState, QVector<int> area) override;
    void setCurrentWindow(const int &channelId, const int &playState, const bool &marked);

    void slot_saveBright();
    void slot_saveContrast();
    void slot_saveHue();
    void slot_saveSaturation();
    void slot_retoreDefault();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // The requests; a test replaces them. False with `error` set on failure.
    virtual bool requestSensorParam(ParlexGetSensorParamRequestMessage &request,
                                    ParlexGetSensorParamResponseMessage &response, QString &error);
    virtual bool requestSetSensorParam(ParlexSetSensorParamRequestMessage &request, QString &error);
    /// Uid and device id of a channel of the client's cache; false when it is not there.
    virtual bool lookupChannel(int channelId, QString &uid, int &deviceId);
    /// The toast (kind as KtMessageBoxFlowDownWidget::MessageType).
    virtual void showToast(const QString &text, int kind);

private:
    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QGridLayout *gridLayout = nullptr;
        QLabel *brightLabel = nullptr;
        QSlider *brightSlider = nullptr;
        QLabel *brightValueLabel = nullptr;
        QLabel *hueLabel = nullptr;
        QSlider *hueSlider = nullptr;
        QLabel *hueValueLabel = nullptr;
        QLabel *saturationLabel = nullptr;
        QSlider *saturationSlider = nullptr;
        QLabel *saturationValueLabel = nullptr;
        QLabel *contrastLabel = nullptr;
        QSlider *contrastSlider = nullptr;
        QLabel *contrastValueLabel = nullptr;
        QGridLayout *gridLayout_2 = nullptr;
        QPushButton *pushButtonDefault = nullptr;
    };

    void buildForm();
    void loadChannel();
    void loadImageParams();
    bool sendImageParams();
    void applyParamRanges(const ParlexImageParam &image);
    void showParamValues();
    void setControlsEnabled(bool enabled);

    Ui m_ui;
    KtPictureParamManager m_objHolder;
    bool m_bEnabled = false;
    bool m_bPending = true;
    WaitingState *m_pWait = nullptr; ///< the camera's values being awaited
};
