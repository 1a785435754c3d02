/*
 * Builds the widgets of the export form and keeps the chosen picture mode in step with the radio
 * buttons. The constructor lays everything out and then calls initForm, which groups the buttons,
 * connects the clicks and sets the texts. Clicks on OK, Cancel and the title's close button end in
 * two pure virtual methods, so the form itself decides nothing about the export.
 */
#include "pages/face/attrsearch/FaceExportDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FaceExportDialog::FaceExportDialog(QWidget *parent)
    : KtDialog(parent)
{
    resize(434, 245);
    auto *root = new QVBoxLayout(this);
    // The row creates its own widgets; the title and close button are kept because
    // retranslateTexts sets their texts later.
    const TitleRow title = addTitleRow(root, QStringLiteral(":/images/default/ai/export_16.png"));
    labelTitle = title.title;
    pushButtonClose = title.close;
    title.icon->setObjectName(QStringLiteral("labelTitlePixmap"));
    root->addStretch(1);
    auto *modeRow = new QHBoxLayout;
    labelMode = new QLabel(this);
    labelMode->setObjectName(QStringLiteral("labelMode"));
    radioButtonNoPixmap = new QRadioButton(this);
    radioButtonNoPixmap->setObjectName(QStringLiteral("radioButtonNoPixmap"));
    radioButtonSmallPixmap = new QRadioButton(this);
    radioButtonSmallPixmap->setObjectName(QStringLiteral("radioButtonSmallPixmap"));
    radioButtonBigPixmap = new QRadioButton(this);
    radioButtonBigPixmap->setObjectName(QStringLiteral("radioButtonBigPixmap"));
    modeRow->addWidget(labelMode);
    modeRow->addWidget(radioButtonNoPixmap);
    modeRow->addWidget(radioButtonSmallPixmap);
    modeRow->addWidget(radioButtonBigPixmap);
    modeRow->addStretch(1);
    root->addLayout(modeRow);
    root->addStretch(1);
    auto *buttons = new QHBoxLayout;
    pushButtonOK = new QPushButton(this);
    pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    pushButtonCancel = new QPushButton(this);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {pushButtonOK, pushButtonCancel}) {
        b->setMinimumSize(80, 28);
        b->setMaximumWidth(100);
        BaseHelper::setWidgetStyle(b, 0);
    }
    buttons->addStretch(1);
    buttons->addWidget(pushButtonOK);
    buttons->addWidget(pushButtonCancel);
    root->addLayout(buttons);
    // Has to come last, since it uses the widgets created above. Called from a constructor, it
    // runs this class's version even when a subclass overrides it.
    initForm();
}

void FaceExportDialog::initForm()
{
    m_pGroup = new QButtonGroup(this);
    // The group ids are the picture modes themselves, so a clicked id can be stored in m_nPicMode
    // without a mapping.
    m_pGroup->addButton(radioButtonNoPixmap, 0);
    m_pGroup->addButton(radioButtonSmallPixmap, 1);
    m_pGroup->addButton(radioButtonBigPixmap, 2);
    radioButtonNoPixmap->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so checking a button in
    // slotGroupButtonClicked does not call that slot again.
    connect(m_pGroup, &QButtonGroup::idClicked, this, &FaceExportDialog::slotGroupButtonClicked);
    // The lambda makes the virtual call at the time of the click, when the subclass is fully
    // built.
    connect(pushButtonOK, &QPushButton::clicked, this, [this] { on_pushButtonOK_clicked(); });
    connect(pushButtonCancel, &QPushButton::clicked, this,
            [this] { on_pushButtonCancel_clicked(); });
    // Closing by the title button counts as Cancel, so a subclass has one place for its clean-up.
    connect(pushButtonClose, &QPushButton::clicked, this,
            [this] { on_pushButtonCancel_clicked(); });
    retranslateTexts();
}

void FaceExportDialog::retranslateTexts()
{
    labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_Export")));
    pushButtonClose->setToolTip(AppLanguageTr::text(QStringLiteral("TK_Close")));
    labelMode->setText(AppLanguageTr::text(QStringLiteral("TK_ExportMode")));
    radioButtonNoPixmap->setText(AppLanguageTr::text(QStringLiteral("TK_NoPixmap")));
    radioButtonSmallPixmap->setText(AppLanguageTr::text(QStringLiteral("TK_SmallPixmap")));
    radioButtonBigPixmap->setText(AppLanguageTr::text(QStringLiteral("TK_BigPixmap")));
    pushButtonOK->setText(AppLanguageTr::text(QStringLiteral("TK_OK")));
    pushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
}

// Serves clicks as well as calls from code. After a click the button is already checked and
// setChecked changes nothing; after a call it brings the form in line with the mode.
void FaceExportDialog::slotGroupButtonClicked(int id)
{
    if (id < 0 || id > 2)
        return;
    m_nPicMode = id;
    if (QAbstractButton *b = m_pGroup->button(id))
        b->setChecked(true);
}
