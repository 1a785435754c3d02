#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;

// Busy indicator: a nine-frame animation in the middle of its parent, either as an
// overlay child (non-modal) or as a frameless tool window blocking the parent window.
class KtLoaddingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit KtLoaddingWidget(QWidget *parent = nullptr, bool modal = false);
    ~KtLoaddingWidget() override;

    void startLoadding(int autoStopMs = 0);
    void stopLoadding();
    void moveToParentCenter();

    bool isRunning() const { return m_objTimer.isActive(); }
    int elapsedMs() const { return m_nElapsedMs; }
    // Frame shown by the last tick (0..8); -1 before the first tick.
    int currentFrame() const { return m_nLastFrame; }

signals:
    void loaddingFinisehd();

public slots:
    void update();

private:
    // Hides the spinner; a modal one gives the keyboard back to the window it blocked, which a
    // window manager would do but a bare X display does not.
    void finish();
    QLabel *m_pLabel = nullptr;
    QTimer m_objTimer;
    QPixmap m_objPixmap;
    bool m_bModal;
    int m_nAutoStopMs = 0;
    int m_nElapsedMs = 0;
    int m_nLastFrame = -1;

    static int s_nFrameCounter;
};
