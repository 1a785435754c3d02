#include "pages/playback/download/BackupListWidget.h"

#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QString backupListText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

BackupListWidget::BackupListWidget(QWidget *parent)
    : BaseWidget(parent)
{
}

void BackupListWidget::buildFrame(const char *objectName, const char *tableName, int spacing,
                                  int rightMargin,
                                  const std::function<void(QHBoxLayout *row)> &addButtons)
{
    setObjectName(QLatin1String(objectName));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(spacing);
    row->setContentsMargins(0, 5, rightMargin, 5);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addButtons(row);
    layout->addLayout(row);
    m_pTable = new KtTableView(this);
    m_pTable->setObjectName(QLatin1String(tableName));
    layout->addWidget(m_pTable, 1);
    m_pPageTool = new KtPageToolView(this);
    m_pPageTool->setObjectName(QStringLiteral("widgetPageTool"));
    layout->addWidget(m_pPageTool);
    m_pMessageDialog = new KtMessageDialog(this);
}

bool BackupListWidget::attachXml(ReadWriteBackupXML *xml)
{
    m_pBackupXml = xml;
    if (!xml)
        return false;
    xml->createXML();
    xml->createXML();
    return true;
}

KtTableData BackupListWidget::cell(const QString &text)
{
    KtTableData data;
    data.m_strText = text;
    data.m_strToolTip = text;
    return data;
}

KtTableData BackupListWidget::idCell(int number, const BackupTaskInfo &task)
{
    KtTableData id = cell(QString::number(number));
    id.m_strDataId = task.id;
    id.m_bEnabled = true;
    return id;
}

QStringList BackupListWidget::checkedIdsOrWarn()
{
    const QStringList ids = m_pTable->getCheckedDataIds();
    if (ids.isEmpty())
        KtMessageBoxFlowDownWidget::showMessage(backupListText("TK_NoSelectItem"), this,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
    return ids;
}

void BackupListWidget::disconnectConfirmation()
{
    disconnect(m_pMessageDialog, &KtMessageDialog::signalConfirmed, nullptr, nullptr);
}

void BackupListWidget::showDeleteQuestion(const char *titleKey)
{
    m_pMessageDialog->showMessage(backupListText(titleKey), backupListText("TK_ItemDeleteConfim"),
                                  1);
}

void BackupListWidget::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    if (m_bFirstShowTable) {
        m_bFirstShowTable = false;
        fillTable();
    }
}

#include "moc_BackupListWidget.cpp"
