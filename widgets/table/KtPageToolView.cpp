/*
 * Builds a pager bar and turns clicks and drop-down choices into signalGoToPage requests. It loads
 * nothing itself: a click on a button leaves the page drop-down where it is, and setPageInfo moves
 * it once the owner has an answer. The drop-downs and the total label are themselves the stored
 * state, which the getters read back. Button states follow from the drop-down's index, with the
 * pair at the end being approached switched off early after a click.
 */
#include "widgets/table/KtPageToolView.h"

#include "app/i18n/AppLanguageTr.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

KtPageToolView::KtPageToolView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KtPageToolView"));
    resize(818, 25);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(30, 0, 0, 0);

    // Adds to the layout at once, so the order of the calls below is the order on screen. Without
    // focus, a click leaves the keyboard with the widget that had it.
    auto makeButton = [this, layout](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(25, 25);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setIconSize(QSize(25, 25));
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    // Equal minimum and maximum widths fix a label's width; QWIDGETSIZE_MAX lets a spacer grow.
    auto makeLabel = [this, layout](const char *name, int minW, int maxW, int h) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumSize(minW, h);
        l->setMaximumSize(maxW, h);
        layout->addWidget(l);
        return l;
    };

    m_pFirst = makeButton("pushButtonFistPage", ":/images/default/devmanage/sheet_start.png");
    m_pPrevious = makeButton("pushButtonPrePage", ":/images/default/devmanage/sheet_pre.png");
    m_pCurPage = new QComboBox(this);
    m_pCurPage->setObjectName(QStringLiteral("comboBoxCurPage"));
    m_pCurPage->setMinimumSize(50, 25);
    m_pCurPage->setMaximumSize(80, 25);
    m_pCurPage->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pCurPage);
    m_pNext = makeButton("pushButtonNextPage", ":/images/default/devmanage/sheet_next.png");
    m_pLast = makeButton("pushButtonLast", ":/images/default/devmanage/sheet_end.png");
    makeLabel("labelSpace", 30, QWIDGETSIZE_MAX, 0)->setMaximumHeight(QWIDGETSIZE_MAX);
    m_pPageSize = new QComboBox(this);
    m_pPageSize->setObjectName(QStringLiteral("comboBoxPageSize"));
    m_pPageSize->setMinimumSize(40, 25);
    m_pPageSize->setMaximumHeight(25);
    QFont font = m_pPageSize->font();
    font.setPointSize(9);
    m_pPageSize->setFont(font);
    m_pPageSize->setFocusPolicy(Qt::NoFocus);
    // The order must match pageSizeForIndex and indexForPageSize, which work by index and never
    // read these texts.
    m_pPageSize->addItems({tr("20 "), tr("50 "), tr("100")});
    // As wide as its widest size beside the arrow, whatever the style: "100" is never cut.
    m_pPageSize->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pPageSize->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts at 50 rows. The slots are connected further down, so this choice does not run them.
    m_pPageSize->setCurrentIndex(1);
    layout->addWidget(m_pPageSize);
    makeLabel("labelSpace2", 30, QWIDGETSIZE_MAX, 25);
    m_pItemSum = makeLabel("labelItemSum", 30, 50, 25);
    m_pItemSumValue = makeLabel("labelItemSumValue", 60, 60, 25);
    makeLabel("labelSpace3", 0, 0, 25)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pOnline = makeLabel("labelOnline", 30, 50, 25);
    m_pOnlineValue = makeLabel("labelOnlineValue", 40, 40, 25);
    makeLabel("labelSpace4", 0, 0, 25)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_pOffline = makeLabel("labelOffline", 30, 50, 25);
    m_pOfflineValue = makeLabel("labelOfflineValue", 40, 40, 25);
    layout->addStretch();

    // The slot names fit the object names, but the connections are made by hand. Adding
    // QMetaObject::connectSlotsByName would report every click twice.
    connect(m_pFirst, &QPushButton::clicked, this, &KtPageToolView::on_pushButtonFistPage_clicked);
    connect(m_pPrevious, &QPushButton::clicked, this,
            &KtPageToolView::on_pushButtonPrePage_clicked);
    connect(m_pNext, &QPushButton::clicked, this, &KtPageToolView::on_pushButtonNextPage_clicked);
    connect(m_pLast, &QPushButton::clicked, this, &KtPageToolView::on_pushButtonLast_clicked);
    connect(m_pPageSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KtPageToolView::on_comboBoxPageSize_currentIndexChanged);
    connect(m_pCurPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KtPageToolView::on_comboBoxCurPage_currentIndexChanged);

    m_pItemSumValue->setText(QStringLiteral("0"));
    // The online and offline counts stay hidden until setOnlineInfoVisible(true).
    for (QLabel *l : {m_pOnline, m_pOnlineValue, m_pOffline, m_pOfflineValue})
        l->hide();
    updateTexts();
}

// Looks the texts up anew on each call, so it can be repeated after a change of language.
void KtPageToolView::updateTexts()
{
    m_pFirst->setToolTip(AppLanguageTr::text(QStringLiteral("TK_FirstPage")));
    m_pPrevious->setToolTip(AppLanguageTr::text(QStringLiteral("TK_PreviousPage")));
    m_pNext->setToolTip(AppLanguageTr::text(QStringLiteral("TK_NextPage")));
    m_pLast->setToolTip(AppLanguageTr::text(QStringLiteral("TK_LastPage")));
    m_pItemSum->setText(AppLanguageTr::text(QStringLiteral("TK_PageTotalSize")) +
                        QStringLiteral(" :"));
    m_pOnline->setText(AppLanguageTr::text(QStringLiteral("TK_Online")) + QStringLiteral(" :"));
    m_pOffline->setText(AppLanguageTr::text(QStringLiteral("TK_Offline")) + QStringLiteral(" :"));
}

// Any index other than 0 and 1 counts as 100, including -1 for no selection.
int KtPageToolView::pageSizeForIndex(int index)
{
    return index == 0 ? 20 : index == 1 ? 50 : 100;
}

// Rounds a size up to the next one offered: 30 selects 50. Anything above 50 selects 100.
int KtPageToolView::indexForPageSize(int size)
{
    return size <= 20 ? 0 : size <= 50 ? 1 : 2;
}

void KtPageToolView::setPageInfo(int pageCount, int currentPage, int pageSize, int total)
{
    // The drop-downs are rebuilt without reporting: a page calling this from its own
    // signalGoToPage handler must not get spurious page requests.
    const QSignalBlocker blockPages(m_pCurPage);
    const QSignalBlocker blockSizes(m_pPageSize);
    const int n = qMax(0, pageCount);
    m_pCurPage->clear();
    QStringList pages;
    pages.reserve(n);
    for (int i = 1; i <= n; ++i)
        pages << QString::number(i);
    m_pCurPage->addItems(pages);
    // The page is 1-based and the index 0-based. A page outside the list falls back to the first:
    // page 5 of 3 gives index 4, then 0. With no pages the index is -1.
    int index = currentPage - 1;
    if (index < 0 || index >= n)
        index = 0;
    m_pCurPage->setCurrentIndex(n > 0 ? index : -1);
    m_pPageSize->setCurrentIndex(indexForPageSize(pageSize));
    m_pItemSumValue->setText(QString::number(qMax(0, total)));
    // Derived from the index just set. On page 3 of 3 the index is 2, so the front pair is on and
    // 2 + 1 < 3 switches the back pair off; with no pages both are off.
    setFrontEnabled(m_pCurPage->currentIndex() > 0);
    setBackEnabled(m_pCurPage->currentIndex() + 1 < n);
}

int KtPageToolView::getCurrentPageIndex() const
{
    return m_pCurPage->currentIndex();
}

int KtPageToolView::getPageSize() const
{
    return pageSizeForIndex(m_pPageSize->currentIndex());
}

// Reads the label's text, so the result is 0 while clearTotal has left it blank.
int KtPageToolView::getTotalCount() const
{
    return m_pItemSumValue->text().toInt();
}

void KtPageToolView::setTotalCount(int total)
{
    m_pItemSumValue->setText(QString::number(qMax(0, total)));
}

void KtPageToolView::clearTotal()
{
    // A second clear before any answer finds the label blank and must not overwrite the remembered
    // total.
    if (!m_pItemSumValue->text().isEmpty())
        m_strClearedTotal = m_pItemSumValue->text();
    m_pItemSumValue->clear();
}

void KtPageToolView::restoreTotal()
{
    // A total set since the clear is newer and is left alone.
    if (m_pItemSumValue->text().isEmpty())
        m_pItemSumValue->setText(m_strClearedTotal);
}

void KtPageToolView::setFrontEnabled(bool enabled)
{
    m_pFirst->setEnabled(enabled);
    m_pPrevious->setEnabled(enabled);
}

void KtPageToolView::setBackEnabled(bool enabled)
{
    m_pNext->setEnabled(enabled);
    m_pLast->setEnabled(enabled);
}

// Disabling locks the whole bar. Enabling does not switch everything on, but works out from the
// current page which directions exist.
void KtPageToolView::setButtonsEnabled(bool enabled)
{
    m_pCurPage->setEnabled(enabled);
    m_pPageSize->setEnabled(enabled);
    if (!enabled) {
        setFrontEnabled(false);
        setBackEnabled(false);
        return;
    }
    const int i = m_pCurPage->currentIndex();
    setFrontEnabled(i > 0);
    // With an empty list this compares -1 with -1, so the back pair stays off.
    setBackEnabled(i < m_pCurPage->count() - 1);
}

// Leaves the page-size drop-down and the counts visible.
void KtPageToolView::hideNavigation(bool hide)
{
    for (QWidget *w : {static_cast<QWidget *>(m_pFirst), static_cast<QWidget *>(m_pPrevious),
                       static_cast<QWidget *>(m_pNext), static_cast<QWidget *>(m_pLast),
                       static_cast<QWidget *>(m_pCurPage)})
        w->setHidden(hide);
}

void KtPageToolView::hideTotal(bool hide)
{
    m_pItemSum->setHidden(hide);
    m_pItemSumValue->setHidden(hide);
}

void KtPageToolView::setOnlineInfoVisible(bool visible)
{
    for (QLabel *l : {m_pOnline, m_pOnlineValue, m_pOffline, m_pOfflineValue})
        l->setVisible(visible);
}

void KtPageToolView::setOnlineCount(int online, int offline)
{
    m_pOnlineValue->setText(QString::number(online));
    m_pOfflineValue->setText(QString::number(offline));
}

void KtPageToolView::on_pushButtonFistPage_clicked()
{
    emit signalGoToPage(1, getPageSize());
    // Switched off without waiting for the answer, as nothing precedes page 1. The back pair is
    // left for setPageInfo.
    setFrontEnabled(false);
}

void KtPageToolView::on_pushButtonLast_clicked()
{
    emit signalGoToPage(m_pCurPage->count(), getPageSize());
    setBackEnabled(false);
}

void KtPageToolView::on_pushButtonNextPage_clicked()
{
    const int c = m_pCurPage->count();
    // The target is fixed before the signal, so the test after it still concerns the requested
    // page even if a handler has rebuilt the drop-down. With 5 pages and index 3, j is 4, page 5
    // is requested and the back pair goes off. Until setPageInfo moves the index, another click
    // requests the same page.
    const int j = qMin(m_pCurPage->currentIndex() + 1, c - 1);
    emit signalGoToPage(j + 1, getPageSize());
    if (j >= c - 1)
        setBackEnabled(false);
}

void KtPageToolView::on_pushButtonPrePage_clicked()
{
    // The lower bound keeps the request at page 1 or above, even when nothing is selected.
    const int j = qMax(m_pCurPage->currentIndex() - 1, 0);
    emit signalGoToPage(j + 1, getPageSize());
    if (j <= 0)
        setFrontEnabled(false);
}

void KtPageToolView::on_comboBoxPageSize_currentIndexChanged(int index)
{
    // Page numbers mean other rows under another size: page 5 starts at row 81 with 20 per page,
    // but at row 201 with 50. The list therefore restarts at page 1.
    emit signalGoToPage(1, pageSizeForIndex(index));
}

void KtPageToolView::on_comboBoxCurPage_currentIndexChanged(int index)
{
    // Reached by a choice in the drop-down; setPageInfo blocks this signal while it rebuilds the
    // pages.
    emit signalGoToPage(index + 1, getPageSize());
}

#include "moc_KtPageToolView.cpp"
