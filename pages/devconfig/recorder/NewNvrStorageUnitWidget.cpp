/*
 * Builds one disk's tile and fills it from a disk report. The constructor creates the labels and
 * the bar once, and each setDiskInfo call then overwrites their contents, so a tile can be reused
 * for another disk. The size text and the bar value come from the recorder_disk functions, which
 * also settle what a missing size looks like.
 */
#include "pages/devconfig/recorder/NewNvrStorageUnitWidget.h"

#include "pages/devconfig/DevConfigTr.h"
#include "pages/devconfig/recorder/RecorderDiskFigures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

NewNvrStorageUnitWidget::NewNvrStorageUnitWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewNvrStorageUnitWidget"));
    resize(243, 230);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(12);
    m_pLabelImgIcon = new QLabel(this);
    m_pLabelImgIcon->setObjectName(QStringLiteral("labelImgIcon"));
    row->addWidget(m_pLabelImgIcon);
    auto *column = new QVBoxLayout;
    m_pLabelDiskName = new QLabel(this);
    m_pLabelDiskName->setObjectName(QStringLiteral("labelDiskName"));
    m_pProgressBarUsed = new QProgressBar(this);
    m_pProgressBarUsed->setObjectName(QStringLiteral("progressBarUsed"));
    // The bar takes whole percent, the same 0 to 100 range that usagePercent returns.
    m_pProgressBarUsed->setRange(0, 100);
    m_pProgressBarUsed->setValue(0);
    m_pProgressBarUsed->setTextVisible(false);
    m_pProgressBarUsed->setFixedHeight(18);
    m_pLabelTotalSize = new QLabel(this);
    m_pLabelTotalSize->setObjectName(QStringLiteral("labelTotalSize"));
    column->addWidget(m_pLabelDiskName);
    column->addWidget(m_pProgressBarUsed);
    column->addWidget(m_pLabelTotalSize);
    // Stretch 1 gives the spare width to the text column, so the icon keeps its own size.
    row->addLayout(column, 1);
}

NewNvrStorageUnitWidget::~NewNvrStorageUnitWidget() = default;

void NewNvrStorageUnitWidget::setDiskInfo(const ST_MSGDiskReport &disk)
{
    // Two codes have icons of their own; every other status, formatting (6) included, falls to the
    // last icon.
    if (disk.status == recorder_disk::StatusNormal)
        m_strIconPath = QStringLiteral(":/images/default/devconfig/hd_normal.png");
    else if (disk.status == recorder_disk::StatusError)
        m_strIconPath = QStringLiteral(":/images/default/devconfig/hd_alarm.png");
    else
        m_strIconPath = QStringLiteral(":/images/default/devconfig/hd_unenable.png");
    // The icon path is kept as well as the pixmap, because iconPath() reports it.
    m_pLabelImgIcon->setPixmap(QPixmap(m_strIconPath));
    m_pLabelDiskName->setText(devConfigTr("TK_Disk") + QString::number(disk.disk_id));
    m_pLabelTotalSize->setText(recorder_disk::totalSizeText(disk.total_size));
    m_pProgressBarUsed->setValue(recorder_disk::usagePercent(disk.total_size, disk.free_size));
}
