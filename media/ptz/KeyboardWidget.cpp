#include "media/ptz/KeyboardWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kNames[16] = {"one",      "two",      "three",   "four",   "five",   "six",
                                "seven",    "eight",    "nine",    "ten",    "eleven", "twelve",
                                "thirteen", "fourteen", "fifteen", "sixteen"};
const char *const kKeys[16] = {"TK_One",      "TK_Two",      "TK_Three",   "TK_Four",
                               "TK_Five",     "TK_Six",      "TK_Seven",   "TK_Eight",
                               "TK_Nine",     "TK_Ten",      "TK_Eleven",  "TK_Twelve",
                               "TK_Thirteen", "TK_Fourteen", "TK_Fifteen", "TK_Sixteen"};

} // namespace

KeyboardWidget::KeyboardWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("KeyboardWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(293, 255);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(15, 10, 15, 0);
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(3);
    m_pPixmapLabel = new QLabel(this);
    m_pPixmapLabel->setObjectName(QStringLiteral("presetPixmapLabel"));
    m_pPixmapLabel->setFixedSize(25, 25);
    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("presetTextlabel"));
    m_pCloseButton = new QPushButton(this);
    m_pCloseButton->setObjectName(QStringLiteral("presetClosePushButton"));
    m_pCloseButton->setFixedSize(25, 25);
    top->addWidget(m_pPixmapLabel);
    top->addWidget(m_pTextLabel, 1);
    top->addStretch();
    top->addWidget(m_pCloseButton);
    layout->addLayout(top);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(4);
    for (int i = 0; i < 16; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(kNames[i]) + QStringLiteral("PushButton"));
        b->setFixedSize(60, 30);
        grid->addWidget(b, i / 4, i % 4);
        m_vecNumberButtons.append(b);
    }
    layout->addLayout(grid);
    auto *bottom = new QGridLayout();
    bottom->setObjectName(QStringLiteral("gridLayout_2"));
    bottom->setSpacing(4);
    m_pLeftButton = new QPushButton(this);
    m_pLeftButton->setObjectName(QStringLiteral("leftPushButton"));
    m_pRightButton = new QPushButton(this);
    m_pRightButton->setObjectName(QStringLiteral("rightPushButton"));
    bottom->setColumnStretch(0, 1);
    bottom->addWidget(m_pLeftButton, 0, 1);
    bottom->addWidget(m_pRightButton, 0, 2);
    bottom->setColumnStretch(3, 1);
    layout->addLayout(bottom);
    initForm();
}

KeyboardWidget::~KeyboardWidget() = default;

void KeyboardWidget::initForm()
{
    retranslateTexts();
    connect(m_pCloseButton, &QPushButton::clicked, this, &QWidget::hide, Qt::UniqueConnection);
}

void KeyboardWidget::retranslateTexts()
{
    m_pTextLabel->setText(AppLanguageTr::text(QStringLiteral("TK_Preset")));
    m_pCloseButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
    for (int i = 0; i < m_vecNumberButtons.size(); ++i)
        m_vecNumberButtons.at(i)->setText(AppLanguageTr::text(QString::fromLatin1(kKeys[i])));
    m_pLeftButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Left")));
    m_pRightButton->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Right")));
}

#include "moc_KeyboardWidget.cpp"
