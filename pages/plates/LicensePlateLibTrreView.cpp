#include "pages/plates/LicensePlateLibTrreView.h"

#include "pages/plates/PlatesTr.h"
#include "serverlink/face/LibraryTreeWalk.h"
#include "serverlink/face/ZRPClientAIManager.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>

LicensePlateLibTrreView::LicensePlateLibTrreView(QWidget *parent)
    : LibraryTreeOf<ParlexArchiveGroup>(parent)
{
    setObjectName(QStringLiteral("LicensePlateLibTrreView"));
    m_pTree->setDragEnabled(false);
    m_fnSource = [](QVector<Node> &nodes, std::vector<ParlexArchiveGroup> &groups, QString &error) {
        ZRPClientAIManager *ai = ZRPClientAIManager::instance();
        nodes = ai->getLicensePlateGroupTreeNodes();
        groups = ai->getLicensePlateGroupList();
        error = ai->getErrorString();
        return !nodes.isEmpty();
    };
    createActions("TK_AddLicensePlateLib", "TK_DeleteLicensePlateLib", "TK_EditLicensePlateLib");
}

LicensePlateLibTrreView::~LicensePlateLibTrreView() = default;

void LicensePlateLibTrreView::initForm()
{
    // Built by the constructor; kept for the widget protocol.
}

void LicensePlateLibTrreView::initLibTree()
{
    m_pTree->setDragEnabled(false);
    QVector<Node> nodes;
    std::vector<ParlexArchiveGroup> groups;
    QString error;
    if (!m_fnSource || !m_fnSource(nodes, groups, error) || nodes.isEmpty()) {
        // Nothing to show: what the tree holds stays, and the operator is told.
        qWarning() << "LicensePlateLibTrreView::initLibTree no libraries" << error;
        setTips(AppLanguageTr::withReason(plateTr("TK_GetFailed"), error), 3);
        return;
    }
    m_vecGroups = groups;
    m_pTree->clear();
    m_pTree->appendItemData(nodes, true);
    m_pTree->expandAllNodes();
    // A reload selects the library again, so the page hears of it once more.
    m_nCurId = -1;
    restoreCurrentLibrary(nodes);
}

QString LicensePlateLibTrreView::organizeLibCode(int parentId) const
{
    return ZRPClientAIManager::makeLicensePlateGroupCode(parentId, m_vecGroups);
}

bool LicensePlateLibTrreView::emitEditLib(int id, int parentId, const QString &code)
{
    ParlexArchiveGroup *group = getCurrentGroup();
    if (!group)
        return false;
    emit signalEditLib(id, parentId, code, group);
    return true;
}

QString LicensePlateLibTrreView::getLibPath(int libId, int topId) const
{
    if (getLibName(libId).isEmpty())
        return QString();
    // The walk stops at the top library, and at the root when the top is no ancestor.
    return LibraryTreeWalk<ParlexArchiveGroup>::path(m_vecGroups, libId, topId, true);
}

void LicensePlateLibTrreView::retranslateTexts()
{
    setWindowTitle(QStringLiteral("Form"));
    QVector<Node> nodes;
    std::vector<ParlexArchiveGroup> groups;
    QString error;
    if (m_fnSource && m_fnSource(nodes, groups, error) && !nodes.isEmpty())
        m_pTree->updateItemData(nodes);
    createActions();
}
