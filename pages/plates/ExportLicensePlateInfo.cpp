#include "pages/plates/ExportLicensePlateInfo.h"

#include "app/style/BaseHelper.h"
#include "pages/plates/PlateRules.h"
#include "pages/plates/PlatesTr.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/sheet/ExcelHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

ExportLicensePlateInfo::ExportLicensePlateInfo(QWidget *parent)
    : KtDialog(parent)
{
    buildForm();
    initForm();
    setWindowModality(Qt::WindowModal);
    retranslateTexts();
}

void ExportLicensePlateInfo::buildForm()
{
    setObjectName(QStringLiteral("ExportLicensePlateInfo"));
    resize(400, 300);
    auto *outer = new QVBoxLayout(this);
    const TitleRow title = addTitleRow(outer, QStringLiteral(":/images/default/ai/export_16.png"));
    m_pIcon = title.icon;
    m_pIcon->setObjectName(QStringLiteral("label_5"));
    m_pTitle = title.title;
    m_pTitle->setObjectName(QStringLiteral("labeltitle"));
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    outer->addSpacing(50);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_12"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout_5"));
    column->setSpacing(16);
    m_pTemplet = new QPushButton(this);
    m_pTemplet->setObjectName(QStringLiteral("pushButtonExportLicensePlateInfoTemplet"));
    m_pExport = new QPushButton(this);
    m_pExport->setObjectName(QStringLiteral("pushButtonExportLicensePlateInfo"));
    for (QPushButton *b : {m_pTemplet, m_pExport}) {
        b->setMinimumSize(200, 35);
        b->setMaximumWidth(200);
        b->setFocusPolicy(Qt::NoFocus);
        column->addWidget(b);
    }
    row->addStretch();
    row->addLayout(column);
    row->addStretch();
    outer->addLayout(row);
    outer->addSpacing(49);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    outer->addWidget(line);
    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_14"));
    bottom->addStretch();
    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtoncancel"));
    m_pCancel->setMinimumSize(80, 28);
    bottom->addWidget(m_pCancel);
    outer->addLayout(bottom);
    BaseHelper::setWidgetStyle(line, BaseHelper::StyleFrameCutLine);
    connect(m_pTemplet, &QPushButton::clicked, this,
            &ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfoTemplet_clicked);
    connect(m_pExport, &QPushButton::clicked, this,
            &ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfo_clicked);
    connect(m_pClose, &QPushButton::clicked, this,
            &ExportLicensePlateInfo::on_pushButtonClose_clicked);
    connect(m_pCancel, &QPushButton::clicked, this,
            &ExportLicensePlateInfo::on_pushButtoncancel_clicked);
}

void ExportLicensePlateInfo::initForm()
{
    BaseHelper::setWidgetStyle(m_pTitle, BaseHelper::StyleTitleLevel1);
    for (QPushButton *b : {m_pTemplet, m_pExport, m_pCancel})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
}

void ExportLicensePlateInfo::retranslateTexts()
{
    m_pTitle->setText(plateTr("TK_ExportLicensePlate"));
    m_pTemplet->setText(plateTr("TK_ExportTemplet"));
    m_pExport->setText(plateTr("TK_ExportLicensePlate"));
    m_pCancel->setText(plateTr("TK_Cancel"));
}

QString ExportLicensePlateInfo::proposedExportPath(const QString &folder, const QDateTime &now)
{
    return QStringLiteral("%1/LicensePlateExport_%2.xlsx")
            .arg(folder, now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfoTemplet_clicked()
{
    const QString path =
            m_chooser.saveFile(this, plateTr("TK_SaveImportResult"),
                               QStringLiteral("%1/templetLicensePlate.xlsx")
                                       .arg(FileDialogFolder::start(FileDialogFolder::Workbook)),
                               QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    const ExcelSaveResult saved =
            ExcelHelper::instance()->setExcel(path, {PlateRules::sheetHeader()});
    if (!saved) {
        setTips(saved.report(QString(), plateTr("TK_ExportFailed")), 2);
        return;
    }
    emit exportSuccess(saved.filePath());
    closeDialog();
}

void ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfo_clicked()
{
    const QString path = m_chooser.saveFile(
            this, plateTr("TK_SaveImportResult"),
            proposedExportPath(FileDialogFolder::start(FileDialogFolder::Workbook),
                               QDateTime::currentDateTime()),
            QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    closeDialog();
    emit signalStartExportLicensePlate(path);
}

void ExportLicensePlateInfo::on_pushButtonClose_clicked()
{
    closeDialog();
}

void ExportLicensePlateInfo::on_pushButtoncancel_clicked()
{
    closeDialog();
}

void ExportLicensePlateInfo::doCancel()
{
    closeDialog();
}
