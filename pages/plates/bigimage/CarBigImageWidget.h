#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "serverlink/face/PlateValidity.h"
#include "widgets/dialog/KtDialog.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class AddLicensePlateInfo;
class QLabel;
class QPushButton;

// The big picture of a plate snapshot: the whole scene with the plate's rectangle in red and,
// on the right, the plate picture, camera, time, plate, library and validity, with a button
// that adds a plate that is in no library to one. Without its information panel it is also a
// plain enlarged-picture viewer (hideInfoWidget, setBigImage).
class CarBigImageWidget : public KtDialog
{
    Q_OBJECT
public:
    // Asks the analysis server (handle) for the detail records of a raw picture path; fills
    // their rectangle texts, or the error text when the request failed. Tests replace it.
    using DetailFetcher = std::function<bool(long handle, const QString &rawPath,
                                             QStringList &rectangles, QString &error)>;

    explicit CarBigImageWidget(QWidget *parent = nullptr);
    ~CarBigImageWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    // One plate snapshot; its plate and scene pictures are local files. The plate rectangle
    // is asked of the analysis server (handle, -1 for none) for the scene's raw server path.
    void setInfo(const SnapInfoRecord &record, int handle, const QString &rawScenePath);
    void setBigImage(const QString &picturePath);
    void hideInfoWidget();

    // "x-y-w-h" as four decimal integers; false for anything else.
    static bool parseDetailRect(const QString &text, QRect &plate);
    // The rectangle of a detail record, widened by 3 pixels up and left.
    static QRect inflateDetailRect(const QRect &parsed);
    // The plate rectangle (picture pixels) on a label that shows the picture stretched.
    static QRect scaledPlateRect(const QRect &plate, const QSize &picture, const QSize &label);
    // Three quarters of the screen, each side divided before it is multiplied.
    static QSize dialogSizeFor(const QSize &screen);

    void setDetailFetcher(DetailFetcher fetcher) { m_fnDetail = std::move(fetcher); }
    QRect plateRect() const { return m_rectPlate; }
    QLabel *bigImageLabel() const { return m_pBigImage; }
    QLabel *minImageLabel() const { return m_pMinImage; }
    QLabel *libraryLabel() const { return m_pLibrary; }
    QLabel *validityLabel() const { return m_pValidTime; }
    QWidget *infoWidget() const { return m_pInfo; }
    QPushButton *addButton() const { return m_pAddButton; }

    static ValidType isLicensePlateValid(const QString &beginTime, const QString &endTime);

public slots:
    void slot_AddToLib(bool bFlag);
    void slot_addToLibSuccess();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the viewer, as its close button does.
    void doCancel() override;

private:
    void buildForm();
    void setWidgetStyles();
    void applyScreenSize();

    SnapInfoRecord m_record;
    AddLicensePlateInfo *m_pAddDialog = nullptr;
    QRect m_rectPlate;
    QString m_strScenePath;
    DetailFetcher m_fnDetail;

    QLabel *m_pTitleIcon = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pBigImage = nullptr;
    QWidget *m_pInfo = nullptr;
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
    QLabel *m_pValidTimeTitle = nullptr;
    QLabel *m_pValidTime = nullptr;
    QPushButton *m_pAddButton = nullptr;
    QList<QWidget *> m_listLines;
};
