#include "pages/devconfig/facedetect/FaceDetectionParamWidget.h"

#include "media/configpreview/ConfigVideoWin.h"
#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/DevConfigUi.h"
#include "platform/parlex/generated/ParlexCommonMeta.h"
#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/schedule/ScheduleTimeWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct EditRule
{
    int minLength;
    int maxLength;
    int minValue;
    int maxValue;
};
} // namespace

FaceDetectionParamWidget::FaceDetectionParamWidget(QWidget *parent)
    : BaseWidget(parent)
{
    ScheduleTimeParam::registerMetaType();
    buildForm();
    initForm();
}

void FaceDetectionParamWidget::buildForm()
{
    setObjectName(QStringLiteral("FaceDetectionParamWidget"));
    resize(868, 783);
    setWindowTitle(QCoreApplication::translate("FaceDetectionParamWidget", "Form"));
    auto *vertical = new QVBoxLayout(this);
    vertical->setSpacing(10);
    m_pGrid = new QGridLayout;
    m_pGrid->setVerticalSpacing(18);
    m_pGrid->setContentsMargins(20, 0, 0, 0);
    m_pFaceDetectionBox = devConfigNamed<QCheckBox>(this, "FaceDetectionBox");
    m_pUpbodyBox = devConfigNamed<QCheckBox>(this, "UpbodyBox");
    m_pFullbodyBox = devConfigNamed<QCheckBox>(this, "FullbodyBox");
    m_pTraceInfoBox = devConfigNamed<QCheckBox>(this, "TraceInfoBox");
    m_pConfidenceCoefficientText = devConfigNamed<QLabel>(this, "ConfidenceCoefficientText");
    m_pConfidenceCoefficientBox = devConfigNamed<QComboBox>(this, "ConfidenceCoefficientBox");
    m_pFaceRecognitionMinPixelText = devConfigNamed<QLabel>(this, "FaceRecognitionMinPixelText");
    m_pFaceRecognitionMinPixelEdit = devConfigNamed<QLineEdit>(this, "FaceRecognitionMinPixelEdit");
    m_pFaceRecognitionMaxPixelText = devConfigNamed<QLabel>(this, "FaceRecognitionMaxPixelText");
    m_pFaceRecognitionMaxPixelEdit = devConfigNamed<QLineEdit>(this, "FaceRecognitionMaxPixelEdit");
    m_pImageMattingQualityText = devConfigNamed<QLabel>(this, "ImageMattingQualityText");
    m_pImageMattingQualityBox = devConfigNamed<QComboBox>(this, "ImageMattingQualityBox");
    m_pSnapshotModeText = devConfigNamed<QLabel>(this, "SnapshotModeText");
    m_pSnapshotModeBox = devConfigNamed<QComboBox>(this, "SnapshotModeBox");
    m_pUploadImageMattingIntervalText =
            devConfigNamed<QLabel>(this, "UploadImageMattingIntervalText");
    m_pUploadImageMattingIntervalEdit =
            devConfigNamed<QLineEdit>(this, "UploadImageMattingIntervalEdit");
    m_pYawDegreeText = devConfigNamed<QLabel>(this, "YawDegreeText");
    m_pYawDegreeEdit = devConfigNamed<QLineEdit>(this, "YawDegreeEdit");
    m_pTiltDegreeText = devConfigNamed<QLabel>(this, "TiltDegreeText");
    m_pTiltDegreeEdit = devConfigNamed<QLineEdit>(this, "TiltDegreeEdit");
    m_pFTPUploadImageBox = devConfigNamed<QCheckBox>(this, "FTPUploadImageBox");
    m_pFTPUploadWholeImageBox = devConfigNamed<QCheckBox>(this, "FTPUploadWholeImageBox");
    const std::pair<QWidget *, QWidget *> rows[] = {
            {m_pFaceDetectionBox, nullptr},
            {m_pUpbodyBox, nullptr},
            {m_pFullbodyBox, nullptr},
            {m_pTraceInfoBox, nullptr},
            {m_pConfidenceCoefficientText, m_pConfidenceCoefficientBox},
            {m_pFaceRecognitionMinPixelText, m_pFaceRecognitionMinPixelEdit},
            {m_pFaceRecognitionMaxPixelText, m_pFaceRecognitionMaxPixelEdit},
            {m_pImageMattingQualityText, m_pImageMattingQualityBox},
            {m_pSnapshotModeText, m_pSnapshotModeBox},
            {m_pUploadImageMattingIntervalText, m_pUploadImageMattingIntervalEdit},
            {m_pYawDegreeText, m_pYawDegreeEdit},
            {m_pTiltDegreeText, m_pTiltDegreeEdit},
            {m_pFTPUploadImageBox, nullptr},
            {m_pFTPUploadWholeImageBox, nullptr}};
    for (int row = 0; row < 14; ++row) {
        m_pGrid->addWidget(rows[row].first, row, 0);
        if (rows[row].second)
            m_pGrid->addWidget(rows[row].second, row, 1);
    }
    m_pGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    vertical->addLayout(m_pGrid);
    m_pLine = devConfigDarkSeparator(this, "line");
    vertical->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 0, 0);
    m_pClearAreaButton = devConfigNamed<QPushButton>(this, "ClearAreaButton");
    m_pBFTimeButton = devConfigNamed<QPushButton>(this, "BFTimeButton");
    buttons->addWidget(m_pClearAreaButton);
    buttons->addWidget(m_pBFTimeButton);
    buttons->addStretch();
    vertical->addLayout(buttons);
    vertical->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void FaceDetectionParamWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pClearAreaButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pBFTimeButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    m_pConfidenceCoefficientBox->addItem(devConfigTr("TK_Low"), 30);
    m_pConfidenceCoefficientBox->addItem(devConfigTr("TK_Mid"), 60);
    m_pConfidenceCoefficientBox->addItem(devConfigTr("TK_High"), 90);
    m_pImageMattingQualityBox->addItem(devConfigTr("TK_Low"), 30);
    m_pImageMattingQualityBox->addItem(devConfigTr("TK_Mid"), 60);
    m_pImageMattingQualityBox->addItem(devConfigTr("TK_High"), 80);
    m_pSnapshotModeBox->addItem(devConfigTr("TK_Timing"), 0);
    m_pSnapshotModeBox->addItem(devConfigTr("TK_Optimal"), 1);
    retranslateTexts();
    connect(m_pBFTimeButton, &QPushButton::clicked, this,
            &FaceDetectionParamWidget::scheduleTimeSlot);
    connect(m_pClearAreaButton, &QPushButton::clicked, this,
            &FaceDetectionParamWidget::slot_ClearArea);
    connect(m_pSnapshotModeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FaceDetectionParamWidget::slot_SnapshotMode);
}

void FaceDetectionParamWidget::retranslateTexts()
{
    m_pFaceDetectionBox->setText(devConfigTr("TK_FaceDetection"));
    m_pUpbodyBox->setText(devConfigTr("TK_Upbody"));
    m_pFullbodyBox->setText(devConfigTr("TK_Fullbody"));
    m_pTraceInfoBox->setText(devConfigTr("TK_TraceInfo"));
    m_pConfidenceCoefficientText->setText(devConfigTr("TK_ConfidenceCoefficient"));
    m_pFaceRecognitionMinPixelText->setText(devConfigTr("TK_FaceRecognitionMinPixel"));
    m_pFaceRecognitionMaxPixelText->setText(devConfigTr("TK_FaceRecognitionMaxPixel"));
    m_pImageMattingQualityText->setText(devConfigTr("TK_ImageMattingQuality"));
    m_pSnapshotModeText->setText(devConfigTr("TK_SnapshotMode"));
    m_pUploadImageMattingIntervalText->setText(devConfigTr("TK_UploadImageMattingInterval"));
    m_pYawDegreeText->setText(devConfigTr("TK_YawDegree"));
    m_pTiltDegreeText->setText(devConfigTr("TK_TiltDegree"));
    m_pFTPUploadImageBox->setText(devConfigTr("TK_FTPUploadImage"));
    m_pFTPUploadWholeImageBox->setText(devConfigTr("TK_FTPUploadWholeImage"));
    m_pClearAreaButton->setText(devConfigTr("TK_ClearArea"));
    m_pBFTimeButton->setText(devConfigTr("TK_DefenceTime"));
    const char *const low[] = {"TK_Low", "TK_Mid", "TK_High"};
    for (int i = 0; i < 3; ++i) {
        m_pConfidenceCoefficientBox->setItemText(i, devConfigTr(low[i]));
        m_pImageMattingQualityBox->setItemText(i, devConfigTr(low[i]));
    }
    m_pSnapshotModeBox->setItemText(0, devConfigTr("TK_Timing"));
    m_pSnapshotModeBox->setItemText(1, devConfigTr("TK_Optimal"));
}

void FaceDetectionParamWidget::selectData(QComboBox *box, int value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toInt() == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

void FaceDetectionParamWidget::clearParam()
{
    for (QCheckBox *box : {m_pFaceDetectionBox, m_pUpbodyBox, m_pFullbodyBox, m_pTraceInfoBox,
                           m_pFTPUploadImageBox, m_pFTPUploadWholeImageBox})
        box->setChecked(false);
    for (QLineEdit *edit : {m_pFaceRecognitionMinPixelEdit, m_pFaceRecognitionMaxPixelEdit,
                            m_pYawDegreeEdit, m_pTiltDegreeEdit, m_pUploadImageMattingIntervalEdit})
        edit->clear();
}

void FaceDetectionParamWidget::setFaceDetectParam(
        const ParlexGetFaceDetectParamsResponseMessage &reply)
{
    clearParam();
    m_objKept = reply.face_detect_parameter;
    const ST_FaceDetectParam &p = m_objKept;
    m_pFaceDetectionBox->setChecked(p.face_detection);
    m_pUpbodyBox->setChecked(p.upper_body);
    m_pFullbodyBox->setChecked(p.full_body);
    m_pTraceInfoBox->setChecked(p.trace_information);
    m_pFTPUploadImageBox->setChecked(p.ftp_upload_of_the_image);
    m_pFTPUploadWholeImageBox->setChecked(p.ftp_upload_of_the_whole_image);
    m_pYawDegreeEdit->setText(QString::number(p.yaw_degree));
    m_pTiltDegreeEdit->setText(QString::number(p.tilt_degree));
    m_pFaceRecognitionMinPixelEdit->setText(QString::number(p.minimum_face_size));
    m_pFaceRecognitionMaxPixelEdit->setText(QString::number(p.maximum_face_size));
    selectData(m_pSnapshotModeBox, p.snapshot_mode);
    selectData(m_pConfidenceCoefficientBox, p.confidence_coefficient);
    selectData(m_pImageMattingQualityBox, p.image_matting_quality);
    m_pUploadImageMattingIntervalEdit->setText(QString::number(p.upload_image_matting_interval));
    if (p.snapshot_mode == 1) {
        m_pUploadImageMattingIntervalText->setEnabled(false);
        m_pUploadImageMattingIntervalEdit->setEnabled(false);
    }
    if (m_pVideoWin) {
        m_pVideoWin->clearRegion(true);
        std::vector<QPolygonF> polygons;
        for (const ParlexFaceDetectRegion &region : p.regions) {
            QPolygonF polygon;
            for (const ParlexFaceRegionPoint &point : region.points)
                polygon.append(QPointF(double(point.x), double(point.y)));
            polygons.push_back(polygon);
        }
        m_pVideoWin->setPolygons(polygons);
    }
    m_objSchedule.clear();
    for (const DefenceTimeSection &section : p.schedule) {
        bool startOk = false;
        bool endOk = false;
        const int start =
                hourMinuteTextToSeconds(QString::fromStdString(section.get_begin()), &startOk);
        const int end = hourMinuteTextToSeconds(QString::fromStdString(section.get_end()), &endOk);
        if (!startOk || !endOk || section.get_day() < 0 || section.get_day() > 6) {
            qWarning() << "FaceDetectionParamWidget::setFaceDetectParam() schedule entry left out:"
                       << section.get_day() << QString::fromStdString(section.get_begin())
                       << QString::fromStdString(section.get_end());
            continue;
        }
        ScheduleTimeSegment segment;
        segment.day = section.get_day();
        segment.start = start;
        segment.end = end;
        m_objSchedule.append(segment);
    }
}

void FaceDetectionParamWidget::getFaceDetectParam(ST_FaceDetectParam &out) const
{
    out.face_detection = m_pFaceDetectionBox->isChecked();
    out.upper_body = m_pUpbodyBox->isChecked();
    out.full_body = m_pFullbodyBox->isChecked();
    out.trace_information = m_pTraceInfoBox->isChecked();
    out.ftp_upload_of_the_image = m_pFTPUploadImageBox->isChecked();
    out.ftp_upload_of_the_whole_image = m_pFTPUploadWholeImageBox->isChecked();
    out.yaw_degree = devConfigEditNumber(m_pYawDegreeEdit);
    out.tilt_degree = devConfigEditNumber(m_pTiltDegreeEdit);
    out.minimum_face_size = devConfigEditNumber(m_pFaceRecognitionMinPixelEdit);
    out.maximum_face_size = devConfigEditNumber(m_pFaceRecognitionMaxPixelEdit);
    out.upload_image_matting_interval = devConfigEditNumber(m_pUploadImageMattingIntervalEdit);
    out.confidence_coefficient = m_pConfidenceCoefficientBox->currentData().toInt();
    out.image_matting_quality = m_pImageMattingQualityBox->currentData().toInt();
    out.snapshot_mode = m_pSnapshotModeBox->currentData().toInt();
    if (m_pVideoWin) {
        std::vector<QPolygonF> polygons;
        m_pVideoWin->getPolygons(polygons);
        for (const QPolygonF &polygon : polygons) {
            ParlexFaceDetectRegion region;
            region.value = -99999;
            for (const QPointF &point : polygon) {
                ParlexFaceRegionPoint p;
                p.x = float(point.x());
                p.y = float(point.y());
                region.points.push_back(p);
            }
            out.regions.push_back(region);
        }
    }
    for (const ScheduleTimeSegment &segment : m_objSchedule) {
        DefenceTimeSection section;
        section.set_day(segment.day);
        section.set_begin(secondsToHourMinuteText(segment.start).toStdString());
        section.set_end(secondsToHourMinuteText(segment.end).toStdString());
        out.schedule.push_back(section);
    }
}

void FaceDetectionParamWidget::setOptionalRowsVisible(bool shown)
{
    m_pFaceRecognitionMaxPixelText->setVisible(shown);
    m_pFaceRecognitionMaxPixelEdit->setVisible(shown);
    m_bMaxRowShown = shown;
    m_pGrid->setSizeConstraint(QLayout::SetFixedSize);
}

bool FaceDetectionParamWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (!edit)
        return false;
    const bool intervalActive = m_pUploadImageMattingIntervalEdit->isEnabled();
    const bool numeric = edit == m_pFaceRecognitionMinPixelEdit ||
            edit == m_pFaceRecognitionMaxPixelEdit || edit == m_pYawDegreeEdit ||
            edit == m_pTiltDegreeEdit ||
            (edit == m_pUploadImageMattingIntervalEdit && intervalActive);
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (numeric)
            error += devConfigTr("TK_Empty");
        return false;
    }
    EditRule rule {};
    if (edit == m_pFaceRecognitionMinPixelEdit)
        rule = {2, 3, 30, 300};
    else if (edit == m_pFaceRecognitionMaxPixelEdit)
        rule = {3, 4, 300, 3000};
    else if (edit == m_pYawDegreeEdit || edit == m_pTiltDegreeEdit)
        rule = {1, 2, 0, 90};
    else if (edit == m_pUploadImageMattingIntervalEdit && intervalActive)
        rule = {1, 2, 0, 10};
    else
        return true;
    QString message;
    if (!checkStringLength(text, message, rule.minLength, rule.maxLength)) {
        error += message;
        return false;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!checkNumberRange(rule.minValue, rule.maxValue, ok ? value : rule.minValue - 1, message)) {
        error += message;
        return false;
    }
    return true;
}

bool FaceDetectionParamWidget::isInputValid()
{
    bool valid = checkLineEdit(m_pFaceRecognitionMinPixelEdit);
    if (m_bMaxRowShown)
        valid = checkLineEdit(m_pFaceRecognitionMaxPixelEdit) && valid;
    valid = checkLineEdit(m_pYawDegreeEdit) && valid;
    valid = checkLineEdit(m_pTiltDegreeEdit) && valid;
    if (m_pUploadImageMattingIntervalEdit->isEnabled())
        valid = checkLineEdit(m_pUploadImageMattingIntervalEdit) && valid;
    return valid && m_pConfidenceCoefficientBox->currentIndex() >= 0 &&
            m_pImageMattingQualityBox->currentIndex() >= 0 &&
            m_pSnapshotModeBox->currentIndex() >= 0;
}

void FaceDetectionParamWidget::scheduleTimeSlot(bool checked)
{
    Q_UNUSED(checked)
    devConfigOpenSchedule(this, m_pScheduleDialog, m_objSchedule);
}

void FaceDetectionParamWidget::slot_SaveTime(ScheduleTimeParam schedule)
{
    m_objSchedule = schedule;
}

void FaceDetectionParamWidget::slot_ClearArea(bool checked)
{
    Q_UNUSED(checked)
    if (m_pVideoWin)
        m_pVideoWin->clearRegion(true);
}

void FaceDetectionParamWidget::slot_SnapshotMode(int index)
{
    if (index == 0) {
        m_pUploadImageMattingIntervalText->setEnabled(true);
        m_pUploadImageMattingIntervalEdit->setEnabled(true);
    } else if (index == 1) {
        m_pUploadImageMattingIntervalText->setEnabled(false);
        m_pUploadImageMattingIntervalEdit->setEnabled(false);
    }
}
