#include "pages/devices/DevExportDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/devices/DeviceSheet.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DevExportDialog::DevExportDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("DevExportDialog"));
    resize(410, 355);
    auto *vertical = new QVBoxLayout(this);
    const TitleRow title =
            addTitleRow(vertical, QStringLiteral(":/images/default/ai/export_16.png"));
    m_pLabelTitle = title.title;
    QPushButton *close = title.close;
    vertical->addStretch();
    m_pPushButtonExportTemplet = new QPushButton(this);
    m_pPushButtonExportTemplet->setObjectName(QStringLiteral("pushButtonExportTemplet"));
    m_pPushButtonExportDev = new QPushButton(this);
    m_pPushButtonExportDev->setObjectName(QStringLiteral("pushButtonExportDev"));
    for (QPushButton *b : {m_pPushButtonExportTemplet, m_pPushButtonExportDev}) {
        b->setFixedWidth(200);
        BaseHelper::setWidgetStyle(b, 0);
        vertical->addWidget(b, 0, Qt::AlignHCenter);
    }
    vertical->addStretch();
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(line, 12);
    vertical->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_pPushButtonCancel->setMinimumSize(80, 28);
    BaseHelper::setWidgetStyle(m_pPushButtonCancel, 0);
    buttons->addWidget(m_pPushButtonCancel);
    vertical->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &KtDialog::closeDialog);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this, &KtDialog::closeDialog);
    connect(m_pPushButtonExportDev, &QPushButton::clicked, this,
            &DevExportDialog::on_pushButtonExportDev_clicked);
    connect(m_pPushButtonExportTemplet, &QPushButton::clicked, this,
            &DevExportDialog::on_pushButtonExportTemplet_clicked);
    hide();
    initForm();
}

void DevExportDialog::initForm()
{
    retranslateTexts();
}

void DevExportDialog::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_ExportDev")));
    m_pPushButtonExportTemplet->setText(AppLanguageTr::text(QStringLiteral("TK_ExportTemplet")));
    m_pPushButtonExportDev->setText(AppLanguageTr::text(QStringLiteral("TK_ExportDev")));
    m_pPushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
}

void DevExportDialog::on_pushButtonExportDev_clicked()
{
    const QString defaultPath =
            QStringLiteral("%1/DeviceExport_%2.xlsx")
                    .arg(FileDialogFolder::start(FileDialogFolder::Workbook),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path =
            FileDialogFolder::saveFile(this, FileDialogFolder::Workbook,
                                       AppLanguageTr::text(QStringLiteral("TK_SaveImportResult")),
                                       defaultPath, QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    emit signalStartExportDevices(path);
    closeDialog();
}

ExcelSaveResult DevExportDialog::writeTemplate(const QString &path)
{
    return ExcelHelper::instance()->setExcel(path, {DeviceSheet::headerRow()});
}

void DevExportDialog::on_pushButtonExportTemplet_clicked()
{
    const QString path = FileDialogFolder::saveFile(
            this, FileDialogFolder::Workbook,
            AppLanguageTr::text(QStringLiteral("TK_SaveImportResult")),
            QStringLiteral("%1/Device_Templet.xlsx")
                    .arg(FileDialogFolder::start(FileDialogFolder::Workbook)),
            QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    const ExcelSaveResult saved = writeTemplate(path);
    if (!saved) {
        KtMessageBoxFlowDownWidget::showMessage(
                saved.report(QString(),
                             AppLanguageTr::text(QStringLiteral("TK_ExportTempletFaile"))),
                this, KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    emit signalExportTmpSuccess(saved.filePath());
}

#include "moc_DevExportDialog.cpp"
