#include "pages/playback/download/FormBackupedWidget.h"

#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QString backupedText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QList<KtTableColumn> backupedColumns()
{
    return {
            KtTableColumn(backupedText("TK_Id"), 0.1, 1),
            KtTableColumn(backupedText("TK_ChannelName"), 0.2, 4),
            KtTableColumn(backupedText("TK_StartTime"), 0.2, 5),
            KtTableColumn(backupedText("TK_EndTime"), 0.2, 5),
            KtTableColumn(backupedText("TK_FilePath"), 0.5, 4),
    };
}
} // namespace

FormBackupedWidget::FormBackupedWidget(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    m_pMessageDialog = new KtMessageDialog(this);
    initForm();
}

void FormBackupedWidget::buildForm()
{
    setObjectName(QStringLiteral("FormBackupedWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(0);
    row->setContentsMargins(0, 5, 0, 5);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButtonClear = new QPushButton(this);
    m_pButtonClear->setObjectName(QStringLiteral("pushButtonClear"));
    m_pButtonClear->setIcon(QIcon(QStringLiteral(":/images/default/playback/trash.png")));
    row->addWidget(m_pButtonClear);
    layout->addLayout(row);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QStringLiteral("widgetBackupedTable"));
    layout->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pPageTool);
}

void FormBackupedWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pButtonClear, BaseHelper::StyleLightButton);
    m_pTable->setTableHeader(backupedColumns(), true, KtOperatorNone, true);
    m_pTable->setOpenLastColumnFile(true);
    retranslateTexts();
    m_pPageTool->hide();
    connect(m_pButtonClear, &QPushButton::clicked, this,
            &FormBackupedWidget::slot_clearBackupedTask);
}

void FormBackupedWidget::retranslateTexts()
{
    m_pButtonClear->setText(backupedText("TK_Clear"));
    m_pTable->updateHeaderLabels(backupedColumns());
}

void FormBackupedWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    if (m_bFirstShowTable) {
        m_bFirstShowTable = false;
        reloadFinishedTasks();
    }
}

void FormBackupedWidget::setBackupXml(ReadWriteBackupXML *xml)
{
    m_pBackupXml = xml;
    if (!xml)
        return;
    xml->createXML();
    xml->createXML();
    // Known from the start, so a download finished before the tab is first shown is not
    // entered twice.
    xml->readBackupedData(m_vecTasks);
}

QList<KtTableDataList> FormBackupedWidget::buildRows(const QVector<BackupTaskInfo> &tasks,
                                                     int first) const
{
    QList<KtTableDataList> rows;
    int number = first;
    for (const BackupTaskInfo &task : tasks) {
        auto cell = [](const QString &text) {
            KtTableData data;
            data.m_strText = text;
            data.m_strToolTip = text;
            return data;
        };
        KtTableData id = cell(QString::number(++number));
        id.m_strDataId = task.id;
        id.m_bEnabled = true;
        rows.append({id, cell(task.channelName), cell(task.startTime), cell(task.endTime),
                     cell(task.dir)});
    }
    return rows;
}

void FormBackupedWidget::addFinishedTask(const BackupTaskInfo &task)
{
    for (const BackupTaskInfo &listed : qAsConst(m_vecTasks)) {
        if (listed.id == task.id)
            return;
    }
    m_vecTasks.append(task);
    if (m_pBackupXml) {
        m_pBackupXml->createXML();
        m_pBackupXml->addXMLNode(ReadWriteBackupXML::Backuped, {task});
    }
    if (!m_bFirstShowTable)
        m_pTable->appendTableData(buildRows({task}, m_pTable->rowCount()));
}

void FormBackupedWidget::reloadFinishedTasks()
{
    if (m_pBackupXml) {
        QVector<BackupTaskInfo> read;
        m_pBackupXml->readBackupedData(read);
        m_vecTasks = read;
    }
    m_pTable->setTableData(buildRows(m_vecTasks, 0));
}

void FormBackupedWidget::slot_clearBackupedTask()
{
    if (m_pTable->getCheckedDataIds().isEmpty()) {
        KtMessageBoxFlowDownWidget::showMessage(backupedText("TK_NoSelectItem"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return;
    }
    disconnect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, nullptr, nullptr);
    connect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, this,
            &FormBackupedWidget::slot_confirmToDelete);
    m_pMessageDialog->showMessage(backupedText("TK_Backuped"), backupedText("TK_ItemDeleteConfim"),
                                  1);
}

void FormBackupedWidget::slot_confirmToDelete()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    m_pButtonClear->setEnabled(false);
    if (m_pBackupXml)
        m_pBackupXml->deleteXML(ids, ReadWriteBackupXML::Backuped);
    else
        m_vecTasks.erase(
                std::remove_if(m_vecTasks.begin(), m_vecTasks.end(),
                               [&ids](const BackupTaskInfo &t) { return ids.contains(t.id); }),
                m_vecTasks.end());
    reloadFinishedTasks();
    m_pButtonClear->setEnabled(true);
}

#include "moc_FormBackupedWidget.cpp"
