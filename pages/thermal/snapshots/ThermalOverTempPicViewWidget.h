#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexThermal.h"

#include <vector>

class FileTransStateEvent;
class QLabel;
class WaitingState;

// The thermal snapshot a camera took for an over-temperature alarm, beside the alarm's
// processing dialog: the channel's snapshot strategy must be on; the earliest snapshot of the
// alarm's span is downloaded and shown, or a red message says why there is none.
class ThermalOverTempPicViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalOverTempPicViewWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override { }
    void doAfterWidgetShow() override { }

    void loadAlarmPictures(ParlexGetThermalSnapRequestMessage request);

    // The earliest snapshot first (times "yyyy-MM-dd hh:mm:ss").
    static bool compareSnapTime(const ST_MSGThermalSnapInfo &a, const ST_MSGThermalSnapInfo &b);
    // The picture a snapshot is shown with: the area picture, else the whole one.
    static std::string pictureOf(const ST_MSGThermalSnapInfo &snap);

    QLabel *pictureLabel() const { return m_pPic; }
    const ST_MSGThermalSnapInfo &shownSnapshot() const { return m_snap; }
    bool hasPicture() const { return m_bPicture; }
    WaitingState *snapshotWait() const { return m_pWait; }

protected:
    bool event(QEvent *event) override;

private:
    void downloadPicture();
    void processTransEvent(FileTransStateEvent *event);
    // The downloaded picture, or the unloaded-face picture when the download failed.
    void showDownloaded(bool fetched);
    void showText(const QString &text);

    ST_MSGThermalSnapInfo m_snap;
    QLabel *m_pPic = nullptr;
    int m_nTaskId = -1;
    bool m_bPicture = false;
    WaitingState *m_pWait = nullptr; ///< the alarm's snapshot being looked for
};
