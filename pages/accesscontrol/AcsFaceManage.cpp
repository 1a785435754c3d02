#include "pages/accesscontrol/AcsFaceManage.h"

#include "pages/accesscontrol/AcsTr.h"
#include "pages/accesscontrol/FaceManage.h"
#include "pages/accesscontrol/HistoricalRecord.h"
#include "pages/accesscontrol/RealTimeEvent.h"

#include <QTabWidget>
#include <QVBoxLayout>

AcsFaceManage::AcsFaceManage(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AcsFaceManage"));
    resize(774, 479);
    auto *column = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("tabWidget"));
    column->addWidget(m_pTabs);
    m_pPersons = new FaceManage;
    m_pPersons->setObjectName(QStringLiteral("tab"));
    m_pEvents = new RealTimeEvent;
    m_pEvents->setObjectName(QStringLiteral("tab_2"));
    m_pHistory = new HistoricalRecord;
    m_pHistory->setObjectName(QStringLiteral("tab_3"));
    // The tab widget takes ownership of each tab.
    m_pTabs->addTab(m_pPersons, QString());
    m_pTabs->addTab(m_pEvents, QString());
    m_pTabs->addTab(m_pHistory, QString());
    m_pTabs->setCurrentIndex(0);
    setTitle(acsTr("TK_AccessControl"));
    retranslateTexts();
}

void AcsFaceManage::retranslateTexts()
{
    m_pTabs->setTabText(0, acsTr("TK_Personnel"));
    m_pTabs->setTabText(1, acsTr("TK_Event"));
    m_pTabs->setTabText(2, acsTr("TK_History"));
}

#include "moc_AcsFaceManage.cpp"
