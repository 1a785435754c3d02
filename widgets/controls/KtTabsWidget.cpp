/*
 * Builds both faces of a chip once, a name with a delete button and an entry field with an add
 * sign; setTabMode shows one and hides the other. A name chip gets its text and id from
 * setTabInfo, and that id is what deleteTab later reports. In the add chip, a click caught by the
 * event filter opens the field, and the end of the edit runs slotAddTab, which closes it and
 * reports the name.
 */
#include "widgets/controls/KtTabsWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

KtTabsWidget::KtTabsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KtTabsWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(2);
    // Room between the frame and the name, and for the delete button's whole icon.
    outer->setContentsMargins(6, 1, 4, 1);
    auto *inner = new QVBoxLayout();
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(3);

    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setSpacing(5);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new QLabel(row);
    m_pLabel->setObjectName(QStringLiteral("label"));
    // A name containing markup is shown literally, not rendered as rich text.
    m_pLabel->setTextFormat(Qt::PlainText);
    QFont font = m_pLabel->font();
    font.setPointSize(12);
    m_pLabel->setFont(font);
    m_pButtonDelete = new QPushButton(row);
    m_pButtonDelete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_pButtonDelete->setFixedSize(16, 16);
    m_pButtonDelete->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    m_pButtonDelete->setIconSize(QSize(12, 12));
    rowLayout->addWidget(m_pLabel);
    rowLayout->addWidget(m_pButtonDelete);
    inner->addWidget(row);

    auto *addRow = new QHBoxLayout();
    addRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    addRow->setSpacing(6);
    m_pLineEdit = new QLineEdit(this);
    m_pLineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_pLineEdit->setMinimumHeight(30);
    m_pLineEdit->setMaximumHeight(35);
    m_pLabelAdd = new QLabel(this);
    m_pLabelAdd->setObjectName(QStringLiteral("labelAdd"));
    m_pLabelAdd->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/add_16.png")));
    m_pLabelAdd->setBuddy(m_pLineEdit);
    addRow->addWidget(m_pLineEdit);
    addRow->addWidget(m_pLabelAdd);
    inner->addLayout(addRow);
    outer->addLayout(inner);

    connect(m_pButtonDelete, &QPushButton::clicked, this,
            &KtTabsWidget::on_pushButtonDelete_clicked);
    connect(m_pLineEdit, &QLineEdit::editingFinished, this, &KtTabsWidget::slotAddTab);
    m_pLineEdit->setPlaceholderText(AppLanguageTr::text(QStringLiteral("TK_AddNewType")));
    // The whole hint shows, within the chip's width.
    m_pLineEdit->setMinimumWidth(qMin(
            160,
            m_pLineEdit->fontMetrics().horizontalAdvance(m_pLineEdit->placeholderText()) + 16));
    setMaximumSize(200, 35);
    BaseHelper::setWidgetStyle(m_pLineEdit, BaseHelper::StyleLineEditDisable);
    BaseHelper::setWidgetStyle(m_pButtonDelete, BaseHelper::StyleLightButton);
    m_pLineEdit->setEnabled(false);
    // A disabled field does not react to clicks itself; the filter sees the press first and can
    // enable it.
    m_pLineEdit->installEventFilter(this);
    // Comes last because it shows or hides the child widgets built above.
    setTabMode(1);
}

// Resizes the chip to its name, within the maximum of 200 by 35 set in the constructor.
void KtTabsWidget::setTabInfo(const QString &text, int id)
{
    m_strText = text;
    m_nId = id;
    m_pLabel->setText(text);
    adjustSize();
}

void KtTabsWidget::setTabMode(int mode)
{
    // Any value other than 2 gives a name chip.
    m_nMode = mode;
    const bool add = mode == 2;
    m_pLineEdit->setVisible(add);
    m_pLabelAdd->setVisible(add);
    if (add) {
        // The field shows its whole hint.
        const int hint =
                m_pLineEdit->fontMetrics().horizontalAdvance(m_pLineEdit->placeholderText()) + 24;
        // A hint text 180 pixels wide gives a field of at least 204 and a chip maximum of 234; one
        // of 100 gives 124 and leaves the maximum at 200. The extra 30 leaves room for the add
        // sign beside the field.
        m_pLineEdit->setMinimumWidth(hint);
        setMaximumWidth(qMax(200, hint + 30));
        adjustSize(); // the flow places chips at their own size
    }
    m_pLabel->setVisible(!add);
    m_pButtonDelete->setVisible(!add);
    setProperty("AddTabs", add);
    // Style sheet rules that select on a dynamic property are not evaluated again when it changes;
    // unpolish and polish force that.
    style()->unpolish(this);
    style()->polish(this);
    // The strip places a chip by its size: the add chip's is that of its field and sign (a
    // name chip takes its size from its name, in setTabInfo).
    if (add)
        adjustSize();
    update();
}

void KtTabsWidget::on_pushButtonDelete_clicked()
{
    emit deleteTab(m_nId);
}

void KtTabsWidget::slotAddTab()
{
    // Read before the field is cleared; whitespace alone counts as empty and reports nothing.
    const QString name = m_pLineEdit->text().trimmed();
    // Clear first: emitting may reload the strip, and a second editingFinished (focus leaving
    // the field) must not commit the same name again.
    m_pLineEdit->clear();
    // Disabling also takes the focus away, so the next name needs a new click.
    m_pLineEdit->setEnabled(false);
    if (!name.isEmpty())
        emit addTab(name);
}

bool KtTabsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pLineEdit && event->type() == QEvent::MouseButtonPress) {
        // Enabled first, because a disabled widget cannot take the focus.
        m_pLineEdit->setEnabled(true);
        m_pLineEdit->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void KtTabsWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass does not draw its style sheet background and border by itself;
    // drawing PE_Widget does it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
