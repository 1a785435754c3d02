#pragma once

#include "platform/parlex/generated/ParlexDevices.h"
#include "platform/parlex/generated/ParlexPtz.h"
#include "serverlink/devparam/KtPTZCtrlManager.h"
#include "serverlink/devparam/KtPTZRequestSender.h"
#include "widgets/dialog/KtDialog.h"

#include <array>

class FormPTZBallWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// A small frameless PTZ dialog for one channel (pad, speed, zoom and focus), opened by the
// configuration pages of a camera. It asks for the channel's abilities on setChannel and
// enables its controls only for a steerable channel the operator may steer (privilege 3).
class PTZPopupWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit PTZPopupWidget(QWidget *parent = nullptr);
    ~PTZPopupWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

    // Tests give the popup their own way to the platform; null restores the default.
    void setRequestSender(KtPTZRequestSender *sender);
    void setChannel(const ParlexChannel *channel);
    void getPTZAbilityData(const ParlexPTZAbilityResponseMessage *message);
    void updateControlsEnabled();
    bool controlsEnabled() const { return m_bControlsEnabled; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_pushButtonClose_clicked();
    void slot_controlDirection(const int &code);
    void slot_changeSlider(int value);
    void slot_changeLineEdit();
    void slot_amplifier();
    void slot_shrink();
    void slot_ringPlus();
    void slot_ringReduce();
    void slot_perifocus();
    void slot_afocal();
    void slot_focus();
    void slot_north();
    void slot_allEndCommand();

private:
    void setControlsEnabled(bool enabled);
    void sendControl(int action, int stopCode);
    bool fillHolder();

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    FormPTZBallWidget *m_pPad = nullptr;
    QSlider *m_pSlider = nullptr;
    QLineEdit *m_pLineEdit = nullptr;
    QPushButton *m_pButtonAmplifier = nullptr;
    QPushButton *m_pButtonShrink = nullptr;
    QPushButton *m_pButtonPerifocus = nullptr;
    QPushButton *m_pButtonAfocal = nullptr;
    QPushButton *m_pButtonNorth = nullptr;
    QPushButton *m_pButtonFocus = nullptr;

    QPoint m_objDragOffset;
    int m_nPendingStopCode = -1;
    KtPTZCtrlManager m_objPTZManager;
    std::array<int, 8> m_arrAbility {};
    bool m_bDragging = false;
    QWidget *m_pHost = nullptr;
    int m_nChannelId = 0;
    bool m_bAbilityFailed = false;
    bool m_bControlsEnabled = false;
    long m_nAbilityHandle = -1;
    KtPTZRequestSender *m_pSender = nullptr;
};
