#pragma once

#include "media/fisheye/FloatingVideoTool.h"

#include <QVector>

class QButtonGroup;
class QPushButton;

// The floating bar of a four-eye (panorama) window: spread, sphere, mirror, fisheye and
// little-planet projections and an automatic cruise, sent by signal to the window.
class PanoramaToolWidget : public FloatingVideoTool
{
    Q_OBJECT
public:
    explicit PanoramaToolWidget(QWidget *parent = nullptr);
    ~PanoramaToolWidget() override;

    void setFourEyeMode(int mode);
    void setAutoCruiseChecked(bool checked);
    bool isCruising() const { return m_bCruise; }

signals:
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);

public slots:
    void slot_changeFourEyeMode();
    void slot_openAutoCurise();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    struct ModeButton
    {
        QPushButton *button;
        const char *tip;
        int value;
        bool onRelease;
    };

    QPushButton *barButton(const char *name);

    QPushButton *m_pCruise = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QVector<ModeButton> m_vecModes;
    bool m_bCruise = false;
};
