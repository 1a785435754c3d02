#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/playback/RecordInfoBySegment.h"

#include <QVector>

#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

// The transport strip under the playback grid. It never talks to a player: clicks become
// signals, it keeps the speed ladder, keeps the layout buttons in step with the grid, offers
// the stream and time-span menus and starts clip downloads. Its direction, play state and
// speed index are process-wide values that playback windows and the window factory read.
class widgetCtrlPlay : public BaseWidget
{
    Q_OBJECT
public:
    /// Creates the batch download dialog with the bar as parent, connects the dialog's
    /// `download` to the bar's `download` and returns it; the bar then calls its `showDialog`
    /// (or shows it). Until a creator is registered the batch download button stays hidden.
    using BatchBackupCreator = std::function<QWidget *(widgetCtrlPlay *bar)>;
    static void setBatchBackupCreator(BatchBackupCreator creator);
    static bool hasBatchBackupCreator();

    explicit widgetCtrlPlay(QWidget *parent = nullptr);
    ~widgetCtrlPlay() override;

    void initForm() override;
    void retranslateTexts() override;

    void setFullScreenState(bool fullScreen);
    void setLayoutButtonsVisible(bool visible);

    static bool isForwardPlay();
    static int getPlayState();
    static int getSpeedIndex();
    /// Back to 1x forward, stopped (tests and a fresh playback page).
    static void resetSharedState();

    int currentLayoutMode() const { return m_nCurLayoutMode; }
    int initializedWindowCount() const { return m_nInitWndCount; }
    int streamType() const { return m_nStreamType; }

    struct Ui
    {
        QHBoxLayout *horizontalLayout_4 = nullptr;
        QPushButton *pushButtonBackPlay = nullptr;
        QPushButton *pushButtonPlay = nullptr;
        QPushButton *pushButtonPause = nullptr;
        QPushButton *pushButtonStop = nullptr;
        QPushButton *pushButtonNextFrame = nullptr;
        QPushButton *pushButtonBackward30S = nullptr;
        QPushButton *pushButtonForward30S = nullptr;
        QPushButton *pushButtonSpeedDown = nullptr;
        QLabel *labelSpeed = nullptr;
        QPushButton *pushButtonSpeedUp = nullptr;
        QPushButton *pushButtonOneLayout = nullptr;
        QPushButton *pushButtonFourLayout = nullptr;
        QPushButton *pushButtonNineLayout = nullptr;
        QPushButton *pushButtonSixteenLayout = nullptr;
        QPushButton *pushButtonFullScreen = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QPushButton *pushButtonCut = nullptr;
        QPushButton *pushButtonSelStreamType = nullptr;
        QFrame *frameCut = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *labelCut = nullptr;
        QPushButton *pushButtonCutCancel = nullptr;
        QPushButton *pushButtonCutApply = nullptr;
        QPushButton *pushButtonBatchBackup = nullptr;
        QLabel *labelTime = nullptr;
        QPushButton *pushButtonTime = nullptr;
    };
    const Ui &ui() const { return *m_pUi; }

public slots:
    void slot_refreshCtrlState(int state);
    void slot_resetState();
    void slot_restoreSpeed();
    void slot_setLayoutButtonEnabled(int readyCount, bool enabled);
    void slot_setLayoutButtonEnabled(int readyCount);

signals:
    void selectedLayoutMode(int mode);
    void fullScreen();
    void spantime(ulong seconds);
    void continuePlay(bool alarm);
    void pause(bool alarm);
    void stop();
    void frameForward(bool forward);
    void speedPlay(int index, bool alarm);
    void restorePlay();
    void cutRecord();
    void startDownload(int streamType);
    void clearhotvideo();
    void locateTime(long seconds);
    void download(QVector<RecordInfoBySegment> records);

private slots:
    void slot_backPlay();
    void slot_play();
    void slot_pause();
    void slot_stop();
    void slot_speedDown();
    void slot_nextFrame();
    void slot_forward30s();
    void slot_backward30s();
    void slot_speedUp();
    void slot_oneLayout();
    void slot_fourLayout();
    void slot_nineLayout();
    void slot_sixteenLayout();
    void slot_fullScreen();
    void slot_cut();
    void slot_cutApply();
    void slot_cutCancel();
    void slot_fifteenMinute();
    void slot_thirtyMinute();
    void slot_oneHour();
    void slot_fourHour();
    void slot_eightHour();
    void slot_twelveHour();
    void slot_oneDay();
    void slot_showTimeWidget();
    void slot_showStreamTypeWidget();
    void slot_toMainstream();
    void slot_toSecondarystream();
    void slot_batchBackup();

public:
    /// The menus, built on first use (exposed so that tests can drive them without a popup).
    QMenu *timeMenu();
    QMenu *streamTypeMenu();

private:
    void buildForm();
    void resetSpeed();
    void disableTransport(bool enabled);
    void selectLayout(int mode);
    void setLayoutButtonsEnabled(bool enabled);
    void applySpan(const char *labelKey, ulong seconds);
    void endCutMode();
    void popupAbove(QMenu *menu, QPushButton *button);

    std::unique_ptr<Ui> m_pUi;
    QVector<QRadioButton *> m_timeButtons;
    QVector<QRadioButton *> m_streamButtons;
    int m_nCurLayoutMode = 0;
    int m_nInitWndCount = 1;
    int m_nStreamType = 1;
    QWidget *m_pBatchBackup = nullptr; ///< child of the bar, created on first use
    QString m_strTimeLabelKey;
};
