#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexStorage.h"

#include <map>
#include <vector>

class KtMessageDialog;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The disks of a recorder: a strip of tiles (icon by status, name, usage bar, total size),
// the details of the selected disk, its expiration of recordings, stepping through the disks,
// a format after confirmation, and Apply of the disk's parameter record.
//
class SubmitWait;

// The expiration choice is read from and written into the disk's parameter record; a value
// that no item offers selects no item and goes back as the recorder reported it.
class NewNvrStorageConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NewNvrStorageConfigWidget(QWidget *parent = nullptr);
    ~NewNvrStorageConfigWidget() override;

    void retranslateTexts() override;

    // Remembers the recorder, loads its disk report and shows the page; false as for
    // getDiskReport.
    bool showDevice(int deviceId);
    // Forgets the recorder and its disks: nothing is shown, applied or formatted.
    void clearDevice();
    // Applies the current disk's parameter record; true when the recorder took it.
    bool setDiskParam(int deviceId);
    // False when the request failed, or when the page was cleared or asked again while it
    // waited (the answer then shows nothing).
    bool getDiskReport(int deviceId);
    // Fills the strip and the disk table from a disk report and selects a disk (the first
    // normal one, else the first).
    void showDiskReport(const std::vector<ST_MSGDiskReport> &disks);
    bool getDiskParam(int diskId, ST_MSGDiskParam &param);
    void showCurrentDisk();
    void fillExpirationItems();
    // The disk of the current tile, -1 when there is none.
    int currentDiskId() const;

    static QString getDiskStatusText(int status);

    QListWidget *diskList() const { return m_pListWidget; }
    QLabel *diskNameLabel() const { return m_pLabelDiskName; }
    QLabel *statusValueLabel() const { return m_pLabelStatusValue; }
    QLabel *snCodeValueLabel() const { return m_pLabelSnCodeValue; }
    QLabel *usedSizeValueLabel() const { return m_pLabelUsedSizeValue; }
    QComboBox *expirationBox() const { return m_pComboBoxRecordStrategy; }
    QPushButton *formatButton() const { return m_pPushButtonFormat; }
    QPushButton *previousButton() const { return m_pPushButtonNvrLast; }
    QPushButton *nextButton() const { return m_pPushButtonNext; }
    KtMessageDialog *formatDialog() const { return m_pFormatDialog; }
    const std::map<int, ST_MSGDiskReport> &diskTable() const { return m_mapDisks; }
    int deviceId() const { return m_nDeviceId; }

public slots:
    void listWidgetClicked(QListWidgetItem *item);
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_pushButtonNvrLast_clicked();
    void on_pushButtonNext_clicked();
    void on_pushButtonFormat_clicked();
    void slotConfirmFormat();

private:
    void buildForm();
    void selectExpiration(int days);

    QPushButton *m_pPushButtonNvrLast = nullptr;
    QListWidget *m_pListWidget = nullptr;
    QPushButton *m_pPushButtonNext = nullptr;
    QLabel *m_pLabelDiskName = nullptr;
    QPushButton *m_pPushButtonFormat = nullptr;
    QFrame *m_pLine = nullptr;
    QLabel *m_pLabelStatus = nullptr;
    QLabel *m_pLabelStatusValue = nullptr;
    QLabel *m_pLabelSnCode = nullptr;
    QLabel *m_pLabelSnCodeValue = nullptr;
    QLabel *m_pLabelUsedSize = nullptr;
    QLabel *m_pLabelUsedSizeValue = nullptr;
    QFrame *m_pLine2 = nullptr;
    QLabel *m_pLabelRecordStrategy = nullptr;
    QComboBox *m_pComboBoxRecordStrategy = nullptr;

    KtMessageDialog *m_pFormatDialog = nullptr;
    std::map<int, ST_MSGDiskReport> m_mapDisks;
    int m_nDeviceId = 0;
    // The recorder and disk the open format question is about (0 and -1: none).
    int m_nFormatDeviceId = 0;
    int m_nFormatDiskId = -1;
    int m_nLoadGeneration = 0; ///< counts the loads and clears: a late answer finds it moved on
    SubmitWait *m_pSubmit = nullptr; // A format asked for on its way: a spinner after a moment, no
                                     // second one (nor another disk) meanwhile.
};
