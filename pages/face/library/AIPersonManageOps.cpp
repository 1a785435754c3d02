// The person-library page: person, library and filter operations.
#include "pages/face/library/AIPersonManage.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/face/library/AddLibWidget.h"
#include "pages/face/library/FaceLibTr.h"
#include "pages/face/library/FormAddPersonInfo.h"
#include "pages/face/library/FormLibSet.h"
#include "pages/face/library/LibTreeView.h"
#include "pages/face/library/PersonSearchDlg.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/parlex/generated/ParlexPersonsMeta.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/controls/FilterTipsLab.h"
#include "widgets/dialog/KtLoaddingWidget.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/picture/Piclab.h"
#include "widgets/table/KtOperatorType.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// ---- persons ----

void AIPersonManage::createPersonWidget()
{
    if (m_pPersonInfoDlg)
        return;
    KtLoaddingWidget spinner(this, true);
    spinner.startLoadding();
    m_pPersonInfoDlg = new FormAddPersonInfo(this);
    connect(m_pPersonInfoDlg, &FormAddPersonInfo::signalAddPerson, this,
            &AIPersonManage::slotAddPerson);
    connect(m_pPersonInfoDlg, &FormAddPersonInfo::signalModifyPerson, this,
            &AIPersonManage::slotModifyPerson);
    spinner.stopLoadding();
}

void AIPersonManage::on_enterPushButton_clicked()
{
    createPersonWidget();
    m_pPersonInfoDlg->setPersonId(-1, m_pLibTree->getCurrentCode());
}

void AIPersonManage::editPerson(int personId)
{
    const ParlexArchive *person = findArchive(personId);
    if (!person) {
        setTips(faceTr("TK_AIPersonEditFailed"), 2);
        return;
    }
    const ParlexArchive copy = *person;
    std::vector<std::string> pictures;
    const auto it = m_mapArchivePictures.find(personId);
    if (it != m_mapArchivePictures.end())
        pictures = it->second;
    createPersonWidget();
    // The dialog opens on the person's own library: the tree's may be a parent shown with its
    // sub-libraries, and saving must not move the person there.
    m_pPersonInfoDlg->setPersonId(personId, m_pLibTree->getLibCode(copy.get_archive_group_id()));
    m_pPersonInfoDlg->setPersonInfo(copy, pictures, false, false);
}

void AIPersonManage::slotOperatorButtonClicked(int type, QString personid)
{
    m_strOperatorDataId = personid;
    const int id = personid.toInt();
    if (type == KtOperatorEdit) {
        if (m_nOperatorType == KtOperatorEdit ||
            m_nOperatorType == (KtOperatorEdit | KtOperatorDelete))
            editPerson(id);
        return;
    }
    if (type == KtOperatorDelete) {
        if (m_nOperatorType == KtOperatorDelete ||
            m_nOperatorType == (KtOperatorEdit | KtOperatorDelete))
            slotConfirmToDeletePerson({id});
        return;
    }
    setTips(faceTr("TK_UnknowType"), 2);
}

void AIPersonManage::slotEditPerson()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !m_mapCards.contains(card)) {
        setTips(faceTr("TK_SenderInvalid"), 2);
        return;
    }
    const int id = m_mapCards.value(card).get_person_id();
    if (!findArchive(id))
        return;
    editPerson(id);
}

void AIPersonManage::slotDeletePerson()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !m_mapCards.contains(card)) {
        setTips(faceTr("TK_SenderInvalid"), 2);
        return;
    }
    slotConfirmToDeletePerson({m_mapCards.value(card).get_person_id()});
}

void AIPersonManage::on_deletePushButton_clicked()
{
    m_vecDeleteIds.clear();
    std::vector<int> ids;
    if (!isCardMode()) {
        for (const QString &id : m_pTable->getCheckedDataIds())
            ids.push_back(id.toInt());
    } else {
        for (auto it = m_mapCards.cbegin(); it != m_mapCards.cend(); ++it)
            if (it.key()->isChecked())
                ids.push_back(it.value().get_person_id());
    }
    if (ids.empty()) {
        setTips(faceTr("TK_SeletePersonfaceToDelete"), 2);
        return;
    }
    slotConfirmToDeletePerson(ids);
}

void AIPersonManage::slotDeletePersonAndFace(const std::vector<int> &Idlist)
{
    ParlexDelPersonRequestMessage request;
    request.id_list = Idlist;
    ParlexDelPersonResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    if (!ai->delPerson(request, response)) {
        setTips(faceTr("TK_personDeleteFailed:") + ai->getErrorString(), 3);
        return;
    }
    slotGoToPage(1, m_pPageTool->getPageSize());
    setTips(faceTr("TK_DeleteSuccess"), 1);
}

// ---- libraries ----

void AIPersonManage::createLibWidget()
{
    if (m_pLibDlg)
        return;
    m_pLibDlg = new AddLibWidget(this);
    connect(m_pLibDlg, &AddLibWidget::signalAddLib, this, &AIPersonManage::signalAddLib);
    connect(m_pLibDlg, &AddLibWidget::signalModifyLib, this, &AIPersonManage::signalModifyLib);
}

void AIPersonManage::on_pushButtonAddLib_clicked()
{
    if (m_curLibNode.id <= 0)
        return;
    const QString code = m_pLibTree->organizeLibCode(m_curLibNode.id);
    createLibWidget();
    m_pLibDlg->showLib(-1, m_curLibNode.id, code);
}

void AIPersonManage::slotAddLib(int LibId, int parentID, QString code)
{
    createLibWidget();
    m_pLibDlg->showLib(LibId, parentID, code);
}

void AIPersonManage::on_pushButtonEditLib_clicked()
{
    if (m_curLibNode.id < 1)
        return;
    ParlexPersonGroup *group = m_pLibTree->getCurrentGroup();
    slotEditLib(m_curLibNode.id, m_pLibTree->getParentId(m_curLibNode.id), m_curLibNode.uid, group);
}

void AIPersonManage::slotEditLib(int LibId, int parentID, QString code, ParlexPersonGroup *group)
{
    if (LibId < 1) {
        setTips(faceTr("TK_SenderInvalid"), 2);
        return;
    }
    if (!group)
        return;
    createLibWidget();
    m_pLibDlg->setData(group);
    m_pLibDlg->showLib(LibId, parentID, code);
}

LibraryTreeBase *AIPersonManage::libraryTree() const
{
    return m_pLibTree;
}

QVector<Node> AIPersonManage::libraryNodes() const
{
    return ZRPClientAIManager::instance()->getPersonGroupTreeNodes();
}

bool AIPersonManage::removeLibrary(int libraryId)
{
    ParlexDelPersonGroupRequestMessage del;
    del.id_list = {libraryId};
    ParlexDelPersonGroupResponseMessage delResponse;
    return ZRPClientAIManager::instance()->delPersonGroup(del, delResponse);
}

void AIPersonManage::tellFailure(const char *key, const QString &reason)
{
    setTips(key ? faceTr(key) + reason : reason, 3);
}

void AIPersonManage::on_pushButtonManualUpdate_clicked()
{
    disconnect(m_pConfirmDlg, nullptr, nullptr, nullptr);
    connect(m_pConfirmDlg, &KtMessageDialog::signalConfirmed, this,
            &AIPersonManage::slotManualUpdateConfirm);
    m_pConfirmDlg->showMessage(getTitle(), faceTr("TK_FaceDatabaseManualUpdateConfirm"), 1);
}

void AIPersonManage::slotManualUpdateConfirm()
{
    ParlexManualUpdateArchiveGroupRequestMessage request;
    request.setGroupIDList({m_pLibTree->getCurrentNode().id});
    ParlexManualUpdateArchiveGroupResponseMessage response;
    ZRPClientAIManager *ai = ZRPClientAIManager::instance();
    // Either way the operator hears how the update went.
    if (!ai->ArchiveGroupManualUpdate(request, response))
        setTips(AppLanguageTr::withReason(faceTr("TK_ManualUpdateFailed"), ai->getErrorString()),
                3);
    else
        setTips(faceTr("TK_ManualUpdateDone"), 1);
}

void AIPersonManage::on_pushButtonSetLib_clicked()
{
    if (!m_pLibSetDlg)
        return;
    m_pLibSetDlg->setArchiveGroupId(m_nLibId);
    m_pLibSetDlg->showConfig();
}

// ---- filter ----

void AIPersonManage::on_pushButtonSearch_clicked()
{
    toggleFilterPopup(m_pPersonSearchDlg, m_mapButtons.value(QStringLiteral("pushButtonSearch")));
}

void AIPersonManage::slotStartFilterSearch(ParlexGetArchiveRequestMessage req)
{
    m_archiveRequest = req;
    clearFilterTips();
    const ParlexGetArchiveRequestMessage &r = m_archiveRequest;
    auto tipText = [](const char *key, const QString &value) {
        return QLatin1Char(' ') + faceTr(key) + QLatin1Char(':') + value;
    };
    QStringList texts;
    if (!r.archive_name.empty())
        texts << tipText("TK_Name", QString::fromStdString(r.archive_name));
    if (r.gender != -99999)
        texts << tipText("TK_Gender", m_pPersonSearchDlg->m_strGenderText);
    if (r.person_type_type_code != -99999)
        texts << tipText("TK_TypeCode", m_pPersonSearchDlg->m_strPersonTypeText);
    if (!r.certificate_no.empty())
        texts << tipText("TK_IDcard", QString::fromStdString(r.certificate_no));
    if (r.picture_validity != -99999)
        texts << tipText("TK_pic", m_pPersonSearchDlg->m_strImgValidText);
    // One tip per criterion, in the row right of the filter button: 25 pixels from it, 8
    // apart, centred on the buttons.
    auto *row = static_cast<QHBoxLayout *>(m_pTipRow->layout());
    for (const QString &text : qAsConst(texts)) {
        auto *tip = new FilterTipsLab(text, m_pTipRow);
        tip->setFixedSize(tip->size()); // the chip sizes itself, without a layout
        m_listFilterTips << tip;
        row->insertWidget(row->count() - 1, tip, 0, Qt::AlignVCenter);
        tip->show();
        connect(tip, &FilterTipsLab::delbuttonclicked, this, &AIPersonManage::FilterTipsclose);
    }
    slotGoToPage(1, m_pPageTool->getPageSize());
    KtMessageBoxFlowDownWidget::showMessage(faceTr("TK_FilterFinished"), this,
                                            KtMessageBoxFlowDownWidget::MessageType(1));
}

void AIPersonManage::FilterTipsclose(QString strcontent)
{
    const QString head = strcontent.split(QLatin1Char(':')).value(0);
    const QStringList keys = {faceTr("TK_Name"), faceTr("TK_Gender"), faceTr("TK_TypeCode"),
                              faceTr("TK_IDcard"), faceTr("TK_pic")};
    ParlexGetArchiveRequestMessage next;
    next.archive_name = m_archiveRequest.archive_name;
    next.gender = m_archiveRequest.gender;
    next.person_type_type_code = m_archiveRequest.person_type_type_code;
    next.certificate_no = m_archiveRequest.certificate_no;
    next.picture_validity = m_archiveRequest.picture_validity;
    for (FilterTipsLab *tip : qAsConst(m_listFilterTips)) {
        for (int i = 0; i < keys.size(); ++i) {
            if (!tip->label()->text().contains(keys.at(i)) || !head.contains(keys.at(i)))
                continue;
            switch (i) {
            case 0:
                next.archive_name.clear();
                m_pPersonSearchDlg->resetName(QString());
                m_pPersonSearchDlg->m_strName.clear();
                break;
            case 1:
                next.gender = -99999;
                m_pPersonSearchDlg->resetGender(-99999);
                m_pPersonSearchDlg->m_nGenderIndex = 0;
                break;
            case 2:
                next.person_type_type_code = -99999;
                m_pPersonSearchDlg->resetPersonType(-99999);
                m_pPersonSearchDlg->m_nPersonTypeIndex = 0;
                break;
            case 3:
                next.certificate_no.clear();
                m_pPersonSearchDlg->resetCerNo(QString());
                m_pPersonSearchDlg->m_strCerNo.clear();
                break;
            default:
                next.picture_validity = -99999;
                m_pPersonSearchDlg->resetImgValid(-99999);
                m_pPersonSearchDlg->m_nImgValidIndex = 0;
                break;
            }
        }
    }
    slotStartFilterSearch(next);
}
