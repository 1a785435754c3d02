#pragma once

#include "widgets/dialog/KtDialog.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The export form both face-search exports share: a title row, the picture choice (no pictures,
// small pictures, big pictures; ids 0, 1, 2, kept from one export to the next) and OK / Cancel.
// Subclasses say what OK and Cancel do.
class FaceExportDialog : public KtDialog
{
    Q_OBJECT
public:
    explicit FaceExportDialog(QWidget *parent = nullptr);

    int picMode() const { return m_nPicMode; }
    // Selects a picture mode as the operator would (0, 1, 2; others change nothing).
    void slotGroupButtonClicked(int id);

    QPushButton *okButton() const { return pushButtonOK; }
    QPushButton *cancelButton() const { return pushButtonCancel; }

protected:
    void initForm() override;
    void retranslateTexts() override;
    virtual void on_pushButtonOK_clicked() = 0;
    virtual void on_pushButtonCancel_clicked() = 0;

    int m_nPicMode = 0;
    QLabel *labelTitle = nullptr;
    QLabel *labelMode = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QRadioButton *radioButtonNoPixmap = nullptr;
    QRadioButton *radioButtonSmallPixmap = nullptr;
    QRadioButton *radioButtonBigPixmap = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonCancel = nullptr;
    QButtonGroup *m_pGroup = nullptr;
};
