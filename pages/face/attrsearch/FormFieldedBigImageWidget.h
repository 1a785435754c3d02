#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QString>

class FileTransStateEvent;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One attribute search result shown large: its scene picture with the chosen face framed in
// red, the faces the analysis server found in the picture as a column of thumbnails, and the
// result's values. Each crop download belongs to the picture it was started for: crops of an
// earlier picture that arrive after a new one was shown are dropped.
class FormFieldedBigImageWidget : public KtDialog
{
    Q_OBJECT
public:
    static const QString kUnloadedPicture;

    explicit FormFieldedBigImageWidget(QWidget *parent = nullptr);

    void showPicture(const ST_MSGQueryCategoricalPropertyFaceNotifyInfo &result, int showMode,
                     long handle);
    void setShowMode(int mode);

    bool event(QEvent *event) override;
    // Escape closes the viewer, as its close button does.
    void doCancel() override { on_pushButtonClose_clicked(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // For tests.
    QString bigPicturePath() const { return m_strBigPicPath; }
    QRect currentRect() const { return m_currentRect; }
    QList<QPushButton *> thumbnails() const { return m_thumbnails.keys(); }
    QPair<QString, QRect> thumbnailInfo(QPushButton *b) const { return m_thumbnails.value(b); }
    int generation() const { return m_nGeneration; }
    QLabel *valueLabel(const QString &objectName) const;

public slots:
    void on_pushButtonClose_clicked();
    void slot_picClicked();

signals:
    void closeDialog();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    struct CropTask
    {
        int generation = 0;
        QString path;
        QString rect;
    };
    void startDownloadPic(const DetailImageInfo &detail, const QString &serverUid);
    void processTransEvent(const FileTransStateEvent *e);
    void addThumbnail(const QString &path, const QRect &rect);
    void setValueTexts();
    void clearThumbnails();

    ST_MSGQueryCategoricalPropertyFaceNotifyInfo m_result;
    QString m_strBigPicPath;
    QString m_strCurrentPath;
    QRect m_currentRect;
    QMap<QPushButton *, QPair<QString, QRect>> m_thumbnails;
    QHash<int, CropTask> m_tasks;
    int m_nGeneration = 0;
    int m_nShowMode = 0;
    QButtonGroup *m_pGroup = nullptr;
    QVBoxLayout *m_pThumbLayout = nullptr;
    QLabel *labelLookBigPictrue = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *labelPixture = nullptr;
    QWidget *widgetPersonSearch = nullptr;
    QLabel *labelPesronSearchTitle = nullptr;
    QWidget *widgetPersons = nullptr;
    QVector<QPair<QLabel *, QLabel *>> m_valueRows;
};
