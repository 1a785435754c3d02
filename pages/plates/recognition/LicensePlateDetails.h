#pragma once

#include "app/ui/BaseWidget.h"
#include "serverlink/face/PlateValidity.h"
#include "serverlink/thermal/SnapComparesMessage.h"

class QFrame;
class QLabel;

// The panel beside the video grid of the plate recognition page: the latest recognised
// plate with its picture, camera, time, plate text, library and validity. It keeps no
// history: every setDetails overwrites every value.
class LicensePlateDetails : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateDetails(QWidget *parent = nullptr);
    ~LicensePlateDetails() override;

    void initForm() override;
    void retranslateTexts() override;

    // Shows one recognition; its snapshot path is the local picture (or the placeholder).
    void setDetails(const SnapComparesMessage &record, const QString &cameraName);
    static ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime);

    QLabel *pictureLabel() const { return m_pMinImage; }
    QLabel *cameraLabel() const { return m_pCamera; }
    QLabel *timeLabel() const { return m_pTime; }
    QLabel *plateLabel() const { return m_pPlate; }
    QLabel *libraryLabel() const { return m_pLibrary; }
    QLabel *countryLabel() const { return m_pCountry; }
    QLabel *validityLabel() const { return m_pValidTime; }

signals:
    // The operator clicked the plate picture.
    void signalPictureClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();

    QLabel *m_pHeading = nullptr;
    QLabel *m_pMinImage = nullptr;
    QLabel *m_pCameraTitle = nullptr;
    QLabel *m_pCamera = nullptr;
    QLabel *m_pTimeTitle = nullptr;
    QLabel *m_pTime = nullptr;
    QLabel *m_pPlateTitle = nullptr;
    QLabel *m_pPlate = nullptr;
    QLabel *m_pLibraryTitle = nullptr;
    QLabel *m_pLibrary = nullptr;
    QLabel *m_pCountryTitle = nullptr;
    QLabel *m_pCountry = nullptr;
    QLabel *m_pValidTimeTitle = nullptr;
    QLabel *m_pValidTime = nullptr;
    QFrame *m_pCountryLine = nullptr;
    QList<QFrame *> m_listLines;
};
