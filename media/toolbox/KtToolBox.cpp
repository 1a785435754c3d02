#include "media/toolbox/KtToolBox.h"

#include "media/liveview/DeviceWidget.h"
#include "media/toolbox/ToolBoxLayoutPage.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
KtToolBox::PageCreator &mapTreeCreator()
{
    static KtToolBox::PageCreator creator;
    return creator;
}
KtToolBox::LayoutPageCreator &layoutCreator()
{
    static KtToolBox::LayoutPageCreator creator;
    return creator;
}
KtToolBox::OperatorPageCreator &operatorCreator()
{
    static KtToolBox::OperatorPageCreator creator;
    return creator;
}
const int kPageOrder[] = {KtToolBox::MapTreePage, KtToolBox::LayoutPage, KtToolBox::DevicePage,
                          KtToolBox::OperationPage};
} // namespace

void KtToolBox::setMapTreeCreator(PageCreator creator)
{
    mapTreeCreator() = std::move(creator);
}

void KtToolBox::setLayoutPageCreator(LayoutPageCreator creator)
{
    layoutCreator() = std::move(creator);
}

void KtToolBox::setOperatorPageCreator(OperatorPageCreator creator)
{
    operatorCreator() = std::move(creator);
}

KtToolBox::KtToolBox(QWidget *parent)
    : QToolBox(parent)
    , m_iconShow(QStringLiteral(":/images/default/liveview/tree_show.png"))
    , m_iconHidden(QStringLiteral(":/images/default/liveview/tree_hidden.png"))
{
    // The mask flag only marks the open page's icon.
    m_iconShow.setIsMask(true);
    m_iconHidden.setIsMask(false);
}

KtToolBox::~KtToolBox() = default;

void KtToolBox::initPages(bool mapTree, bool layoutList, bool deviceTree, bool operation,
                          bool searchButton, int firstKind)
{
    m_bMapTree = mapTree;
    m_bLayoutList = layoutList;
    m_bDeviceTree = deviceTree;
    m_bOperation = operation;
    m_bSearchButton = searchButton;
    m_nFirstKind = firstKind;
    if (m_bMapTree && !m_pMapTree && mapTreeCreator())
        m_pMapTree = mapTreeCreator()(this);
    if (m_bLayoutList && !m_pLayoutWidget && layoutCreator())
        m_pLayoutWidget = layoutCreator()(this);
    if (m_bDeviceTree && !m_pDeviceWidget)
        m_pDeviceWidget = new DeviceWidget(this);
    if (m_bOperation && !m_pOperatorWidget && operatorCreator())
        m_pOperatorWidget = operatorCreator()(this);
    m_bSearchShown = false;
    m_bPagesInitialised = true;
}

QWidget *KtToolBox::pageOf(int kind) const
{
    switch (kind) {
    case MapTreePage:
        return m_pMapTree;
    case LayoutPage:
        return m_pLayoutWidget;
    case DevicePage:
        return m_pDeviceWidget;
    case OperationPage:
        return m_pOperatorWidget;
    default:
        return nullptr;
    }
}

QString KtToolBox::titleOf(int kind)
{
    switch (kind) {
    case MapTreePage:
        return AppLanguageTr::text(QStringLiteral("TK_ElectronicMap"));
    case LayoutPage:
        return AppLanguageTr::text(QStringLiteral("TK_Layout"));
    case DevicePage:
        return AppLanguageTr::text(QStringLiteral("TK_Device"));
    case OperationPage:
        return AppLanguageTr::text(QStringLiteral("TK_Operation"));
    default:
        return QString();
    }
}

void KtToolBox::setCurrentPage(int kind)
{
    QWidget *page = pageOf(kind);
    if (!page || indexOf(page) < 0)
        return;
    setCurrentWidget(page);
}

bool KtToolBox::isPageOpen(int kind) const
{
    QWidget *page = pageOf(kind);
    const int index = page ? indexOf(page) : -1;
    return index >= 0 && itemIcon(index).isMask();
}

void KtToolBox::showEvent(QShowEvent *event)
{
    if (m_bFirstShow) {
        m_bFirstShow = false;
        if (m_bPagesInitialised) {
            for (int kind : kPageOrder)
                if (QWidget *page = pageOf(kind))
                    addItem(page, m_iconHidden, titleOf(kind));
            if (QWidget *first = pageOf(m_nFirstKind)) {
                setCurrentWidget(first);
                setItemIcon(indexOf(first), m_iconShow);
            }
            const QString deviceTitle = titleOf(DevicePage);
            const QList<QAbstractButton *> headers = findChildren<QAbstractButton *>(
                    QStringLiteral("qt_toolbox_toolboxbutton"), Qt::FindDirectChildrenOnly);
            for (QAbstractButton *header : headers) {
                if (m_bSearchButton && m_pDeviceWidget && header->text() == deviceTitle)
                    addSearchButton(header);
                connect(header, &QAbstractButton::clicked, this, &KtToolBox::slot_toolButtonClicked,
                        Qt::UniqueConnection);
            }
        }
    }
    QToolBox::showEvent(event);
}

void KtToolBox::addSearchButton(QWidget *header)
{
    if (m_pSearchButton)
        return;
    m_pSearchButton = new QPushButton(header);
    m_pSearchButton->setObjectName(QStringLiteral("pushButtonSearch"));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSearchButton, 0, Qt::AlignRight);
    m_pSearchButton->setFixedSize(30, 30);
    m_pSearchButton->setIcon(QIcon(QStringLiteral(":/images/default/ai/search.png")));
    BaseHelper::setWidgetStyle(m_pSearchButton, 3);
    m_pSearchButton->setFocusPolicy(Qt::NoFocus);
    m_pSearchButton->show();
    connect(m_pSearchButton, &QPushButton::clicked, this, &KtToolBox::slot_searchClicked);
}

void KtToolBox::slot_toolButtonClicked()
{
    auto *header = qobject_cast<QAbstractButton *>(sender());
    const QString text = header ? header->text() : QString();
    int index = 0;
    for (int kind : {LayoutPage, MapTreePage, DevicePage, OperationPage}) {
        QWidget *page = pageOf(kind);
        if (page && indexOf(page) >= 0 && text == titleOf(kind)) {
            index = indexOf(page);
            break;
        }
    }
    if (index >= count())
        return;
    if (itemIcon(index).isMask()) {
        setItemIcon(index, m_iconHidden);
        if (index + 1 < count()) {
            setItemIcon(index + 1, m_iconShow);
            setCurrentIndex(index + 1);
        }
        return;
    }
    openPage(index);
}

void KtToolBox::openPage(int index)
{
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, i == index ? m_iconShow : m_iconHidden);
    setCurrentIndex(index);
}

void KtToolBox::slot_searchClicked()
{
    if (!m_pDeviceWidget)
        return;
    m_bSearchShown = !m_bSearchShown;
    m_pDeviceWidget->showSearch(m_bSearchShown);
    if (!m_bSearchShown)
        return;
    // The line belongs to the device page: a closed page opens with it, ready for typing.
    const int index = indexOf(m_pDeviceWidget);
    if (index >= 0 && !itemIcon(index).isMask())
        openPage(index);
    m_pDeviceWidget->searchLine()->setFocus(Qt::OtherFocusReason);
}

void KtToolBox::changeEvent(QEvent *event)
{
    if (event && event->type() == QEvent::LanguageChange) {
        for (int kind : kPageOrder) {
            QWidget *page = pageOf(kind);
            const int index = page ? indexOf(page) : -1;
            if (index >= 0)
                setItemText(index, titleOf(kind));
        }
    }
    QToolBox::changeEvent(event);
}

#include "moc_KtToolBox.cpp"
