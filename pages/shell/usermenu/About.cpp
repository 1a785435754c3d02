/*
 * Builds the about dialog in code and fills it from the global configuration and the translated
 * texts. The constructor lays out the labels, then initForm styles them, fills them and connects
 * the close button. A language change goes through the same fillTexts, so the texts are renewed
 * without rebuilding the layout. There is nothing to save, so confirming and cancelling both just
 * close the dialog.
 */
#include "pages/shell/usermenu/About.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "app/style/BaseHelper.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

About::About(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Form"));
    resize(466, 194);

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    // The bottom margin keeps the value the layout already has; the other three are set to 5.
    vertical->setContentsMargins(5, 5, 5, vertical->contentsMargins().bottom());
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(15, 0, 0, 0);
    vertical->addLayout(grid);

    m_pLabelIcon = new QLabel(this);
    m_pLabelIcon->setObjectName(QStringLiteral("label"));
    m_pLabelIcon->setPixmap(QPixmap(QStringLiteral(":/images/default/sys/drop_about.png")));
    m_pLabelIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    grid->addWidget(m_pLabelIcon, 0, 0);
    m_pTitlelab = new QLabel(this);
    m_pTitlelab->setObjectName(QStringLiteral("Titlelab"));
    grid->addWidget(m_pTitlelab, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The grid has six columns: icon, title, this spacer over columns 2 and 3, another in 4, and
    // the close button in 5. Rows that span 6 therefore fill the whole width.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2, 1,
                  2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    m_pPushButtonClose = new QPushButton(this);
    m_pPushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pPushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/main/window_close.png")));
    grid->addWidget(m_pPushButtonClose, 0, 5, Qt::AlignRight);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1,
                  6);
    m_pSummarylab = new QLabel(this);
    m_pSummarylab->setObjectName(QStringLiteral("summarylab"));
    // The interface font of the client, larger.
    QFont font = QApplication::font();
    // This changes a local copy, so the application font stays as it is.
    font.setPointSize(18);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    m_pSummarylab->setFont(font);
    m_pSummarylab->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pSummarylab, 2, 0, 1, 6);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    m_pVersionlab = new QLabel(this);
    m_pVersionlab->setObjectName(QStringLiteral("versionlab"));
    m_pVersionlab->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pVersionlab, 4, 0, 1, 6);
    m_pCopyrightlab = new QLabel(this);
    m_pCopyrightlab->setObjectName(QStringLiteral("copyrightlab"));
    m_pCopyrightlab->setAlignment(Qt::AlignCenter);
    m_pCopyrightlab->setTextFormat(Qt::RichText);
    grid->addWidget(m_pCopyrightlab, 5, 0, 1, 6);
    // One weight for each of the six rows, 8 in total: the summary in row 2 gets 3 parts of the
    // height, as far as the size hints allow.
    const int stretches[] = {1, 1, 3, 1, 1, 1};
    for (int row = 0; row < 6; ++row)
        grid->setRowStretch(row, stretches[row]);

    // Has to come last, because it uses the labels and the button created above.
    initForm();
}

void About::initForm()
{
    BaseHelper::setWidgetStyle(m_pVersionlab, BaseHelper::StyleContent);
    BaseHelper::setWidgetStyle(m_pCopyrightlab, BaseHelper::StyleContent);
    fillTexts();
    connect(m_pPushButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

void About::retranslateTexts()
{
    fillTexts();
}

void About::doConfirm()
{
    close();
}

void About::doCancel()
{
    close();
}

// The maker's name is escaped because the label shows rich text: a name such as A & B appears as
// written. Both values go into one arg() call, so a %1 or %2 inside a value is not replaced in
// turn.
QString About::copyrightNotice(const QString &year, const QString &maker)
{
    return QStringLiteral("<p>Copyright &copy; %1 %2. All rights reserved.</p>")
            .arg(year, maker.toHtmlEscaped());
}

void About::fillTexts()
{
    const AppConfigGlobal global = AppConfigHelper::instance()->getGlobalConfig();
    m_pTitlelab->setText(AppLanguageTr::text(QStringLiteral("TK_About")));
    // The two strings are joined directly, so a gap between them can come only from the strings
    // themselves.
    m_pVersionlab->setText(AppLanguageTr::text(QStringLiteral("TK_Version")) + global.Version);
    // The year is read from the local clock at each fill, so an open dialog keeps it until the
    // texts are filled again.
    m_pCopyrightlab->setText(copyrightNotice(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy")), global.Manufactor));
    m_pSummarylab->setText(global.Vender);
}

QString About::summaryText() const
{
    return m_pSummarylab->text();
}

QString About::versionText() const
{
    return m_pVersionlab->text();
}

// Returns the text as it was set, with its markup and escapes, not the wording as displayed.
QString About::copyrightText() const
{
    return m_pCopyrightlab->text();
}

#include "moc_About.cpp"
