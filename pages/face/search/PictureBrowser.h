#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexPersons.h"

#include <QMap>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

class EnterPerson;
class FileTransStateEvent;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A face picture of the browser's column and the face's rectangle in the big picture.
struct ThumbnailInfo
{
    QString path;
    QRect rect;
};

// Shows one cached snapshot large and asks the analysis server that holds it for the faces
// in it: as a column of face thumbnails (mode 0) from which the operator searches by image or
// adds the face to a library, or as the face's rectangle drawn on the picture (mode 1).
//
// Each face download is remembered with its own copy of the face's record under its task;
// showing another picture forgets them and removes the old thumbnails, so a download of an
// earlier picture that completes later changes nothing.
class PictureBrowser : public KtDialog
{
    Q_OBJECT
public:
    static constexpr const char *kUnloadedFace = ":/images/default/ai/image_unload_face.png";

    explicit PictureBrowser(QWidget *parent = nullptr);

    // Shows a picture of the cache, `rawImageUrl` its name on the analysis server whose
    // connection is `serverHandle`. Mode 0 face thumbnails, 1 the face's rectangle, any other
    // only the picture.
    void showPicture(const QString &picturePath, const QString &rawImageUrl, int mode,
                     int serverHandle);

    // Where a picture of `picture` size shows on a label of `label` size: as large as fits,
    // in its own proportions, centred; empty when a size is empty.
    static QRect pictureArea(const QSize &picture, const QSize &label);
    // The rectangle drawn for a face of the picture within that area (each value truncated
    // toward zero); empty when a size is empty.
    static QRect scaledRect(const QRect &face, const QSize &picture, const QSize &label);

    // The browser's size for the screen `owner` shows on: 150 pixels less than its height,
    // 16:9.
    void fitScreenOf(const QWidget *owner);

    int showMode() const { return m_nShowMode; }
    QString picturePath() const { return m_strBigPicturePath; }
    const ThumbnailInfo &selection() const { return m_objSelection; }
    QList<QPushButton *> thumbnails() const { return m_mapThumbnails.keys(); }
    int pendingDownloads() const { return int(m_mapPending.size()); }

signals:
    void searchByImage(QString path);
    void closeDialog();

public slots:
    void on_pushButtonClose_clicked();
    void slot_picClicked();
    void on_pushButtonSearchByImage_clicked();
    void on_pushButtonAdd_clicked();
    void enterPersonSuccess();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

private:
    void buildForm();
    void setShowMode(int mode);
    void startDownloadPic(const DetailImageInfo &info, const QString &serverUid);
    void processTransEvent(const FileTransStateEvent *event);
    void addThumbnail(const QString &path, const QRect &rect);
    void removeThumbnails();
    void paintPicture();

    QLabel *labelIcon = nullptr;
    QLabel *labelLookBigPictrue = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelPixture = nullptr;
    QWidget *widgetPersonSearch = nullptr;
    QLabel *labelPesronSearchTitle = nullptr;
    QWidget *widgetPersons = nullptr;
    QPushButton *pushButtonSearchByImage = nullptr;
    QPushButton *pushButtonAdd = nullptr;

    int m_nShowMode = 0;
    QVBoxLayout *m_pThumbnailLayout = nullptr;
    QMap<QPushButton *, ThumbnailInfo> m_mapThumbnails;
    QString m_strBigPicturePath;
    ThumbnailInfo m_objSelection;
    EnterPerson *m_pEnterPerson = nullptr;
    QButtonGroup *m_pThumbnailGroup = nullptr;
    std::vector<DetailImageInfo> m_vecDetailImages;
    // Face downloads of the picture shown, by task id: each with its own copy of the record.
    std::map<int, DetailImageInfo> m_mapPending;
};
