#pragma once

#include "app/ui/BaseWidget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

// The title strip of a video window: the channel name and a row of tool buttons. A frameless
// top-level tool window laid over the window's native play area; the video window moves it in
// screen coordinates. It only shows states and reports clicks; the window decides what a click
// does and sets the states back.
class videoTitleWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit videoTitleWidget(QWidget *parent = nullptr);
    ~videoTitleWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    void setRecordState(const bool &on);
    void setAudioState(const bool &on);
    void setIntercomState(const bool &on);
    void set3DState(const bool &on);
    void setFourEyeState(const bool &on);
    void setFishEyeState(const bool &on);
    void set3DEnabled(bool enabled);
    void setFourEyeAvailable(bool available);
    void setFishEyeAvailable(bool available);
    void setTitleText(const QString &text);
    QString titleText() const;
    void hideToolButtons();

    bool isRecording() const { return m_bRecording; }
    bool isAudioOn() const { return m_bAudioOn; }
    bool isIntercomOn() const { return m_bIntercomOn; }
    bool is3DOn() const { return m_b3DOn; }
    bool isFourEyeOn() const { return m_bFourEyeOn; }
    bool isFishEyeOn() const { return m_bFishEyeOn; }

    QPushButton *snapButton() const { return m_pButtonSnap; }
    QPushButton *recordButton() const { return m_pButtonRecord; }
    QPushButton *audioButton() const { return m_pButtonAudio; }
    QPushButton *intercomButton() const { return m_pButtonIntercom; }
    QPushButton *button3D() const { return m_pButton3D; }
    QPushButton *fourEyeButton() const { return m_pButtonFourEye; }
    QPushButton *fishEyeButton() const { return m_pButtonFishEye; }
    QPushButton *closeButton() const { return m_pButtonClose; }

signals:
    void startSnap();
    void startRecord();
    void openAudio();
    void startIntercom();
    void start3D();
    void startFourEye();
    void startFishEye();
    void closeVideo();

public slots:
    void slot_startSnap();
    void slot_startRecord();
    void slot_openAudio();
    void slot_startIntercom();
    void slot_start3D();
    void slot_openFourEye();
    void slot_openFishEye();
    void slot_closeVideo();

protected:
    void changeEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *addButton(const char *objectName);
    static void setOpenState(QPushButton *button, bool on);

    QHBoxLayout *m_pLayout = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonSnap = nullptr;
    QPushButton *m_pButtonRecord = nullptr;
    QPushButton *m_pButtonAudio = nullptr;
    QPushButton *m_pButtonIntercom = nullptr;
    QPushButton *m_pButton3D = nullptr;
    QPushButton *m_pButtonFourEye = nullptr;
    QPushButton *m_pButtonFishEye = nullptr;
    QPushButton *m_pButtonClose = nullptr;

    bool m_bRecording = false;
    bool m_bAudioOn = false;
    bool m_bIntercomOn = false;
    bool m_b3DOn = false;
    bool m_b3DEnabled = false;
    bool m_bFourEyeOn = false;
    bool m_bFourEyeAvailable = false;
    bool m_bFishEyeOn = false;
    bool m_bFishEyeAvailable = false;
};
