/*
 * Shows a row of icon buttons for one table row and reports clicks with that row's number and data
 * id. One table in the constructor describes the buttons, and all of them are created up front;
 * setOperatorType then only shows or hides them by comparing each button's flag with the mask. A
 * click runs that button's slot, which passes its flag to report, the single place where
 * operatorButtonClicked is emitted.
 */
#include "widgets/table/KtTableColumnOperator.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVariant>

KtTableColumnOperator::KtTableColumnOperator(QWidget *parent, int operatorType)
    : QWidget(parent)
    , m_nOperatorType(operatorType)
{
    // One button: object name, flag, translation key of the tooltip, icon resource and click slot.
    // The member pointer lets a single loop connect different slots.
    struct ButtonInfo
    {
        const char *name;
        KtOperatorType type;
        const char *tip;
        const char *icon;
        void (KtTableColumnOperator::*slot)();
    };
    // Shared by all instances, and its order is the order on screen. KtOperatorProgress has no
    // entry, so that flag shows no button.
    static const ButtonInfo infos[] = {
            {"pushButtonView", KtOperatorView, "TK_View", ":/images/default/common/view_16.png",
             &KtTableColumnOperator::on_pushButtonView_clicked},
            {"pushButtonEdit", KtOperatorEdit, "TK_Edit", ":/images/default/devmanage/edit_16.png",
             &KtTableColumnOperator::on_pushButtonEdit_clicked},
            {"pushButtonDelete", KtOperatorDelete, "TK_Delete",
             ":/images/default/devmanage/delete_16.png",
             &KtTableColumnOperator::on_pushButtonDelete_clicked},
            {"pushButtonConfig", KtOperatorConfig, "TK_Config", ":/images/default/alarm/set_16.png",
             &KtTableColumnOperator::on_pushButtonConfig_clicked},
            {"pushButtonPlayBack", KtOperatorPlayback, "TK_PlayBack",
             ":/images/default/alarm/video_16.png",
             &KtTableColumnOperator::on_pushButtonPlayback_clicked},
            {"pushButtonPlayReal", KtOperatorPlayreal, "TK_PlayReal",
             ":/images/default/alarm/live_16.png",
             &KtTableColumnOperator::on_pushButtonPlayreal_clicked},
            {"pushButtonDownload", KtOperatorDownload, "TK_DownLoad",
             ":/images/default/alarm/download_16.png",
             &KtTableColumnOperator::on_pushButtonDownload_clicked},
            {"pushButtonReviewImages", KtOperatorReviewImages, "TK_LookBigPictrue",
             ":/images/default/licenseplate/image_16.png",
             &KtTableColumnOperator::on_pushButtonReviewImages_clicked},
            {"pushButtonAddLicensePlateLib", KtOperatorAddLicensePlateLib, "TK_AddLicensePlateInfo",
             ":/images/default/licenseplate/carCard_add_16.png",
             &KtTableColumnOperator::on_pushButtonAddLicensePlateLib_clicked},
            {"pushButtonReviewLicensePlateLib", KtOperatorReviewLicensePlateLib,
             "TK_SeeLicensePlateInfo", ":/images/default/licenseplate/carCard_16.png",
             &KtTableColumnOperator::on_pushButtonReviewLicensePlateLib_clicked},
            {"pushButtonAdd", KtOperatorAdd, "TK_Add", ":/images/default/devmanage/add_16.png",
             &KtTableColumnOperator::on_pushButtonAdd_clicked},
    };
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(5, 2, 5, 2);
    for (const ButtonInfo &info : infos) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(info.name));
        // Keeps the flag on the button itself, so setOperatorType needs no second list that has to
        // stay in step.
        button->setProperty("ktOperatorBit", int(info.type));
        button->setFixedSize(25, 25);
        button->setIcon(QIcon(QLatin1String(info.icon)));
        button->setIconSize(QSize(16, 16));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, info.slot);
        // Looked up once here; setOperatorType does not refresh it.
        button->setToolTip(AppLanguageTr::text(QLatin1String(info.tip)));
        if (info.type == KtOperatorAdd)
            BaseHelper::setWidgetStyle(button, 3);
        layout->addWidget(button);
        m_objButtons.append(button);
    }
    // Takes the spare width, so the visible buttons stay together at the left.
    layout->addStretch();
    // Must come before adjustSize, since hidden buttons take no room in the layout and the size
    // should fit the visible ones.
    setOperatorType(operatorType);
    setLayout(layout);
    adjustSize();
}

// Can be called again to change the selection. A mask of 0x6 shows Edit and Delete, and 0 hides
// every button. KtOperatorNone is 0x801 and shares its bits with View and Add, so it does not act
// as an empty mask here.
void KtTableColumnOperator::setOperatorType(int mask)
{
    m_nOperatorType = mask;
    for (QPushButton *button : qAsConst(m_objButtons))
        button->setVisible((mask & button->property("ktOperatorBit").toInt()) != 0);
}

void KtTableColumnOperator::report(KtOperatorType type)
{
    // The row number and id are read at the moment of the click, so the signal carries their
    // current values.
    emit operatorButtonClicked(type, m_nRowNum, m_strDataId);
}

// This slot and those below each name their flag again. It must equal the flag in the button's
// table entry, because visibility follows the table while the report follows the slot.
void KtTableColumnOperator::on_pushButtonView_clicked()
{
    report(KtOperatorView);
}
void KtTableColumnOperator::on_pushButtonEdit_clicked()
{
    report(KtOperatorEdit);
}
void KtTableColumnOperator::on_pushButtonDelete_clicked()
{
    report(KtOperatorDelete);
}
void KtTableColumnOperator::on_pushButtonConfig_clicked()
{
    report(KtOperatorConfig);
}
void KtTableColumnOperator::on_pushButtonPlayback_clicked()
{
    report(KtOperatorPlayback);
}
void KtTableColumnOperator::on_pushButtonPlayreal_clicked()
{
    report(KtOperatorPlayreal);
}
void KtTableColumnOperator::on_pushButtonDownload_clicked()
{
    report(KtOperatorDownload);
}
void KtTableColumnOperator::on_pushButtonReviewImages_clicked()
{
    report(KtOperatorReviewImages);
}
void KtTableColumnOperator::on_pushButtonAddLicensePlateLib_clicked()
{
    report(KtOperatorAddLicensePlateLib);
}
void KtTableColumnOperator::on_pushButtonReviewLicensePlateLib_clicked()
{
    report(KtOperatorReviewLicensePlateLib);
}
void KtTableColumnOperator::on_pushButtonAdd_clicked()
{
    report(KtOperatorAdd);
}

#include "moc_KtTableColumnOperator.cpp"
