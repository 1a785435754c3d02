/*
 * Fills an empty area with a picture and a grey line of text beneath it, both centred
 * horizontally. The constructor lays out the labels between spacers and then calls initForm, which
 * loads the picture and sets the default text; setText replaces that text afterwards.
 */
#include "widgets/dialog/PromptWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

PromptWidget::PromptWidget(QWidget *parent)
    : BaseWidget(parent)
{
    // A name already set by the base class is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PromptWidget"));
    resize(375, 341);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pLogo = new QLabel(this);
    m_pLogo->setObjectName(QStringLiteral("logolabel"));
    layout->addWidget(m_pLogo, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pInfo = new QLabel(this);
    m_pInfo->setObjectName(QStringLiteral("infolabel"));
    m_pInfo->setAlignment(Qt::AlignCenter);
    m_pInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pInfo->setMinimumHeight(30);
    QFont font = m_pInfo->font();
    font.setWeight(QFont::Normal);
    m_pInfo->setFont(font);
    m_pInfo->setStyleSheet(QStringLiteral("font:16px;\ncolor:#a6a6a6;"));
    row->addWidget(m_pInfo);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // One factor per layout item, in the order added: two spacers, picture, text row, two spacers.
    // Spacers get 3 parts above and 5 below, which places the content above the middle.
    const int stretches[] = {1, 2, 2, 1, 4, 1};
    for (int i = 0; i < 6; ++i)
        layout->setStretch(i, stretches[i]);
    // Comes last because it fills the two labels created above.
    initForm();
}

void PromptWidget::initForm()
{
    const QPixmap picture(QStringLiteral(":/images/default/ai/null_search.png"));
    // If the picture cannot be loaded, the label stays empty and the text still appears.
    if (!picture.isNull())
        m_pLogo->setPixmap(picture.scaled(140, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    retranslateTexts();
}

void PromptWidget::retranslateTexts()
{
    // Puts the default text back, so a text given through setText has to be set again after this
    // runs.
    m_pInfo->setText(AppLanguageTr::text(QStringLiteral("TK_FaceSearch")));
}

void PromptWidget::setText(const QString &text)
{
    m_pInfo->setText(text);
}

QString PromptWidget::text() const
{
    return m_pInfo->text();
}

#include "moc_PromptWidget.cpp"
