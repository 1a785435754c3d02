/*
 * Lays out a static help dialog: a title row, three bulleted notes, and below a separator a top
 * and a side view with their captions. The constructor creates the labels without words, then
 * initForm styles the parts and calls retranslateTexts to fill the texts in, so that last step can
 * be repeated alone. The dialog takes no input; its close button ends it through closeDialog.
 */
#include "pages/face/capture/FastCameraDetailInfo.h"

#include "pages/face/library/FaceLibTr.h"

#include "app/style/BaseHelper.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

FastCameraDetailInfo::FastCameraDetailInfo(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("FastCameraDetailInfo"));
    resize(709, 525);
    auto *root = new QVBoxLayout(this);
    // Titled as the button that opens it, as the capture dialog is.
    const TitleRow title = addTitleRow(root, QStringLiteral(":/images/default/ai/camera_16.png"));
    labelTitle = title.title;
    pushButtonClose = title.close;
    // Click focus keeps the button out of the Tab order, while a mouse click can still give it the
    // focus.
    pushButtonClose->setFocusPolicy(Qt::ClickFocus);
    pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));

    auto *middle = new QVBoxLayout;
    labelInstallationInfo = new QLabel(this);
    labelInstallationInfo->setObjectName(QStringLiteral("labelInstallationInfo"));
    middle->addWidget(labelInstallationInfo);
    // Adds one bulleted row to the middle block and returns its text label, which the caller keeps
    // so that retranslateTexts can fill it. The two names become object names, by which a style
    // sheet can address the labels.
    auto note = [&](const char *bulletName, const char *name) {
        auto *row = new QHBoxLayout;
        row->addSpacing(40);
        auto *bullet = new QLabel(this);
        bullet->setObjectName(QLatin1String(bulletName));
        bullet->setMaximumWidth(20);
        bullet->setPixmap(QPixmap(QStringLiteral(":/images/default/ai/info_seg.png")));
        auto *text = new QLabel(this);
        text->setObjectName(QLatin1String(name));
        // With word wrap and the stretch of 1 below, a long translation uses the width left beside
        // the bullet and then grows downwards.
        text->setWordWrap(true);
        row->addWidget(bullet);
        row->addWidget(text, 1);
        middle->addLayout(row);
        return text;
    };
    labelInfoA = note("label_4", "labelInfoA");
    labelInfoB = note("label_5", "labelInfoB");
    labelInfoC = note("label_7", "labelInfoC");
    middle->addSpacing(30);
    // Spare height is shared 7 to 10 between the notes and the pictures; the separator between
    // them is capped at 1 pixel and takes none of it.
    root->addLayout(middle, 7);
    line = FastCameraDetailInfo::separatorLine(this);
    root->addWidget(line);

    auto *pictures = new QVBoxLayout;
    labelInstallationPic = new QLabel(this);
    labelInstallationPic->setObjectName(QStringLiteral("labelInstallationPic"));
    pictures->addWidget(labelInstallationPic);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(15);
    // Column 0 holds no widget and serves as a 20 pixel indent; the pictures stand in columns 1
    // and 2, each with its caption in the row below.
    grid->setColumnMinimumWidth(0, 20);
    auto *top2 = new QLabel(this);
    top2->setObjectName(QStringLiteral("label_2"));
    top2->setPixmap(QPixmap(QStringLiteral(":/images/default/ai/image_topview.png")));
    auto *side = new QLabel(this);
    side->setObjectName(QStringLiteral("label_3"));
    side->setPixmap(QPixmap(QStringLiteral(":/images/default/ai/image_sideview.png")));
    labelVerticalView = new QLabel(this);
    labelVerticalView->setObjectName(QStringLiteral("labelVerticalView"));
    labelSideView = new QLabel(this);
    labelSideView->setObjectName(QStringLiteral("labelSideView"));
    for (QLabel *l : {top2, side, labelVerticalView, labelSideView})
        l->setAlignment(Qt::AlignCenter);
    grid->addWidget(top2, 0, 1);
    grid->addWidget(side, 0, 2);
    grid->addWidget(labelVerticalView, 1, 1);
    grid->addWidget(labelSideView, 1, 2);
    pictures->addLayout(grid);
    root->addLayout(pictures, 10);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &FastCameraDetailInfo::on_pushButtonClose_clicked);
    // Has to stay last: initForm and retranslateTexts use the labels, the button and the line
    // without a null check.
    initForm();
}

// Static, so that a dialog can get the same line without an instance of this class. The given
// parent owns the frame; the caller still has to put it into a layout.
QFrame *FastCameraDetailInfo::separatorLine(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("line"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMaximumHeight(1);
    return frame;
}

void FastCameraDetailInfo::initForm()
{
    BaseHelper::setWidgetStyle(labelTitle, 5);
    BaseHelper::setWidgetStyle(pushButtonClose, 0);
    BaseHelper::setWidgetStyle(line, 12);
    retranslateTexts();
}

void FastCameraDetailInfo::retranslateTexts()
{
    labelTitle->setText(faceTr("TK_DetailedDescription"));
    labelInstallationInfo->setText(faceTr("TK_InstallationEnvironment"));
    labelInfoA->setText(faceTr("TK_CameraInstallationDescriptionA"));
    labelInfoB->setText(faceTr("TK_CameraInstallationDescriptionB"));
    labelInfoC->setText(faceTr("TK_CameraInstallationDescriptionC"));
    labelInstallationPic->setText(faceTr("TK_InstallationDiagram"));
    labelVerticalView->setText(faceTr("TK_VerticalView"));
    labelSideView->setText(faceTr("TK_SideView"));
}

void FastCameraDetailInfo::on_pushButtonClose_clicked()
{
    closeDialog();
}
