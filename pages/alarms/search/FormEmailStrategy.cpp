#include "pages/alarms/search/FormEmailStrategy.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/strategy/MailStrategyEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString mailTr(const char *key)
{
    return AppLanguageTr::text(QString::fromLatin1(key));
}
} // namespace

void FormEmailStrategy::setEditorCreator(EditorCreator creator)
{
    MailStrategyEditor::setCreator(std::move(creator));
}

FormEmailStrategy::FormEmailStrategy(QWidget *parent)
    : BaseWidget(parent)
{
    buildForm();
    initForm();
}

FormEmailStrategy::~FormEmailStrategy() = default;

void FormEmailStrategy::buildForm()
{
    resize(676, 294);
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout();
    left->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("widget"));
    header->setFixedHeight(36);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 0, 0, 0);
    m_pLabelStrategy = new QLabel(header);
    m_pLabelStrategy->setObjectName(QStringLiteral("labelStrategy"));
    m_pButtonAdd = new QPushButton(header);
    m_pButtonAdd->setObjectName(QStringLiteral("pushButtonAddStrategy"));
    m_pButtonAdd->setIcon(QIcon(QStringLiteral(":/images/default/liveview/ptz_plus.png")));
    headerLayout->addWidget(m_pLabelStrategy);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_pButtonAdd);
    left->addWidget(header);
    m_pListWidgetStrategy = new QListWidget(this);
    m_pListWidgetStrategy->setObjectName(QStringLiteral("listWidgetStrategy"));
    left->addWidget(m_pListWidgetStrategy, 1);
    m_pWidgetConfig = new QWidget(this);
    m_pWidgetConfig->setObjectName(QStringLiteral("widgetConfig"));
    outer->addLayout(left, 1);
    outer->addWidget(m_pWidgetConfig, 5);
}

void FormEmailStrategy::initForm()
{
    BaseHelper::setWidgetStyle(m_pLabelStrategy, 7);
    BaseHelper::setWidgetStyle(m_pListWidgetStrategy, 15);
    m_mapEditors.clear();
    m_vecStrategies.clear();
    connect(m_pButtonAdd, &QPushButton::clicked, this, &FormEmailStrategy::slot_addStrategy);
    m_pDeleteWait = new SubmitWait(this, {m_pButtonAdd, m_pListWidgetStrategy});
    retranslateTexts();
}

void FormEmailStrategy::retranslateTexts()
{
    m_pLabelStrategy->setText(mailTr("TK_FaceStrategy"));
    m_pButtonAdd->setToolTip(mailTr("TK_AddStrategy"));
}

void FormEmailStrategy::connectList(bool on)
{
    if (on)
        connect(m_pListWidgetStrategy, &QListWidget::currentItemChanged, this,
                &FormEmailStrategy::slot_ItemsChange, Qt::UniqueConnection);
    else
        disconnect(m_pListWidgetStrategy, &QListWidget::currentItemChanged, this,
                   &FormEmailStrategy::slot_ItemsChange);
}

void FormEmailStrategy::doAfterWidgetShow()
{
    loadStrategies();
    if (!m_vecStrategies.isEmpty()) {
        m_pListWidgetStrategy->setCurrentRow(0);
        m_pCurrentEditor = m_mapEditors.value(m_pListWidgetStrategy->item(0));
        if (m_pCurrentEditor)
            m_pCurrentEditor->show();
    }
    connectList(true);
}

void FormEmailStrategy::loadStrategies()
{
    ParlexGetMailStrategyResponseMessage response;
    if (!ZRPClientAIManager::instance()->getMailStrategy(response))
        return;
    for (const ST_MSGMailStrategy &s : response.strategy_list) {
        MailStrategyInfo info;
        info.set_recipient_list(s.recipients);
        info.set_strategy(s.strategy);
        addStrategyItem(info);
    }
}

void FormEmailStrategy::addStrategyItem(MailStrategyInfo strategy)
{
    const QString defaultName = mailTr("TK_FaceStrategy") + QString::number(m_nAdded + 1);
    ParlexMailStrategy record = strategy.get_strategy();
    QString name = QString::fromStdString(record.get_strategy_name());
    if (name.isEmpty()) {
        name = defaultName;
        record.set_strategy_name(name.toStdString());
        strategy.set_strategy(record);
    }
    auto *item = new QListWidgetItem(name);
    item->setSizeHint(QSize(100, 40));
    m_pListWidgetStrategy->addItem(item);
    m_pListWidgetStrategy->setCurrentItem(item);
    m_vecStrategies.append(strategy);

    if (!m_pConfigLayout)
        m_pConfigLayout = new QHBoxLayout(m_pWidgetConfig);
    MailStrategyEditor *editor = MailStrategyEditor::create(m_pWidgetConfig);
    editor->hide();
    editor->setStrategy(strategy);
    m_pCurrentEditor = editor;
    connect(editor, &MailStrategyEditor::signal_deleteStrategy, this,
            &FormEmailStrategy::slot_deleteStrategy);
    connect(editor, &MailStrategyEditor::signal_updateItemText, this,
            &FormEmailStrategy::slot_updateItemText);
    m_pConfigLayout->addWidget(editor);
    m_mapEditors.insert(item, editor);
    ++m_nAdded;
}

void FormEmailStrategy::slot_addStrategy(bool)
{
    connectList(false);
    if (m_pCurrentEditor)
        m_pCurrentEditor->hide();
    MailStrategyInfo info;
    info.set_recipient_list({std::string()});
    ParlexMailStrategy strategy;
    strategy.set_id(-1);
    strategy.set_image_quality(2);
    strategy.set_trans_mode(0);
    strategy.set_host_port(25);
    strategy.set_strategy_name(std::string());
    info.set_strategy(strategy);
    addStrategyItem(info);
    m_pCurrentEditor->show();
    connectList(true);
}

void FormEmailStrategy::slot_ItemsChange(QListWidgetItem *current, QListWidgetItem *)
{
    if (m_pCurrentEditor)
        m_pCurrentEditor->hide();
    if (MailStrategyEditor *editor = m_mapEditors.value(current)) {
        m_pCurrentEditor = editor;
        editor->show();
    }
}

void FormEmailStrategy::slot_updateItemText(const QString &text)
{
    if (QListWidgetItem *item = m_pListWidgetStrategy->currentItem())
        item->setText(text);
}

void FormEmailStrategy::slot_deleteStrategy()
{
    if (!m_pCurrentEditor)
        return;
    if (m_pCurrentEditor->strategyId() == -1) {
        removeCurrentStrategy();
        return;
    }
    if (!m_pConfirmDialog) {
        m_pConfirmDialog = new KtMessageDialog(this);
        connect(m_pConfirmDialog, &KtMessageDialog::signalConfirmed, this,
                &FormEmailStrategy::slot_confirmedDeleteStrategy);
    }
    m_pConfirmDialog->showMessage(mailTr("TK_AlarmMail"), mailTr("TK_DevDeleteConfim"),
                                  KtMessageDialog::Question);
}

void FormEmailStrategy::slot_confirmedDeleteStrategy()
{
    if (!m_pCurrentEditor)
        return;
    const SubmitWait::Scope waiting(m_pDeleteWait);
    if (!waiting.started())
        return;
    ParlexDelMailStrategyRequestMessage request;
    request.setListID({m_pCurrentEditor->strategyId()});
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (ai->deleteMailStrategy(request)) {
        // Removed first: a form going away takes the shown tips with it.
        removeCurrentStrategy();
        showToast(mailTr("TK_DeleteSuccess"), KtMessageBoxFlowDownWidget::MessageSuccess);
        return;
    }
    // The platform still holds the strategy: it stays listed.
    const QString text = ai->getLastErrorCode() == kStrategyInUse ? mailTr("TK_NoDeleteMail")
                                                                  : ai->getErrorString();
    showToast(text, KtMessageBoxFlowDownWidget::MessageError);
}

void FormEmailStrategy::showToast(const QString &text, int type)
{
    m_nLastToastType = type;
    KtMessageBoxFlowDownWidget::showMessage(
            text, this, static_cast<KtMessageBoxFlowDownWidget::MessageType>(type));
}

void FormEmailStrategy::removeCurrentStrategy()
{
    connectList(false);
    const int row = m_pListWidgetStrategy->currentRow();
    if (row >= 0) {
        QListWidgetItem *item = m_pListWidgetStrategy->takeItem(row);
        if (row < m_vecStrategies.size())
            m_vecStrategies.remove(row);
        MailStrategyEditor *editor = m_mapEditors.take(item);
        delete item;
        if (editor == m_pCurrentEditor)
            m_pCurrentEditor = nullptr;
        delete editor;
    }
    if (!m_vecStrategies.isEmpty()) {
        m_pListWidgetStrategy->setCurrentRow(0);
        m_pCurrentEditor = m_mapEditors.value(m_pListWidgetStrategy->item(0));
        if (m_pCurrentEditor)
            m_pCurrentEditor->show();
    } else {
        delete m_pConfigLayout;
        m_pConfigLayout = nullptr;
        m_pCurrentEditor = nullptr;
        m_nAdded = 0;
    }
    connectList(true);
}

#include "moc_FormEmailStrategy.cpp"
