#pragma once

#include "widgets/dialog/KtDialog.h"

#include "platform/parlex/generated/ParlexPersons.h"

#include <QMap>
#include <QString>

#include <functional>

class FileTransStateEvent;
class FileTransTask;
class QLabel;
class QPushButton;
class QRadioButton;

class SubmitWait;

// Gives a library person the face picture of a search result: in place of one of the person's
// stored face pictures (at most five, shown for choosing) or as a further one. The picture is
// uploaded to the platform, then the person is sent with the new list of face pictures.
// Each stored picture's label is filled by its own download (matched by task id).
class PlatformFaceUpdateWidget : public KtDialog
{
    Q_OBJECT
public:
    // What the dialog asks of the platform; tests replace it.
    struct Backend
    {
        std::function<bool(ParlexGetPersonRequestMessage &, ParlexGetPersonResponseMessage &)>
                getPerson;
        std::function<bool(ParlexModifyPersonRequestMessage &)> modifyPerson;
        std::function<int(const FileTransTask &task)> addTask;
        std::function<QString()> errorText;
        // Copies the picture for upload: the local copy and the platform file name.
        std::function<bool(const QString &source, QString &local, QString &remote)> copyForUpload;
        // The local file of a platform picture; empty for a name that gets none.
        std::function<QString(const QString &remoteName)> cachePath;
        std::function<long()> loginHandle;
    };
    static Backend defaultBackend();
    static constexpr int kMaxFaces = 5;

    explicit PlatformFaceUpdateWidget(QWidget *parent = nullptr);

    void setBackend(const Backend &backend) { m_backend = backend; }
    void setFaceInfo(bool show, int personId, int groupId, const QString &name,
                     const QString &picPath);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    // For tests.
    QLabel *pictureLabel(int number) const { return m_picLabels.value(number); }
    QString labelPicture(int number) const { return m_shownPictures.value(number); }
    QPushButton *okButton() const { return pushButtonOk; }
    QRadioButton *addButton() const { return radioButtonAdd; }
    void selectPicture(int number);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

signals:
    void updateFaceFinished(bool ret, QString error);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A stored face picture behind a label.
    struct StoredFace
    {
        QString strUrl;
        QString strLocalPath;
    };

    void buildForm();
    void loadPictures(int personId, int groupId);
    void downloadPicture(int number, const QString &url);
    void sendFaceList();
    void showPictureTip(const char *key);

    QLabel *labelTitle = nullptr;
    QLabel *labelGroup = nullptr;
    QLabel *labelGroupValue = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelNameValue = nullptr;
    QLabel *labelUpdateMode = nullptr;
    QRadioButton *radioButtonUpdate = nullptr;
    QRadioButton *radioButtonAdd = nullptr;
    QLabel *labelSelectPic = nullptr;
    QPushButton *pushButtonOk = nullptr;
    QPushButton *pushButtonCancel = nullptr;

    Backend m_backend;
    QMap<int, QLabel *> m_picLabels;
    QMap<int, StoredFace> m_faces; // by label number
    QMap<int, int> m_downloadLabel; // task id -> label number
    QMap<int, QString> m_shownPictures; // label number -> local path shown
    int m_nUploadTask = -1;
    int m_nDownloadCount = 0;
    QLabel *m_pSelectedLabel = nullptr;
    QString m_strPicPath;
    QString m_strUploadName;
    ParlexPerson m_person;
    SubmitWait *m_pSubmit = nullptr; // the upload and the change naming it, on their way
};
