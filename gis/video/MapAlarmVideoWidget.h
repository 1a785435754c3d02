#pragma once

#include "media/alarm/AlarmVideoWindowBase.h"

#include <functional>
#include <QDateTime>

class MapAlarmVideoTimeWidget;
class QComboBox;

// The floating video window of the map pages: one channel in one alarm video window, live or
// as the recording of the ten minutes up to a moment, with its own control bar (mode, talk,
// play, pause, speeds, progress, download of the ten minutes with a chosen stream, full screen,
// close). It drives the embedded player grid only through its signals and follows the grid's
// state signals; a download leaves as the download signal.
//
// Seconds are wall-clock seconds without a time-zone shift (TimeConvertHelper).
class MapAlarmVideoWidget : public AlarmVideoWindowBase
{
    Q_OBJECT
public:
    static constexpr unsigned kWindowSeconds = 600;

    explicit MapAlarmVideoWidget(QWidget *parent = nullptr);
    ~MapAlarmVideoWidget() override;

    bool openVideo(int mode, const QString &channelUid, const QString &time, const QString &title,
                   bool wait);
    void setTitleStyle(const QString &styleSheet);
    void setIconStyle(const QString &styleSheet) { setTitleStyle(styleSheet); }

    // ---- state, for the pages and tests ----
    int playMode() const { return m_nPlayType; }
    unsigned currentPosition() const { return m_uCurrent; }
    unsigned windowStart() const { return m_uStart; }
    unsigned windowEnd() const { return m_uEnd; }
    unsigned seekStamp() const { return m_uSeekStamp; }
    bool isFinished() const { return m_bFinished; }
    int downloadStream() const { return m_nStreamType; }
    QComboBox *modeBox() const { return m_pComboBox; }
    MapAlarmVideoTimeWidget *timePicker() const { return m_pTimePicker; }
    QWidget *controlBar() const { return m_pWidgetCtrl; }
    QPushButton *buttonNamed(const QString &objectName) const;
    QString labelText(const QString &objectName) const;
    /// Tests: the wall clock (local time) the window reads.
    void setClock(std::function<QDateTime()> clock) { m_fnNow = std::move(clock); }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void slot_sendMousePos(int p_nY) override;
    void slot_playbackTime(ulong p_nTime, ulong p_nSystem) override;
    void slot_getTime(float p_dTime) override;
    void slot_hideWnd() override;
    void slot_showWnd() override;
    void slot_readFileFinish() override;
    void slot_happenError(int code) override;
    void slot_close() override;
    void slot_download() override;
    void slotTypeChanged(int index);
    void on_pushButtonDate_clicked();
    void slotTimeSelected(QDateTime start, QDateTime end);

protected:
    bool event(QEvent *event) override;
    void fullScreenChanged(bool full) override;

private:
    void buildForm();
    void connectPlayer();
    void layoutControls(int mode);
    void resetPlayControls();
    static QString formatElapsed(unsigned seconds);
    unsigned nowSeconds() const;

    QWidget *m_pWidgetCtrl = nullptr;
    QComboBox *m_pComboBox = nullptr;
    QPushButton *m_pButtonDate = nullptr;
    MapAlarmVideoTimeWidget *m_pTimePicker = nullptr;

    bool m_bFirstReport = true;
    bool m_bFinished = false;
    unsigned m_uSeekStamp = 0;
    // Wall-clock second at which the shown recording was asked for; 0 in live mode.
    unsigned m_uOpenStamp = 0;
    unsigned m_uCurrent = 0;
    unsigned m_uStart = 0;
    unsigned m_uEnd = 0;
    std::function<QDateTime()> m_fnNow;
};
