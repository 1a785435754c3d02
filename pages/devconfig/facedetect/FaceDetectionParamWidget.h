#pragma once

#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include "app/ui/BaseWidget.h"
#include "media/configpreview/ConfigVideoWin.h"

#include "platform/parlex/generated/ParlexDevparams.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The face-snapshot settings of a face-capture camera channel: targets, tracking, confidence,
// face size window, snapshot quality, mode and upload, head angles, the arming schedule and
// the detection regions, which the operator draws as rectangles on the preview's overlay.
// The dialog fills it from the device's reply and reads it into a fresh parameter to save.
class FaceDetectionParamWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceDetectionParamWidget(QWidget *parent = nullptr);

    void setVideoWin(ConfigVideoWin *preview) { m_pVideoWin = preview; }
    void setFaceDetectParam(const ParlexGetFaceDetectParamsResponseMessage &reply);
    void getFaceDetectParam(ST_FaceDetectParam &out) const;
    void updateStoredParam(const ST_FaceDetectParam &param) { m_objKept = param; }
    void clearParam();
    void setOptionalRowsVisible(bool shown);
    bool isInputValid();
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;

    const ST_FaceDetectParam &keptParam() const { return m_objKept; }
    const ScheduleTimeParam &scheduleTime() const { return m_objSchedule; }
    ScheduleTimeWidget *scheduleDialog() const { return m_pScheduleDialog; }
    QCheckBox *faceDetectionBox() const { return m_pFaceDetectionBox; }
    QComboBox *confidenceBox() const { return m_pConfidenceCoefficientBox; }
    QComboBox *qualityBox() const { return m_pImageMattingQualityBox; }
    QComboBox *snapshotModeBox() const { return m_pSnapshotModeBox; }
    QLineEdit *minPixelEdit() const { return m_pFaceRecognitionMinPixelEdit; }
    QLineEdit *maxPixelEdit() const { return m_pFaceRecognitionMaxPixelEdit; }
    QLineEdit *intervalEdit() const { return m_pUploadImageMattingIntervalEdit; }
    QLineEdit *yawEdit() const { return m_pYawDegreeEdit; }
    QLineEdit *tiltEdit() const { return m_pTiltDegreeEdit; }
    QPushButton *clearAreaButton() const { return m_pClearAreaButton; }
    QPushButton *scheduleButton() const { return m_pBFTimeButton; }

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void scheduleTimeSlot(bool checked = false);
    void slot_SaveTime(ScheduleTimeParam schedule);
    void slot_ClearArea(bool checked = false);
    void slot_SnapshotMode(int index);

private:
    void buildForm();
    static void selectData(QComboBox *box, int value);

    QGridLayout *m_pGrid = nullptr;
    QCheckBox *m_pFaceDetectionBox = nullptr;
    QCheckBox *m_pUpbodyBox = nullptr;
    QCheckBox *m_pFullbodyBox = nullptr;
    QCheckBox *m_pTraceInfoBox = nullptr;
    QLabel *m_pConfidenceCoefficientText = nullptr;
    QComboBox *m_pConfidenceCoefficientBox = nullptr;
    QLabel *m_pFaceRecognitionMinPixelText = nullptr;
    QLineEdit *m_pFaceRecognitionMinPixelEdit = nullptr;
    QLabel *m_pFaceRecognitionMaxPixelText = nullptr;
    QLineEdit *m_pFaceRecognitionMaxPixelEdit = nullptr;
    QLabel *m_pImageMattingQualityText = nullptr;
    QComboBox *m_pImageMattingQualityBox = nullptr;
    QLabel *m_pSnapshotModeText = nullptr;
    QComboBox *m_pSnapshotModeBox = nullptr;
    QLabel *m_pUploadImageMattingIntervalText = nullptr;
    QLineEdit *m_pUploadImageMattingIntervalEdit = nullptr;
    QLabel *m_pYawDegreeText = nullptr;
    QLineEdit *m_pYawDegreeEdit = nullptr;
    QLabel *m_pTiltDegreeText = nullptr;
    QLineEdit *m_pTiltDegreeEdit = nullptr;
    QCheckBox *m_pFTPUploadImageBox = nullptr;
    QCheckBox *m_pFTPUploadWholeImageBox = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pClearAreaButton = nullptr;
    QPushButton *m_pBFTimeButton = nullptr;

    QPointer<ConfigVideoWin> m_pVideoWin;
    QPointer<ScheduleTimeWidget> m_pScheduleDialog;
    ScheduleTimeParam m_objSchedule;
    ST_FaceDetectParam m_objKept;
    bool m_bMaxRowShown = false;
};
