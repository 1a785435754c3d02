#pragma once

#include "platform/parlex/generated/ParlexStorage.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The tile of one disk in the storage page's strip: an icon by status, the disk's name, a
// usage bar and the total size.
class NewNvrStorageUnitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NewNvrStorageUnitWidget(QWidget *parent = nullptr);
    ~NewNvrStorageUnitWidget() override;

    void setDiskInfo(const ST_MSGDiskReport &disk);

    QLabel *iconLabel() const { return m_pLabelImgIcon; }
    QLabel *nameLabel() const { return m_pLabelDiskName; }
    QLabel *totalSizeLabel() const { return m_pLabelTotalSize; }
    QProgressBar *usageBar() const { return m_pProgressBarUsed; }
    // The icon shown for the last disk.
    QString iconPath() const { return m_strIconPath; }

private:
    QLabel *m_pLabelImgIcon = nullptr;
    QLabel *m_pLabelDiskName = nullptr;
    QProgressBar *m_pProgressBarUsed = nullptr;
    QLabel *m_pLabelTotalSize = nullptr;
    QString m_strIconPath;
};
