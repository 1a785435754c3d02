#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexFace.h"
#include "platform/parlex/generated/ParlexPersons.h"

#include <functional>

class FileTransStateEvent;
class FileTransTask;
class FormAlarmVideoWidget;
class PictureBrowser;
class QLabel;
class QPushButton;
class QScrollArea;

// The detail of the result last clicked: its scene picture, snapshot time, camera, library
// and matched person, and a clip of the recording around the snapshot. Its scene picture is
// fetched at every click; only the download of the latest click fills the panel.
class FaceSearchDetailPanel : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kDetailTag = 666;
    using TransferQueue = std::function<int(const FileTransTask &task)>;
    using ServerHandleLookup = std::function<long(const QString &serverUid)>;

    explicit FaceSearchDetailPanel(QWidget *parent = nullptr);

    void setTransferQueue(TransferQueue queue) { m_queue = std::move(queue); }
    void setServerHandleLookup(ServerHandleLookup lookup) { m_handleOf = std::move(lookup); }

    // Fetches the scene picture of the record; the panel is filled when it has arrived.
    void downloadRawPic(const ParlexSearchSnapFaceInfo &record, const QString &facePicture);
    // Fills the panel from the record (the scene picture from the cache when there).
    void slotShowPicLab(const ParlexSearchSnapFaceInfo &record);
    void clearDetail();
    void setLibraryRowVisible(bool visible);
    void setPersonInfoVisible(bool visible);
    // Stops the clip and the players it started (after a new search, a Reset, on close).
    void stopClip();

    bool hasDetail() const { return m_bHasDetail; }
    QString facePicture() const { return m_strFacePicture; }
    const ParlexPerson &detailPerson() const { return m_objDetailPerson; }
    QString timeText() const;
    QString libraryText() const;
    QString addButtonText() const;
    int pendingTaskId() const { return m_nPendingTask; }
    QPushButton *pictureBrowserButton() const { return m_picBrowserBtn; }
    PictureBrowser *pictureBrowser() const { return m_pPictureBrowser; }
    FormAlarmVideoWidget *clipPlayer() const { return m_pVideoWidget; }
    QString rawPicturePath() const { return m_strRawPicPath; }

    void retranslateTexts() override;

signals:
    void searchByPic(const QString &path);
    void addToLibrary(const QString &path);
    void updateFace(const ParlexPerson &person, const QString &path);
    void tip(const QString &text, int kind);

public slots:
    // Opens the picture browser on the scene picture shown: the faces found in it as
    // thumbnails, from which the operator searches by image.
    void slot_showBigPicBrowser();
    // A face chosen in the browser: a search by that picture.
    void searchByImage(const QString &url);

protected:
    bool event(QEvent *event) override;
    void doAfterWidgetShow() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void on_imageSearchPushButton_clicked();
    void on_addtoLibPushButton_clicked();

    QLabel *detailslabel = nullptr;
    QLabel *BigPiclabel = nullptr;
    QScrollArea *scrollArea = nullptr;
    QLabel *labelPicTime = nullptr;
    QLabel *labelPicTimeValue = nullptr;
    QLabel *labelDevInfo = nullptr;
    QLabel *labelDevInfoValue = nullptr;
    QLabel *labelGroup = nullptr;
    QLabel *labelGroupValue = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelNameValue = nullptr;
    QLabel *labelGender = nullptr;
    QLabel *labelGenderValue = nullptr;
    QLabel *labelPersonType = nullptr;
    QLabel *labelPersonTypeValue = nullptr;
    QPushButton *imageSearchPushButton = nullptr;
    QPushButton *addtoLibPushButton = nullptr;
    QLabel *videoLabel = nullptr;
    QWidget *videoWidget = nullptr;
    FormAlarmVideoWidget *m_pVideoWidget = nullptr;
    QPushButton *m_picBrowserBtn = nullptr;
    PictureBrowser *m_pPictureBrowser = nullptr;

    TransferQueue m_queue;
    ServerHandleLookup m_handleOf;
    bool m_bHasDetail = false;
    bool m_bPersonMatched = false;
    int m_nPendingTask = -1;
    ParlexSearchSnapFaceInfo m_pendingRecord;
    QString m_strFacePicture;
    QString m_strRawPicPath;
    QString m_strRawPicUrl;
    QString m_strDetailChannelUid;
    QString m_strDetailServerUid;
    ParlexPerson m_objDetailPerson;
};
