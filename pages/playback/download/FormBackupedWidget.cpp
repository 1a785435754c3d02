#include "pages/playback/download/FormBackupedWidget.h"

#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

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
    : BackupListWidget(parent)
{
    buildFrame("FormBackupedWidget", "widgetBackupedTable", 0, 0, [this](QHBoxLayout *row) {
        m_pButtonClear = new QPushButton(this);
        m_pButtonClear->setObjectName(QStringLiteral("pushButtonClear"));
        m_pButtonClear->setIcon(QIcon(QStringLiteral(":/images/default/playback/trash.png")));
        row->addWidget(m_pButtonClear);
    });
    initForm();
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

void FormBackupedWidget::fillTable()
{
    reloadFinishedTasks();
}

void FormBackupedWidget::setBackupXml(ReadWriteBackupXML *xml)
{
    if (!attachXml(xml))
        return;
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
        rows.append({idCell(++number, task), cell(task.channelName), cell(task.startTime),
                     cell(task.endTime), cell(task.dir)});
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
    if (checkedIdsOrWarn().isEmpty())
        return;
    askToDelete("TK_Backuped", this, &FormBackupedWidget::slot_confirmToDelete);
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
