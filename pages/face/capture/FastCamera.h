#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexDevices.h"

#include <QMap>
#include <QRect>
#include <QString>

class FastCameraVideoWidget;
class QComboBox;
class QImage;
class QLabel;
class QPushButton;
class QStackedWidget;
class VideoSubWinFactory;

// The quick face capture of the add-person form: up to three live cameras (A, B, C), one of
// them shown at a time, and one button that takes a snapshot of each. Every snapshot is cut
// to a centred upright 3:4 portrait, written over its file and shown as a thumbnail; Save hands
// the three files to the form.
//
// Only the snapshots of the last round are handed on: a slot whose camera took none in it
// hands on an empty path. The cut goes to a temporary file that then replaces the snapshot, so
// a failed write leaves the whole snapshot in place.
class FastCamera : public KtDialog
{
    Q_OBJECT
public:
    static constexpr int kSlots = 3;
    static constexpr int kThumbnailWidth = 110;

    explicit FastCamera(QWidget *parent = nullptr);

    // Plays the chosen cameras again and shows the dialog centred, the thumbnails cleared.
    void startCameras();

    // The centred upright 3:4 area of the full height of a picture of `size`.
    static QRect portraitRect(const QSize &size);
    // Cuts the picture in `path` to its portrait and writes it over the file through a
    // temporary file; `cut` receives the cut (null when the file is no picture). False when
    // the file was left as it was.
    static bool cropInPlace(const QString &path, QImage *cut);

    QString picturePath(int slot) const { return m_strPicPath[qBound(0, slot, kSlots - 1)]; }
    QComboBox *cameraCombo(int slot) const { return m_pCombos[qBound(0, slot, kSlots - 1)]; }
    FastCameraVideoWidget *videoWindow(int slot) const;

signals:
    void sigScreenShotFinish(QString picPathA, QString picPathB, QString picPathC);

public slots:
    void on_pushButtonClose_clicked();
    void on_cancelPushButton_clicked();
    void on_pushButtonDetailed_clicked();
    void slot_comboBoxVidiconA_currentIndexChanged(int index);
    void slot_comboBoxVidiconB_currentIndexChanged(int index);
    void slot_comboBoxVidiconC_currentIndexChanged(int index);
    void on_pushButtonFastCamera_clicked();
    void on_comboBoxVidiconSelected_currentIndexChanged(int index);
    void slot_oneKeyscreenShotsSuccess();
    void on_savePushButton_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void setWidgetStyles();
    void loadCameras();
    void createVideoWindows();
    void drawRedRect();
    void placeWindow(int slot);
    void cameraChanged(int slot, int index);
    void refreshSelectedCameras();
    void clearSnapshots();
    void playSlot(int slot);
    void stopSlot(int slot);

    QMap<int, ParlexChannel> m_mapCameras;
    QMap<int, int> m_mapRows;
    FastCameraVideoWidget *m_videoPlayerA = nullptr;
    FastCameraVideoWidget *m_videoPlayerB = nullptr;
    FastCameraVideoWidget *m_videoPlayerC = nullptr;
    VideoSubWinFactory *m_pFactory[kSlots] = {nullptr, nullptr, nullptr};
    QString m_strPicPath[kSlots];

    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *m_pComboLabels[kSlots] = {nullptr, nullptr, nullptr};
    QComboBox *m_pCombos[kSlots] = {nullptr, nullptr, nullptr};
    QPushButton *pushButtonDetailed = nullptr;
    QLabel *labelRVC = nullptr;
    QComboBox *comboBoxVidiconSelected = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *m_pPlayAreas[kSlots] = {nullptr, nullptr, nullptr};
    QPushButton *pushButtonFastCamera = nullptr;
    QLabel *labelPreview = nullptr;
    QLabel *m_pThumbnails[kSlots] = {nullptr, nullptr, nullptr};
    QWidget *line = nullptr;
    QPushButton *savePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    bool m_bCombosConnected = false;
};
