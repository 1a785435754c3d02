/*
 * Shows a checkable list in a combo box, with a select-all row at row 0 and the nodes from row 1
 * on. Each check change reaches itemChanged, which keeps row 0 and the node rows consistent and
 * schedules updateText to rewrite the line edit. Changes the code makes itself are kept from
 * cascading either by disconnecting the model (connectModel) or by m_bSkipNextChange. The popup is
 * opened and closed from presses on the line edit, with two timers that filter out show and hide
 * requests coming too close together.
 */
#include "widgets/combo/KtCheckboxComboBox.h"

#include "widgets/combo/KtComboBoxLineEdit.h"

#include "app/i18n/AppLanguageTr.h"
#include "widgets/helpers/PlainText.h"

#include <QDebug>
#include <QMouseEvent>
#include <QTimer>

KtCheckboxComboBox::KtCheckboxComboBox(QWidget *parent)
    : QComboBox(parent)
{
    Node::registerMetaTypes();
    setModel(&m_objModel);
    m_pLineEdit = new KtComboBoxLineEdit(this);
    m_pLineEdit->setReadOnly(true);
    setLineEdit(m_pLineEdit);
    connect(m_pLineEdit, &KtComboBoxLineEdit::sigLineEditPress, this,
            &KtCheckboxComboBox::slotLineEditPress);
    connect(m_pLineEdit, &KtComboBoxLineEdit::sigLineEditRelease, this,
            &KtCheckboxComboBox::slotLineEditRelease);
    // A text wider than the box shows its start, not its end.
    connect(m_pLineEdit, &QLineEdit::textChanged, m_pLineEdit,
            [edit = m_pLineEdit] { edit->setCursorPosition(0); });
    connectModel(true);
}

// Not counted: one call with true reconnects however often it was switched off. UniqueConnection
// keeps repeated calls from connecting twice.
void KtCheckboxComboBox::connectModel(bool on)
{
    if (on)
        connect(&m_objModel, &QStandardItemModel::itemChanged, this,
                &KtCheckboxComboBox::itemChanged, Qt::UniqueConnection);
    else
        disconnect(&m_objModel, &QStandardItemModel::itemChanged, this,
                   &KtCheckboxComboBox::itemChanged);
}

QString KtCheckboxComboBox::text() const
{
    return m_pLineEdit->text();
}

// Replaces all rows. The model is disconnected meanwhile so that filling it does not run
// itemChanged on half-built rows.
void KtCheckboxComboBox::setItems(const QVector<Node> &nodes)
{
    connectModel(false);
    m_objModel.setRowCount(nodes.size() + 1);
    m_objModel.setColumnCount(1);
    auto *all = new QStandardItem(AppLanguageTr::text(QStringLiteral("TK_SelectAll")));
    all->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    all->setCheckState(Qt::Unchecked);
    m_objModel.setItem(0, 0, all);
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        auto *item = new QStandardItem(node.name);
        item->setToolTip(PlainText::toolTip(node.name));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
        // The whole node is stored with its row; getCheckedNodes returns it and setCheckedNodes
        // compares its id.
        item->setData(QVariant::fromValue(node), Node::DataRole);
        m_objModel.setItem(i + 1, 0, item);
    }
    updateText();
    connectModel(true);
}

// Appends to out without clearing it first, and skips the select-all row.
void KtCheckboxComboBox::getCheckedNodes(QVector<Node> &out) const
{
    if (m_objModel.rowCount() < 2)
        return;
    for (int r = 1; r < m_objModel.rowCount(); ++r) {
        const QStandardItem *item = m_objModel.item(r);
        if (item && item->checkState() == Qt::Checked)
            out.append(item->data(Node::DataRole).value<Node>());
    }
}

// Matches by id only. Ids with no row are ignored, and an empty list unchecks every row.
void KtCheckboxComboBox::setCheckedNodes(const QVector<Node> &nodes)
{
    const int rows = m_objModel.rowCount();
    if (rows < 2)
        return;
    bool allChecked = true;
    for (int r = 1; r < rows; ++r) {
        QStandardItem *item = m_objModel.item(r);
        if (!item)
            continue;
        item->setCheckState(Qt::Unchecked);
        const int id = item->data(Node::DataRole).value<Node>().id;
        bool found = false;
        for (const Node &node : nodes) {
            if (node.id == id) {
                found = true;
                break;
            }
        }
        if (found)
            item->setCheckState(Qt::Checked);
        else
            allChecked = false;
    }
    // The select-all row shows whether every row is checked; setting it must not
    // cascade back into the rows.
    connectModel(false);
    if (QStandardItem *all = m_objModel.item(0))
        all->setCheckState(allChecked ? Qt::Checked : Qt::Unchecked);
    connectModel(true);
    scheduleUpdateText();
}

// Brings every row to the given state. Setting a state calls itemChanged at once, and the flag
// makes that call return early; otherwise each row would be handled as a user's click and change
// row 0 again.
void KtCheckboxComboBox::AllCheckBoxState(bool check)
{
    for (int r = 0; r < m_objModel.rowCount(); ++r) {
        QStandardItem *item = m_objModel.item(r);
        if (!item)
            continue;
        if (check && item->checkState() == Qt::Unchecked) {
            m_bSkipNextChange = true;
            item->setCheckState(Qt::Checked);
        } else if (!check && item->checkState() == Qt::Checked) {
            m_bSkipNextChange = true;
            item->setCheckState(Qt::Unchecked);
        } else {
            // A row already in the wanted state emits nothing, so a flag left set would swallow
            // the next real change.
            m_bSkipNextChange = false;
        }
    }
    qDebug() << "KtCheckboxComboBox::AllCheckBoxState!";
}

void KtCheckboxComboBox::clearItems()
{
    connectModel(false);
    if (m_objModel.rowCount() > 1)
        m_objModel.removeRows(1, m_objModel.rowCount() - 1);
    connectModel(true);
}

// Each call starts its own 100 ms timer. updateText reads the states when it fires, so several
// pending calls all end in the same text.
void KtCheckboxComboBox::scheduleUpdateText()
{
    QTimer::singleShot(100, this, &KtCheckboxComboBox::updateText);
}

void KtCheckboxComboBox::itemChanged(QStandardItem *item)
{
    if (!item) {
        qDebug() << "KtCheckboxComboBox::nullptr!";
        return;
    }
    if (m_bSkipNextChange) {
        m_bSkipNextChange = false;
        return;
    }
    if (item->row() == 0) {
        AllCheckBoxState(item->checkState() == Qt::Checked);
    } else if (item->checkState() == Qt::Checked) {
        int checked = 0;
        for (int r = 1; r < m_objModel.rowCount(); ++r) {
            if (m_objModel.item(r) && m_objModel.item(r)->checkState() == Qt::Checked)
                ++checked;
        }
        // With three nodes rowCount() is 4: two checked rows only refresh the text, the third also
        // checks the select-all row.
        if (checked < m_objModel.rowCount() - 1) {
            scheduleUpdateText();
            return;
        }
        connectModel(false);
        m_objModel.item(0)->setCheckState(Qt::Checked);
        connectModel(true);
    } else {
        // Unchecking one node clears the select-all row too. Still connected, that change would
        // run AllCheckBoxState(false) and uncheck all the other nodes.
        connectModel(false);
        if (QStandardItem *all = m_objModel.item(0))
            all->setCheckState(Qt::Unchecked);
        connectModel(true);
    }
    scheduleUpdateText();
}

void KtCheckboxComboBox::updateText()
{
    QStandardItem *all = m_objModel.item(0);
    const QString selectAll = AppLanguageTr::text(QStringLiteral("TK_SelectAll"));
    if (all) {
        // A new text also emits itemChanged for row 0, which would be taken for a click on
        // select-all and could uncheck the nodes.
        connectModel(false);
        all->setText(selectAll);
        connectModel(true);
    }
    QString text;
    if (all && all->checkState() == Qt::Checked) {
        text = selectAll;
    } else {
        QStringList names;
        for (int r = 1; r < m_objModel.rowCount(); ++r) {
            QStandardItem *item = m_objModel.item(r);
            if (item && item->checkState() == Qt::Checked)
                names << item->text();
        }
        text = names.join(QLatin1Char(','));
    }
    if (text.isEmpty())
        text = AppLanguageTr::text(QStringLiteral("TK_UNSelectAll"));
    m_pLineEdit->setText(text);
}

bool KtCheckboxComboBox::recent(const QElapsedTimer &timer, qint64 limitMs)
{
    if (!timer.isValid())
        return false;
    const qint64 elapsed = timer.elapsed();
    // With a limit of 200, 1 to 200 ms count as recent; 0 and 201 do not.
    return elapsed >= 1 && elapsed <= limitMs;
}

// Toggles the popup. A press on the line edit may itself have just closed the popup through
// hidePopup; a hide up to 200 ms ago therefore means "stay closed", not "open again".
void KtCheckboxComboBox::slotLineEditPress()
{
    if (recent(m_objLastHide, 200) || m_bPopupShown) {
        m_bPopupShown = false;
        // Calls the base version, so the 500 ms filter in hidePopup does not apply to this close.
        QComboBox::hidePopup();
    } else {
        m_bPopupShown = true;
        QComboBox::showPopup();
        m_objLastShow.start();
    }
}

void KtCheckboxComboBox::slotLineEditRelease() { }

void KtCheckboxComboBox::showPopup()
{
    QComboBox::showPopup();
}

void KtCheckboxComboBox::hidePopup()
{
    // Drops a hide request that comes within 500 ms of opening from the line edit, so the popup is
    // not shut right after it appears.
    if (recent(m_objLastShow, 500)) {
        m_bPopupShown = false;
        return;
    }
    m_objLastHide.start();
    m_bPopupShown = false;
    QComboBox::hidePopup();
}

void KtCheckboxComboBox::mousePressEvent(QMouseEvent *event)
{
    QComboBox::mousePressEvent(event);
    // Accepted after the base class has run, so the event does not travel on to the parent widget.
    event->accept();
}

void KtCheckboxComboBox::mouseReleaseEvent(QMouseEvent *event)
{
    QComboBox::mouseReleaseEvent(event);
    event->accept();
}

#include "moc_KtCheckboxComboBox.cpp"
