#pragma once

#include "widgets/dialog/KtDialog.h"

#include <QImage>
#include <QMap>
#include <QStringList>

class ImageScaleThread;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThreadPool;

// Shrinks the face pictures of a folder before an import: the operator previews one picture,
// the batch then scales every JPEG and PNG picture of its folder on a pool of at most ten
// threads, keeping each unscaled file in the folder's "backup" folder. A batch in which a
// picture failed ends with imageScaleFail, not as finished.
class ImagesScaleView : public KtDialog
{
    Q_OBJECT
public:
    explicit ImagesScaleView(QWidget *parent = nullptr);
    ~ImagesScaleView() override;

    void showAndReset();
    void choosePictures(const QStringList &files);
    int total() const { return m_nTotal; }
    int finishedCount() const { return m_nFinished; }
    int failedCount() const { return m_nFailed; }
    float proportion() const { return m_fProportion; }
    QSpinBox *spinBox() const { return m_pSpin; }
    QPushButton *batchButton() const { return m_pBatch; }
    QLabel *sizeLabel() const { return m_pSize; }

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;
    void doConfirm() override { }

signals:
    void imageScaleFinished();
    void imageScaleFail();

public slots:
    void on_pushButtonSelect_clicked();
    void on_pushButtonBat_clicked();
    void on_pushButtonCancle_clicked();
    void slotShowImage(QImage image);
    void on_spinBox_valueChanged(int value);
    QStringList getFileNames(QString folder);
    void on_pushButtonClose_clicked();
    void slotClear();
    void finished(bool success, QString path);

private:
    void buildForm();

    QStringList m_listFiles;
    int m_nSide = 300;
    QString m_strCurrent;
    float m_fProportion = 0.01f;
    QMap<QString, ImageScaleThread *> m_mapRunnables;
    int m_nFinished = 0;
    int m_nFailed = 0;
    int m_nTotal = 0;
    QThreadPool *m_pPool = nullptr;

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pSelect = nullptr;
    QProgressBar *m_pProgress = nullptr;
    QLabel *m_pPreview = nullptr;
    QLabel *m_pWidth = nullptr;
    QLabel *m_pHeight = nullptr;
    QLabel *m_pSize = nullptr;
    QLabel *m_pProportionLabel = nullptr;
    QSpinBox *m_pSpin = nullptr;
    QPushButton *m_pBatch = nullptr;
    QPushButton *m_pCancel = nullptr;
};
