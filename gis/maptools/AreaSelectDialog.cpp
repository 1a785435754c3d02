/*
 * Fills a check list with the channels handed to slotOpenDialog and emits the ids of the checked
 * ones for live view, playback or alarm search. The rows and the select-all box drive each other:
 * the box sets each row, and a change in a row recomputes the box. To stop that from looping, the
 * code cuts the box's signal whenever it sets the box itself. The row widgets hold the check state
 * and the channel ids, so both are read back from the list when needed.
 */
#include "gis/maptools/AreaSelectDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

AreaSelectDialog::AreaSelectDialog(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("AreaSelectDialog"));
    resize(415, 247);
    auto *main = new QVBoxLayout(this);
    // The title stays empty until slotOpenDialog, which knows the number of channels.
    const TitleRow title = addTitleRow(main, QString());
    m_pLabelTitle = title.title;
    m_pButtonClose = title.close;
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pCheckBoxSelectAll = new QCheckBox(this);
    m_pCheckBoxSelectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    main->addWidget(m_pCheckBoxSelectAll);
    m_pListWidget = new QListWidget(this);
    m_pListWidget->setObjectName(QStringLiteral("listWidget"));
    main->addWidget(m_pListWidget, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pButtonAlarmSearch = new QPushButton(this);
    m_pButtonAlarmSearch->setObjectName(QStringLiteral("pushButtonAlarmSearch"));
    m_pButtonPreview = new QPushButton(this);
    m_pButtonPreview->setObjectName(QStringLiteral("pushButtonPreview"));
    m_pButtonPlayBack = new QPushButton(this);
    m_pButtonPlayBack->setObjectName(QStringLiteral("pushButtonPlayBack"));
    for (QPushButton *b : {m_pButtonAlarmSearch, m_pButtonPreview, m_pButtonPlayBack}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &AreaSelectDialog::on_pushButtonClose_clicked);
    connect(m_pButtonPreview, &QPushButton::clicked, this,
            &AreaSelectDialog::on_pushButtonPreview_clicked);
    connect(m_pButtonPlayBack, &QPushButton::clicked, this,
            &AreaSelectDialog::on_pushButtonPlayBack_clicked);
    connect(m_pButtonAlarmSearch, &QPushButton::clicked, this,
            &AreaSelectDialog::on_pushButtonAlarmSearch_clicked);
    // Runs last because it connects and styles the widgets made above.
    initForm();
}

void AreaSelectDialog::initForm()
{
    hide();
    m_pListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pListWidget->setFocusPolicy(Qt::NoFocus);
    m_pListWidget->setSelectionMode(QAbstractItemView::NoSelection);
    connect(m_pCheckBoxSelectAll, &QCheckBox::stateChanged, this,
            &AreaSelectDialog::slotAllCheckedChanged);
    for (QPushButton *b : {m_pButtonAlarmSearch, m_pButtonPreview, m_pButtonPlayBack})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    retranslateTexts();
}

void AreaSelectDialog::retranslateTexts()
{
    m_pButtonAlarmSearch->setText(AppLanguageTr::text(QStringLiteral("TK_AlarmSearch")));
    m_pButtonPreview->setText(AppLanguageTr::text(QStringLiteral("TK_Preview")));
    m_pButtonPlayBack->setText(AppLanguageTr::text(QStringLiteral("TK_PlayBack")));
    m_pCheckBoxSelectAll->setText(AppLanguageTr::text(QStringLiteral("TK_SelectAll")));
}

void AreaSelectDialog::doCancel()
{
    // The dialog closes before recoveryDrag goes out, so a receiver finds it already closed.
    close();
    emit recoveryDrag();
}

void AreaSelectDialog::on_pushButtonClose_clicked()
{
    doCancel();
}

// Reads the rows from the list on each call, so no second list has to be kept in step. The newest
// row comes first.
QList<AreaSelectUnitWidget *> AreaSelectDialog::units() const
{
    QList<AreaSelectUnitWidget *> out;
    for (int row = 0; row < m_pListWidget->count(); ++row) {
        if (auto *unit = qobject_cast<AreaSelectUnitWidget *>(
                    m_pListWidget->itemWidget(m_pListWidget->item(row))))
            out << unit;
    }
    return out;
}

void AreaSelectDialog::slotOpenDialog(QList<AreaSelectUnitWidget::Param> list)
{
    // With nothing found, the dialog does not open and its earlier rows stay as they were.
    if (list.isEmpty())
        return;
    m_pListWidget->clear();
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_SelectDev")) + QLatin1Char('-') +
                           QString::number(list.size()));
    // The box is set without its signal. The new rows start checked on their own, so box and rows
    // agree without a pass over the list.
    disconnect(m_pCheckBoxSelectAll, &QCheckBox::stateChanged, this,
               &AreaSelectDialog::slotAllCheckedChanged);
    m_pCheckBoxSelectAll->setChecked(true);
    connect(m_pCheckBoxSelectAll, &QCheckBox::stateChanged, this,
            &AreaSelectDialog::slotAllCheckedChanged);
    for (const AreaSelectUnitWidget::Param &param : qAsConst(list))
        addUnit(param);
    showInCenter();
}

void AreaSelectDialog::addUnit(AreaSelectUnitWidget::Param param)
{
    auto *unit = new AreaSelectUnitWidget(m_pListWidget);
    // The row is not in the list yet, hence the + 1. Each row is then inserted at the top, so
    // channels A, B and C get 1, 2 and 3 and read 3, 2, 1 downwards. The parameter is a copy, so
    // the caller's number stays unchanged.
    param.number = m_pListWidget->count() + 1;
    unit->setParam(param);
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(m_pListWidget->width() - 5, 25));
    // The item has to be in the list before setItemWidget, which finds the row through the item's
    // index.
    m_pListWidget->insertItem(0, item);
    m_pListWidget->setItemWidget(item, unit);
    // Connected only once the row is set up, so building the list does not call slotStateChanged.
    connect(unit, &AreaSelectUnitWidget::stateChanged, this, &AreaSelectDialog::slotStateChanged);
}

void AreaSelectDialog::slotAllCheckedChanged(int state)
{
    // Each row that changes calls slotStateChanged, which may flip the box for a moment. With A
    // and B unchecked, checking the box checks A first; B is still unchecked, so the box is
    // cleared. Checking B then sets it again. The state argument is a copy, so the loop is not
    // affected.
    for (AreaSelectUnitWidget *unit : units())
        unit->setChecked(state == Qt::Checked);
}

void AreaSelectDialog::slotStateChanged(int state)
{
    // A row that was just unchecked reports 0 and settles the result; otherwise all the rows must
    // be checked.
    bool all = state != 0;
    for (AreaSelectUnitWidget *unit : units())
        all = all && unit->isChecked();
    // Were the signal left connected, unchecking one of three rows would clear the box, and
    // slotAllCheckedChanged would then uncheck the other two.
    disconnect(m_pCheckBoxSelectAll, &QCheckBox::stateChanged, this,
               &AreaSelectDialog::slotAllCheckedChanged);
    m_pCheckBoxSelectAll->setChecked(all);
    connect(m_pCheckBoxSelectAll, &QCheckBox::stateChanged, this,
            &AreaSelectDialog::slotAllCheckedChanged);
}

// The ids follow the rows from top to bottom, the reverse of the order found: for channels 7, 8
// and 9 with 8 unchecked, the result is 9, 7.
QList<int> AreaSelectDialog::checkedChannels() const
{
    QList<int> ids;
    for (AreaSelectUnitWidget *unit : units()) {
        if (unit->isChecked())
            ids << unit->getParam().channelId;
    }
    return ids;
}

void AreaSelectDialog::on_pushButtonPreview_clicked()
{
    const QList<int> ids = checkedChannels();
    // Without a checked row the click does nothing and the dialog stays open for a choice.
    if (ids.isEmpty())
        return;
    close();
    emit startLiveview(ids);
}

void AreaSelectDialog::on_pushButtonPlayBack_clicked()
{
    const QList<int> ids = checkedChannels();
    if (ids.isEmpty())
        return;
    // The ids were copied above, so the signal does not depend on the rows after closing.
    close();
    emit startPlayBack(ids);
}

void AreaSelectDialog::on_pushButtonAlarmSearch_clicked()
{
    const QList<int> ids = checkedChannels();
    if (ids.isEmpty())
        return;
    close();
    emit startAlarmSearch(ids);
}
