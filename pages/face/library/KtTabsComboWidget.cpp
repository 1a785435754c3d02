#include "pages/face/library/KtTabsComboWidget.h"

#include "app/i18n/AppTranslationHelper.h"
#include "pages/face/library/FaceLibTr.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/WaitingState.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/KtTabsWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/layout/KtFlowView.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

KtTabsComboWidget::KtTabsComboWidget(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("KtTabsComboWidget"));
    resize(239, 227);
    setWindowModality(Qt::NonModal);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pFlow = new KtFlowView(this, QMargins(1, 5, 1, 5), 5, 5, 5);
    layout->addWidget(m_pFlow);
    m_pWait = new WaitingState(m_pFlow);
    m_pWait->setVeilsContent(true);
    m_pSubmit = new SubmitWait(this);
    initForm();
}

void KtTabsComboWidget::initForm()
{
    installEventFilter(this);
}

void KtTabsComboWidget::retranslateTexts()
{
    loadType();
}

void KtTabsComboWidget::openTypes()
{
    activateWindow();
    setFocus();
    // The popup opens at once and shows that its types are awaited.
    show();
    loadTypes();
}

void KtTabsComboWidget::loadTypes()
{
    qDebug() << " getPersonType";
    ParlexGetPersonTypeRequestMessage request;
    request.user_id = int(ZrpClient::instance()->getUserId());
    ParlexGetPersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // The types shown before are veiled while these are awaited; a load begun meanwhile takes
    // over; a failure is said over them, with Retry.
    const WaitingState::Outcome outcome = m_pWait->runRequest(
            [&] { return ai->getPersonType(request, response); },
            [ai] {
                return AppLanguageTr::withReason(faceTr("TK_GetFailed"), ai->getErrorString());
            },
            [this] { loadTypes(); });
    if (outcome != WaitingState::Answered) {
        if (outcome == WaitingState::Failed)
            qDebug() << "getPersonType fail " << ai->getErrorString();
        return;
    }
    m_vecTypes = response.type_list;
    loadType();
}

void KtTabsComboWidget::loadType()
{
    qDebug() << "KtTabsComboWidget::loadType ";
    for (KtTabsWidget *chip : qAsConst(m_listTabs)) {
        chip->disconnect(this);
        chip->hide();
        chip->deleteLater();
    }
    m_listTabs.clear();
    m_pFlow->clear();
    for (const auto &t : m_vecTypes) {
        auto *chip = new KtTabsWidget(this);
        chip->setTabMode(1);
        chip->setTabInfo(AppTranslationHelper::recordText(t.second), t.first);
        connect(chip, &KtTabsWidget::deleteTab, this, &KtTabsComboWidget::slotDeleteType);
        m_pFlow->addWidget(chip);
        m_listTabs << chip;
    }
    auto *add = new KtTabsWidget(this);
    add->setTabMode(2);
    connect(add, &KtTabsWidget::addTab, this, &KtTabsComboWidget::slotAddType);
    m_pFlow->addWidget(add);
    m_listTabs << add;
}

void KtTabsComboWidget::slotAddType(QString typeName)
{
    // One change of the types at a time; the popup shows that it waits.
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ParlexAddPersonTypeRequestMessage request;
    request.setTypeName(typeName.toStdString());
    ParlexAddPersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->addPersonType(request, response)) {
        qDebug() << "addPersonType fail " << typeName << ai->getErrorString();
        setTips(faceTr("TK_AddFailed") + ai->getErrorString(), 3);
        return;
    }
    ParlexPersonType type;
    type.set_id(response.id);
    type.set_type_name(typeName.toStdString());
    ZrpClient::instance()->addPersonType(type);
    loadTypes();
}

int KtTabsComboWidget::slotExistPerson(int typeId)
{
    ParlexGetPersonRequestMessage request;
    request.person_type_id = typeId;
    request.page_number = 1;
    request.page_size = 50;
    request.setListGroupID({});
    ParlexGetPersonResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    const ZrpPageInfo kept = ai->getPageInfo();
    const bool ok = ai->getPerson(request, response);
    ai->setPageInfo(kept);
    if (!ok) {
        qDebug() << " getperson fail" << ai->getErrorString();
        return -1;
    }
    return response.persons.empty() ? 0 : 1;
}

void KtTabsComboWidget::slotDeleteType(int typeId)
{
    qDebug() << "slotDeleteType" << typeId;
    const int used = slotExistPerson(typeId);
    if (used < 0) {
        // Without the platform's answer the type might be in use: keep it.
        setTips(faceTr("TK_DeleteFailed") + ZRPClientAIManager::instance()->getErrorString(), 3);
        return;
    }
    if (used > 0) {
        setTips(faceTr("TK_TypeUsing"), 2);
        return;
    }
    m_nPendingDelete = typeId;
    if (!m_pConfirm) {
        m_pConfirm = new KtMessageDialog(parentWidget() ? parentWidget() : this);
        connect(m_pConfirm, &KtMessageDialog::signalConfirmed, this,
                &KtTabsComboWidget::deleteConfirmed);
    }
    m_pConfirm->showMessage(faceTr("TK_Type"), faceTr("TK_DeleteTypeConfirm"), 1);
}

void KtTabsComboWidget::deleteConfirmed()
{
    const int typeId = m_nPendingDelete;
    m_nPendingDelete = -1;
    if (typeId < 0)
        return;
    const SubmitWait::Scope waiting(m_pSubmit);
    if (!waiting.started())
        return;
    ParlexDeletePersonTypeRequestMessage request;
    request.id = typeId;
    ParlexDeletePersonTypeResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->deletePersonType(request, response)) {
        qDebug() << "deletePersonType fail " << typeId << ai->getErrorString();
        setTips(faceTr("TK_DeleteFailed") + ai->getErrorString(), 3);
        return;
    }
    ZrpClient::instance()->deletePersonType(typeId);
    loadTypes();
}

bool KtTabsComboWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::WindowDeactivate) {
            hide();
            return true;
        }
        if (event->type() == QEvent::WindowActivate)
            return true;
    }
    return KtDialog::eventFilter(watched, event);
}
