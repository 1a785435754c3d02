/*
 * Shows one function card, with the picture on the left and the title above the remark on the
 * right, and keeps the card's data so that its texts can be translated again. The constructor
 * builds empty labels; setCardInfo stores the info and fills them, and retranslateTexts repeats
 * the text part from that stored copy. Both send the remark through setRemark, where Thai text
 * gets extra blanks for wrapping. The chosen state is separate from the info, so filling the card
 * leaves it as it is.
 */
#include "pages/shell/cards/FunctionCardWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const int kThaiLanguageId = 120;
const int kWrapEvery = 26;
} // namespace

FunctionCardWidget::FunctionCardWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FunctionCardWidget"));
    resize(400, 300);

    auto *horizontalLayout_3 = new QHBoxLayout(this);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Starts from the margins the style supplies and changes only the right one.
    QMargins margins = horizontalLayout_3->contentsMargins();
    margins.setRight(6);
    horizontalLayout_3->setContentsMargins(margins);
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_3->addLayout(horizontalLayout_2);

    m_pLabelPixmap = new QLabel(this);
    m_pLabelPixmap->setObjectName(QStringLiteral("labelPixmap"));
    m_pLabelPixmap->setMinimumSize(100, 100);
    m_pLabelPixmap->setMaximumSize(100, 100);
    m_pLabelPixmap->setAlignment(Qt::AlignCenter);
    m_pLabelPixmap->setStyleSheet(QStringLiteral("background-color: transparent;"));
    horizontalLayout_2->addWidget(m_pLabelPixmap);

    auto *verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_2->addLayout(verticalLayout_2, 2);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout_2->addLayout(horizontalLayout, 11);
    m_pLabelRemark = new QLabel(this);
    m_pLabelRemark->setObjectName(QStringLiteral("labelRemark"));
    m_pLabelRemark->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_pLabelRemark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pLabelRemark->setWordWrap(true);
    verticalLayout_2->addWidget(m_pLabelRemark, 12);

    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pLabelTitle->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_pLabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Long titles wrap onto a second line rather than being cut at the card edge.
    m_pLabelTitle->setWordWrap(true);
    horizontalLayout->addWidget(m_pLabelTitle, 10);
    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pLabelChosen = new QLabel(this);
    m_pLabelChosen->setObjectName(QStringLiteral("label"));
    m_pLabelChosen->setFixedSize(20, 20);
    m_pLabelChosen->setStyleSheet(QStringLiteral("background-color: transparent;"));
    verticalLayout->addWidget(m_pLabelChosen);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout);

    m_pLabelRemark->adjustSize();
    setAttribute(Qt::WA_TranslucentBackground);
    // Decided once, here: the parent must already carry this exact object name when the card is
    // created. Naming the parent later does not show the mark.
    m_pLabelChosen->setVisible(parent &&
                               parent->objectName() == QLatin1String("CardMmanagementWidget"));
}

void FunctionCardWidget::setCardInfo(const FunctionCardInfo &info)
{
    m_objInfo = info;
    m_nCardId = info.cardId;
    m_pLabelPixmap->setPixmap(info.picture);
    m_pLabelTitle->setText(AppLanguageTr::text(info.titleKey));
    setRemark(info.remarkKey);
}

// Keeps the state even where the mark is hidden. The mark has no picture before the first call.
void FunctionCardWidget::setChosen(bool chosen)
{
    m_bChosen = chosen;
    m_pLabelChosen->setPixmap(
            QPixmap(chosen ? QStringLiteral(":/images/default/main/cardchoosed.png")
                           : QStringLiteral(":/images/default/main/cardunchoosed.png")));
}

// Does not store the key: the next retranslateTexts goes back to the remark key of the card's
// info.
void FunctionCardWidget::setRemark(const QString &remarkKey)
{
    QString text = AppLanguageTr::text(remarkKey);
    if (AppConfigHelper::instance()->getLoginConfig().LanguageID == kThaiLanguageId)
        text = insertWrapBlanks(text);
    m_pLabelRemark->setText(text);
}

QString FunctionCardWidget::insertWrapBlanks(const QString &text)
{
    QString result = text;
    const int blanks = text.length() / kWrapEvery;
    // Each insert lengthens the text, so a full piece after the first holds 25 original
    // characters. With 60 characters blanks is 2: they go in at 26 and 52, giving pieces of 26, 25
    // and 9. Exactly 26 characters get one blank at the end, fewer get none.
    for (int i = 1; i <= blanks; ++i)
        result.insert(i * kWrapEvery, QLatin1Char(' '));
    return result;
}

void FunctionCardWidget::retranslateTexts()
{
    // A card that was not filled yet has no keys to translate.
    if (m_objInfo.titleKey.isEmpty())
        return;
    m_pLabelTitle->setText(AppLanguageTr::text(m_objInfo.titleKey));
    setRemark(m_objInfo.remarkKey);
}

void FunctionCardWidget::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    BaseWidget::enterEvent(event);
}

void FunctionCardWidget::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    BaseWidget::leaveEvent(event);
}

#include "moc_FunctionCardWidget.cpp"
