#include "pages/playback/download/FormBackupWidget.h"

#include "pages/playback/download/BackupPaths.h"
#include "pages/playback/download/FormBackupedWidget.h"
#include "pages/playback/download/FormBackupingWidget.h"
#include "pages/playback/download/ReadWriteBackupXML.h"

#include "app/core/AppContext.h"
#include "app/events/DownloadProcessChangeEvent.h"
#include "app/events/DownloadProcessFailedEvent.h"
#include "app/events/VarnokEvent.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"
#include "serverlink/ZRPErrorCodeTranslator.h"
#include "serverlink/ZrpClient.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString backupWindowText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}
} // namespace

FormBackupWidget::FormBackupWidget(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    // A task list the operator keeps open while working: it does not block the window it
    // belongs to (the playback tree and grid stay usable).
    setWindowModality(Qt::NonModal);
    buildForm();
    initForm();
}

FormBackupWidget::~FormBackupWidget()
{
    // The lists hold the task file's pointer: they go first.
    delete m_pTabWidget;
}

void FormBackupWidget::buildForm()
{
    setObjectName(QStringLiteral("FormBackupWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(880, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(10, 8, 10, 38);
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(3);
    title->setContentsMargins(5, 0, 5, 0);
    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("labelBackupIcon"));
    m_pLabelIcon->setFixedSize(20, 20);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelBackupTitle"));
    m_pLabelTitle->setFixedHeight(32);
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setFixedSize(20, 20);
    m_pButtonClose->setFlat(true);
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/main/window_close.png")));
    title->addWidget(m_pLabelIcon);
    title->addWidget(m_pLabelTitle);
    title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    title->addWidget(m_pButtonClose);
    layout->addLayout(title);

    auto *tabs = new QHBoxLayout;
    tabs->setObjectName(QStringLiteral("horizontalLayout_2"));
    tabs->setContentsMargins(30, 5, 30, 5);
    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_pBackuping = new FormBackupingWidget(m_pTabWidget);
    m_pBackuped = new FormBackupedWidget(m_pTabWidget);
    m_pTabWidget->addTab(m_pBackuping, QString());
    m_pTabWidget->addTab(m_pBackuped, QString());
    tabs->addWidget(m_pTabWidget);
    layout->addLayout(tabs, 1);

    auto *tip = new QHBoxLayout;
    tip->setObjectName(QStringLiteral("horizontalLayout_4"));
    tip->setSpacing(0);
    tip->setContentsMargins(40, 5, 30, 0);
    m_pCheckBoxTip = new QCheckBox(this);
    m_pCheckBoxTip->setObjectName(QStringLiteral("checkBoxTip"));
    tip->addWidget(m_pCheckBoxTip);
    tip->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(tip);
}

void FormBackupWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pLabelTitle, BaseHelper::StyleTitleLevel1);
    BaseHelper::setWidgetStyle(this, BaseHelper::StyleBackground1);
    BaseHelper::setWidgetStyle(m_pLabelIcon, BaseHelper::StyleTitleLevel2);
    retranslateTexts();
    connect(m_pButtonClose, &QPushButton::clicked, this, &FormBackupWidget::slot_close);
    connect(m_pCheckBoxTip, &QCheckBox::clicked, this, &FormBackupWidget::slot_isPopupBackupWnd);
    m_pBackupXml = std::make_unique<ReadWriteBackupXML>(QLatin1String(TaskFileName));
    m_pBackuping->setOwnerWindow(this);
    m_pBackuping->setBackupXml(m_pBackupXml.get());
    m_pBackuped->setBackupXml(m_pBackupXml.get());
    m_pTabWidget->setCurrentIndex(0);
    m_pCheckBoxTip->setChecked(AppConfigHelper::instance()->getPopupBackupWndFlag());
}

void FormBackupWidget::retranslateTexts()
{
    m_pLabelTitle->setText(backupWindowText("TK_BackupTask"));
    m_pButtonClose->setToolTip(backupWindowText("TK_Close"));
    m_pCheckBoxTip->setText(backupWindowText("TK_Tip"));
    m_pTabWidget->setTabText(0, backupWindowText("TK_Downloading"));
    m_pTabWidget->setTabText(1, backupWindowText("TK_Backuped"));
}

void FormBackupWidget::slot_close()
{
    hide();
}

void FormBackupWidget::slot_isPopupBackupWnd(bool popup)
{
    AppConfigHelper::instance()->setPopupBackupWndFlag(popup);
}

BackupTaskInfo FormBackupWidget::makeTask(const QString &channelUid, const QString &startTime,
                                          const QString &endTime, int streamId)
{
    BackupTaskInfo task;
    if (channelUid.trimmed().isEmpty()) {
        qDebug() << "ChannelUid is NULL";
        return task;
    }
    ZrpClient *client = ZrpClient::instance();
    if (!client->getChannelByUid(channelUid.toStdString())) {
        qDebug() << "The Point of Channel is NULL";
        return task;
    }
    const QString name = client->getChannelShowName(channelUid.toStdString());
    if (name.trimmed().isEmpty()) {
        qDebug() << "name is NULL";
        return task;
    }
    task.id = channelUid + QLatin1Char('_') + startTime + QLatin1Char('_') + endTime;
    task.channelUid = channelUid;
    task.startTime = startTime;
    task.endTime = endTime;
    task.currTime = startTime;
    task.size = QStringLiteral("0");
    task.dir =
            BackupPaths::taskDir(AppContext::instance()->getRecordPath(), name, startTime, endTime);
    task.precent = QStringLiteral("0%");
    task.channelName = name;
    task.streamId = QString::number(streamId);
    task.state = BackupTaskPaused;
    return task;
}

void FormBackupWidget::slot_download(const QVector<RecordInfoBySegment> &records)
{
    QVector<BackupTaskInfo> tasks;
    for (const RecordInfoBySegment &record : records) {
        QString begin;
        QString end;
        if (!record.segments.isEmpty()) {
            begin = record.segments.first().beginTime;
            end = record.segments.first().endTime;
        }
        const BackupTaskInfo task = makeTask(record.channelUid, begin, end, record.streamId);
        if (!task.isEmpty())
            tasks.append(task);
    }
    m_pBackuping->addTasks(tasks);
}

void FormBackupWidget::slot_download(const QString &channelUid, const QString &beginTime,
                                     const QString &endTime, int streamId)
{
    const BackupTaskInfo task = makeTask(channelUid, beginTime, endTime, streamId);
    QVector<BackupTaskInfo> tasks;
    if (!task.isEmpty())
        tasks.append(task);
    m_pBackuping->addTasks(tasks);
}

bool FormBackupWidget::event(QEvent *event)
{
    switch (int(event->type())) {
    case kDownloadProcessChangeEventType:
        handleProgress(event);
        return true;
    case kDownloadProcessFailedEventType:
        handleFailure(event);
        return true;
    default:
        return KtDialog::event(event);
    }
}

void FormBackupWidget::handleProgress(QEvent *event)
{
    auto *progress = dynamic_cast<DownloadProcessChangeEvent *>(event);
    if (!progress) {
        qWarning() << "FormBackupWidget::event RecordDownloadPorcessChanged is NULL!";
        return;
    }
    QString uid;
    QString begin;
    QString end;
    QString current;
    int percent = 0;
    progress->getValues(uid, begin, end, current, percent);
    const QString key = uid + QLatin1Char('_') + begin + QLatin1Char('_') + end;
    if (m_pBackuping->findTask(key).isEmpty()) {
        qDebug() << "uuid = " + key + "has not downloading!";
        return;
    }
    if (percent < 100) {
        m_pBackuping->updateTaskProgress(key, current, qMax(0, percent));
        return;
    }
    m_pBackuping->stopTask(key, true);
    BackupTaskInfo task = m_pBackuping->findTask(key);
    m_pBackuping->removeTasks({key});
    task.currTime.clear();
    task.precent.clear();
    task.remark.clear();
    m_pBackuped->addFinishedTask(task);
}

void FormBackupWidget::handleFailure(QEvent *event)
{
    auto *failed = dynamic_cast<DownloadProcessFailedEvent *>(event);
    if (!failed) {
        qWarning() << "FormBackupWidget::event DownloadProcessFailedEvent is NULL!";
        return;
    }
    QString key;
    int code = 0;
    bool stop = false;
    failed->getValues(key, code, stop);
    if (code == 0 || key.isEmpty())
        return;
    if (m_pBackuping->findTask(key).isEmpty()) {
        qDebug() << "A failure of a download that is not listed is dropped" << code;
        return;
    }
    m_pBackuping->setTaskRemark(key, ZRPErrorCodeTranslator::instance()->translate(code));
    m_pBackuping->stopTask(key, stop);
    m_pBackuping->markTaskFailed(key);
}

#include "moc_FormBackupWidget.cpp"
