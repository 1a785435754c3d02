#pragma once

#include "media/fisheye/FloatingVideoTool.h"

#include <QVector>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

// The floating fisheye panel over one video window: how the camera is mounted and how the
// picture is corrected. It only turns button presses into numbers; the grid connects its
// signals to the window, which hands them to the player.
class FisheyeToolWidget : public FloatingVideoTool
{
    Q_OBJECT
public:
    /// A mount or display mode not chosen yet.
    static constexpr int kNotChosen = 999;

    explicit FisheyeToolWidget(QWidget *parent = nullptr);
    ~FisheyeToolWidget() override;

    void setMountMode(int mount);
    void setDisplayMode(int mode);
    int mountMode() const { return m_nMountMode; }
    int displayMode() const { return m_nDisplayMode; }

signals:
    void sendFishEyeMountMode(int mount);
    void sendFishEyeDisplayMode(int mount, int mode);

public slots:
    void slot_changeFisheyeMount();
    void slot_changeFisheyeMode();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    struct ModeButton
    {
        QPushButton *button;
        const char *tip;
        int value;
        bool wallMount;
    };

    QPushButton *modeButton(const char *name);

    QVBoxLayout *m_pLayout = nullptr;
    QButtonGroup *m_pMountGroup = nullptr;
    QButtonGroup *m_pDisplayGroup = nullptr;
    QVector<ModeButton> m_vecMounts;
    QVector<ModeButton> m_vecDisplays;
    int m_nMountMode = kNotChosen;
    int m_nDisplayMode = kNotChosen;
};
