/*
 * Builds a centred title and message from the two ids kept at construction, so a language change
 * only has to set the texts again.
 */
#include "pages/shell/tabs/PlaceholderPage.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/shell/tabs/FunctionPageFactory.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(int functionId, int previewId, QWidget *parent)
    : BaseWidget(parent)
    , m_nPageId(functionId)
    , m_nPreviewId(previewId)
{
    setObjectName(QStringLiteral("PlaceholderPage"));
    // Called from the constructor, this runs the class's own initForm. The ids must be set by
    // then, because the title is looked up from them.
    initForm();
}

void PlaceholderPage::initForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelPlaceholderTitle"));
    m_pLabelTitle->setAlignment(Qt::AlignCenter);
    QFont font = m_pLabelTitle->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    m_pLabelTitle->setFont(font);
    m_pLabelMessage = new QLabel(this);
    m_pLabelMessage->setObjectName(QStringLiteral("labelPlaceholderMessage"));
    m_pLabelMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pLabelTitle);
    layout->addWidget(m_pLabelMessage);
    // One part of the spare height goes above the texts and two below, so they sit somewhat higher
    // than the middle.
    layout->addStretch(2);
    retranslateTexts();
}

void PlaceholderPage::retranslateTexts()
{
    m_pLabelTitle->setText(FunctionPageFactory::functionPageTitle(m_nPageId, m_nPreviewId));
    m_pLabelMessage->setText(AppLanguageTr::text(QStringLiteral("TK_PageNotInThisBuild")));
}

QString PlaceholderPage::titleText() const
{
    return m_pLabelTitle->text();
}

QString PlaceholderPage::messageText() const
{
    return m_pLabelMessage->text();
}

#include "moc_PlaceholderPage.cpp"
