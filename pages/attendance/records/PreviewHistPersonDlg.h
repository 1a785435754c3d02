#pragma once

#include "platform/parlex/generated/ParlexAlarms.h"
#include "widgets/dialog/KtDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// One punch record of an access-control terminal: card number, punch time, punch type and the
// picture taken at the punch. Display only; reused for every preview of its page.
class PreviewHistPersonDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit PreviewHistPersonDlg(QWidget *parent = nullptr);
    ~PreviewHistPersonDlg() override;

    void showRecord(ST_MSGHistoryAlarmInfo record, const QString &picturePath);
    QString cardNumber() const;
    QString punchTime() const;
    QString punchType() const;
    /// The picture shown (empty when none).
    QPixmap picture() const;
    QSize pictureArea() const;

    /// Opens the preview for the access-control history (the dialog is made once per page).
    static void previewOver(QWidget *page, const ST_MSGHistoryAlarmInfo &record,
                            const QString &picturePath);

public slots:
    void slot_closePushButton_clicked();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doCancel() override;

private:
    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *CardIdlabel = nullptr;
    QLineEdit *idcardLineEdit = nullptr;
    QLabel *labelPunchTime = nullptr;
    QLineEdit *lineEditPunchTime = nullptr;
    QLabel *labelPunchType = nullptr;
    QLineEdit *lineEditPunchType = nullptr;
    QLabel *picLabel = nullptr;
    QLabel *picshowLabel = nullptr;
};
