#pragma once

#include "platform/parlex/generated/ParlexFace.h"
#include "widgets/dialog/KtDialog.h"

class QLabel;
class QPushButton;

// The details of one access-control punch: the registered person's face picture beside the
// terminal's snapshot, name, card number, time, device and punch type.
class PersonInfoDlg : public KtDialog
{
    Q_OBJECT
public:
    explicit PersonInfoDlg(QWidget *parent = nullptr);

    void setPersonInfo(const ParlexCompareNotifyMessage &event, const QString &personPath,
                       const QString &snapshotPath);

    QLabel *nameLabel() const { return m_pName; }
    QLabel *cardLabel() const { return m_pCard; }
    QLabel *timeLabel() const { return m_pTime; }
    QLabel *deviceLabel() const { return m_pDevice; }
    QLabel *typeLabel() const { return m_pType; }
    QLabel *personPicture() const { return m_pSrcPic; }
    QLabel *snapshotPicture() const { return m_pCurrPic; }

public slots:
    void slot_close();

protected:
    void initForm() override;
    void retranslateTexts() override;

private:
    void buildForm();

    QLabel *m_pTitle = nullptr;
    QPushButton *m_pClose = nullptr;
    QLabel *m_pSrcPic = nullptr;
    QLabel *m_pCurrPic = nullptr;
    QLabel *m_pNameText = nullptr;
    QLabel *m_pCardText = nullptr;
    QLabel *m_pTimeText = nullptr;
    QLabel *m_pDeviceText = nullptr;
    QLabel *m_pTypeText = nullptr;
    QLabel *m_pName = nullptr;
    QLabel *m_pCard = nullptr;
    QLabel *m_pTime = nullptr;
    QLabel *m_pDevice = nullptr;
    QLabel *m_pType = nullptr;
};
