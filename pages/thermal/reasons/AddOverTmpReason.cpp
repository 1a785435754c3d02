#include "pages/thermal/reasons/AddOverTmpReason.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "platform/parlex/generated/ParlexThermal.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/KtTabsWidget.h"
#include "widgets/layout/KtFlowView.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AddOverTmpReason::AddOverTmpReason(QWidget *parent)
    : KtDialog(parent)
{
    setWindowModality(Qt::NonModal);
    setObjectName(QStringLiteral("AddOverTmpReason"));
    setWindowTitle(QStringLiteral("Form"));
    resize(239, 191);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->addStretch(1);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pClose->setFixedSize(30, 30);
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    top->addWidget(m_pClose);
    column->addLayout(top);
    connect(m_pClose, &QPushButton::clicked, this, &AddOverTmpReason::on_pushButtonClose_clicked);
    hide();
    initForm();
}

void AddOverTmpReason::initForm()
{
    installEventFilter(this);
    if (!m_pSubmit)
        m_pSubmit = new SubmitWait(this);
    if (!m_pFlow) {
        m_pFlow = new KtFlowView(this, QMargins(1, 5, 1, 5), 5, 5, 5);
        layout()->addWidget(m_pFlow);
        m_pWait = new WaitingState(m_pFlow);
        m_pWait->setVeilsContent(true);
    }
}

void AddOverTmpReason::showWindow()
{
    activateWindow();
    show();
}

void AddOverTmpReason::doAfterWidgetShow()
{
    setFocus(Qt::OtherFocusReason);
    getOverTmpReasonType();
}

void AddOverTmpReason::doCancel()
{
    close();
}

bool AddOverTmpReason::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowDeactivate) {
            close();
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            return true;
    }
    return KtDialog::eventFilter(watched, event);
}

void AddOverTmpReason::getOverTmpReasonType()
{
    qDebug() << "AddOverTmpReason::getOverTmpReasonType()";
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexGetOverTemperatureReasonRequestMessage request;
    ParlexGetOverTemperatureReasonResponseMessage response;
    // The reasons shown before are veiled while these are awaited; a load begun meanwhile
    // takes over; a failure is said over them, with Retry.
    const WaitingState::Outcome outcome = m_pWait->runRequest(
            [&] { return ai->getOverTempReason(request, response); },
            [ai] {
                return AppLanguageTr::withReason(
                        AppLanguageTr::text(QStringLiteral("TK_GetFailed")), ai->getErrorString());
            },
            [this] { getOverTmpReasonType(); });
    if (outcome != WaitingState::Answered) {
        if (outcome == WaitingState::Failed)
            qWarning() << "getOverTmpReasonType fail " << ai->getErrorString();
        return;
    }
    m_reasons = response.reason_list;
    loadType();
}

void AddOverTmpReason::clearTabs()
{
    for (KtTabsWidget *tab : m_tabs) {
        disconnect(tab, nullptr, this, nullptr);
        tab->deleteLater();
    }
    m_tabs.clear();
    m_pFlow->clear();
}

void AddOverTmpReason::loadType()
{
    qDebug() << "AddOverTmpReason::loadType ";
    clearTabs();
    for (const auto &reason : m_reasons) {
        auto *tab = new KtTabsWidget(this);
        tab->setTabMode(1);
        tab->setTabInfo(AppTranslationHelper::translate(reason.second.c_str()), reason.first);
        connect(tab, &KtTabsWidget::deleteTab, this, &AddOverTmpReason::slotDeleteType);
        m_pFlow->addWidget(tab);
        m_tabs << tab;
    }
    auto *add = new KtTabsWidget(this);
    add->setTabMode(2);
    connect(add, &KtTabsWidget::addTab, this, &AddOverTmpReason::slotAddType);
    m_pFlow->addWidget(add);
    m_tabs << add;
}

void AddOverTmpReason::slotAddType(QString name)
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexAddOverTemperatureReasonRequestMessage request;
    request.setReasonTypeName(name.toStdString());
    ParlexAddOverTemperatureReasonResponseMessage response;
    if (!ai->addOverTempReason(request, response)) {
        qWarning() << "slotAddType fail " << name << ai->getErrorString();
        setTips(AppLanguageTr::text(QStringLiteral("TK_AddFailed")), 3);
        return;
    }
    ZrpClient::instance()->addOverTmpReason(response.id, name.toStdString());
    getOverTmpReasonType();
}

QString AddOverTmpReason::deleteFailureText(int code, const QString &errorText)
{
    return code == kReasonInUse ? AppLanguageTr::text(QStringLiteral("TK_OverReasonTypeUsing"))
                                : errorText;
}

void AddOverTmpReason::slotDeleteType(int id)
{
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    ParlexDeleteOverTemperatureReasonRequestMessage request;
    request.id = id;
    ParlexDeleteOverTemperatureReasonResponseMessage response;
    if (!ai->deleteOverTempReason(request, response)) {
        qWarning() << "slotDeleteType fail " << id << ai->getErrorString();
        setTips(deleteFailureText(ai->getLastErrorCode(), ai->getErrorString()), 3);
        return;
    }
    ZrpClient::instance()->deleteOverTmpReason(id);
    getOverTmpReasonType();
}

void AddOverTmpReason::on_pushButtonClose_clicked()
{
    close();
}

#include "moc_AddOverTmpReason.cpp"
