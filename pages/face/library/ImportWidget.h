#pragma once

#include "widgets/dialog/KtDialog.h"

class ImagesScaleView;
class ImportImage;
class QLabel;
class QPushButton;

// The import chooser of the person-library page: a person workbook, a folder of named face
// pictures, or the batch scaling of pictures before an import.
class ImportWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit ImportWidget(QWidget *parent = nullptr);

    ImagesScaleView *scaleView() const { return m_pScaleView; }
    ImportImage *imageImport() const { return m_pImportImage; }

    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;
    void doConfirm() override { }
    // The picture-folder import reads the ninth field as the guardian account.
    void setGuardianMode(bool on);

signals:
    void ImportFile(QString path);
    void refreshTree();
    void errorInfo(const QString &text, const int &kind);
    // A picture-folder import ended: the page shows its persons again.
    void importFinished();

public slots:
    void on_pushButtonImagesScale_clicked();
    void on_pushButtonImportPersons_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtoncancel_clicked();
    void slotImageScaleFinished();
    void slotImageScaleFail();
    void on_pushButtonImageImport_clicked();

private:
    ImagesScaleView *m_pScaleView = nullptr;
    ImportImage *m_pImportImage = nullptr;
    bool m_bGuardianMode = false;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QPushButton *m_pScale = nullptr;
    QPushButton *m_pImage = nullptr;
    QPushButton *m_pForm = nullptr;
    QPushButton *m_pCancel = nullptr;
};
