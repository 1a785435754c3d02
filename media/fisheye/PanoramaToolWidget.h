#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QPointer>

class QButtonGroup;
class QLabel;
class QPushButton;
class VideoSubWin;

// The floating bar of a four-eye (panorama) window: spread, sphere, mirror, fisheye and
// little-planet projections and an automatic cruise, sent by signal to the window.
class PanoramaToolWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit PanoramaToolWidget(QWidget *parent = nullptr);
    ~PanoramaToolWidget() override;

    void setFourEyeMode(int mode);
    void setAutoCruiseChecked(bool checked);
    void setVideoSubWin(VideoSubWin *win);
    bool isCruising() const { return m_bCruise; }

signals:
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);

public slots:
    void slot_changeFourEyeMode();
    void slot_openAutoCurise();
    void slot_closeTips(int p_nWindID);
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct ModeButton
    {
        QPushButton *button;
        const char *tip;
        int value;
        bool onRelease;
    };

    QPushButton *barButton(const char *name);

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pCruise = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QVector<ModeButton> m_vecModes;
    QPointer<VideoSubWin> m_pVideoSubWin;
    bool m_bCruise = false;
    bool m_bDragging = false;
    int m_nDragX = 0;
    int m_nDragY = 0;
};
