/*
 * Lays out a frameless, window-modal pop-up with one check box per area and keeps the number of
 * checked boxes within MaxLines. The owner fills it through setLineData before showing it; clicks
 * then go through slot_clickedChange or slot_selectAll, and slot_confirm reads the boxes back into
 * a list of ids. The boxes themselves hold the selection, so no second copy has to be kept in
 * step. Both click slots rely on setChecked not emitting clicked, which lets them change boxes
 * without triggering each other.
 */
#include "pages/thermal/history/ChoiceShowLineWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChoiceShowLineWidget::ChoiceShowLineWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ChoiceShowLineWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(410, 337);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto *topRow = new QHBoxLayout(top);
    topRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_pCheckBoxAll = new QCheckBox(top);
    m_pCheckBoxAll->setObjectName(QStringLiteral("checkBoxAll"));
    topRow->addWidget(m_pCheckBoxAll);
    topRow->addSpacerItem(new QSpacerItem(270, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(top);
    m_pBoxes = new QWidget(this);
    m_pBoxes->setObjectName(QStringLiteral("widget_2"));
    column->addWidget(m_pBoxes, 1);
    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pLabelTip = new QLabel(this);
    m_pLabelTip->setObjectName(QStringLiteral("labelTip"));
    bottom->addWidget(m_pLabelTip);
    bottom->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pButton = new QPushButton(this);
    m_pButton->setObjectName(QStringLiteral("pushButton"));
    m_pButton->setMinimumSize(80, 28);
    bottom->addWidget(m_pButton);
    column->addLayout(bottom);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setWindowModality(Qt::WindowModal);
    // The signal connections are made in initForm, so calling it again later would run each slot
    // twice per click.
    initForm();
}

void ChoiceShowLineWidget::initForm()
{
    m_pLabelTip->hide();
    m_mapNames.clear();
    m_mapShown.clear();
    m_mapCheckBoxes.clear();
    m_pCheckBoxAll->setCheckable(true);
    connect(m_pCheckBoxAll, &QCheckBox::clicked, this, &ChoiceShowLineWidget::slot_selectAll);
    connect(m_pButton, &QPushButton::clicked, this, &ChoiceShowLineWidget::slot_confirm);
    BaseHelper::setWidgetStyle(m_pButton, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void ChoiceShowLineWidget::retranslateTexts()
{
    m_pCheckBoxAll->setText(AppLanguageTr::text(QStringLiteral("TK_SelectAll")));
    m_pLabelTip->setText(AppLanguageTr::text(QStringLiteral("TK_SupportedArea")));
    m_pButton->setText(AppLanguageTr::text(QStringLiteral("TK_Confirm")));
}

void ChoiceShowLineWidget::doCancel()
{
    close();
    emit signal_closeWidget();
}

void ChoiceShowLineWidget::setLineData(const QMap<int, QString> &names,
                                       const QMap<int, QPushButton *> &shown)
{
    qDeleteAll(m_mapCheckBoxes);
    m_mapCheckBoxes.clear();
    m_mapNames = names;
    m_mapShown = shown;
    m_pLabelTip->hide();
    // A widget holds one layout at a time, so the old grid must go before a new one can be
    // installed. On the first call layout() is null and the delete does nothing.
    delete m_pBoxes->layout();
    auto *grid = new QGridLayout(m_pBoxes);
    int position = 0;
    int checked = 0;
    for (auto it = m_mapNames.cbegin(); it != m_mapNames.cend(); ++it, ++position) {
        auto *box = new QCheckBox(m_pBoxes);
        box->setCheckable(true);
        box->setText(it.value());
        // Three boxes to a row: position 7 lands in row 2, column 1.
        grid->addWidget(box, position / 3, position % 3);
        connect(box, &QCheckBox::clicked, this, &ChoiceShowLineWidget::slot_clickedChange);
        m_mapCheckBoxes.insert(it.key(), box);
        box->show();
        // value() yields null for an area without an entry, which leaves its box unchecked.
        if (m_mapShown.value(it.key()) && checked < MaxLines) {
            box->setChecked(true);
            ++checked;
        }
    }
    // "Select all" also counts as reached at MaxLines, since no further box could be checked.
    m_pCheckBoxAll->setChecked(checked == MaxLines ||
                               (!m_mapCheckBoxes.isEmpty() && checked == m_mapCheckBoxes.size()));
    m_pLabelTip->setVisible(m_mapNames.size() >= MaxLines);
}

int ChoiceShowLineWidget::checkedCount() const
{
    int n = 0;
    for (QCheckBox *box : m_mapCheckBoxes)
        n += box->isChecked() ? 1 : 0;
    return n;
}

void ChoiceShowLineWidget::slot_clickedChange(bool b)
{
    if (!b) {
        m_pCheckBoxAll->setChecked(false);
        return;
    }
    // The clicked box is already included in this count, so a ninth check gives 9 and is taken
    // back, leaving the other eight as they were.
    const int n = checkedCount();
    if (n > MaxLines) {
        if (auto *box = qobject_cast<QCheckBox *>(sender()))
            box->setChecked(false);
        return;
    }
    if (n == MaxLines || n == m_mapCheckBoxes.size())
        m_pCheckBoxAll->setChecked(true);
}

void ChoiceShowLineWidget::slot_selectAll(bool)
{
    const bool all = m_pCheckBoxAll->isChecked();
    int n = 0;
    for (QCheckBox *box : m_mapCheckBoxes) {
        // With ten areas the first eight in id order are checked and the last two unchecked,
        // whatever was checked before.
        box->setChecked(all && n < MaxLines);
        n += box->isChecked() ? 1 : 0;
    }
}

void ChoiceShowLineWidget::slot_confirm(bool)
{
    QList<int> ids;
    for (auto it = m_mapCheckBoxes.cbegin(); it != m_mapCheckBoxes.cend(); ++it)
        if (it.value()->isChecked())
            ids << it.key();
    // The ids go out before the close request, because the owner may discard the pop-up on the
    // latter. The list is in ascending id order and may be empty.
    emit signal_refreshCurve(ids);
    emit signal_closeWidget();
}

#include "moc_ChoiceShowLineWidget.cpp"
