#include "pages/plates/PlateDialog.h"

#include "app/style/BaseHelper.h"
#include "pages/plates/PlatesTr.h"
#include "serverlink/SubmitWait.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

PlateDialog::PlateDialog(QWidget *parent)
    : KtDialog(parent)
{
}

void PlateDialog::buildTitleRow(QBoxLayout *layout)
{
    const TitleRow title =
            addTitleRow(layout, QStringLiteral(":/images/default/devmanage/add_16.png"));
    m_pLogo = title.icon;
    m_pLogo->setObjectName(QStringLiteral("logoLabel"));
    m_pLogo->setMinimumSize(30, 30);
    m_pTitle = title.title;
    m_pTitle->setObjectName(QStringLiteral("titleLabel"));
    m_pTitle->setMaximumHeight(40);
    m_pClose = title.close;
    m_pClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    connect(m_pClose, &QPushButton::clicked, this, [this] { doCancel(); });
}

void PlateDialog::buildButtons()
{
    auto make = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 28);
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
        return b;
    };
    m_pSaveNew = make("saveNewPushButton");
    m_pSave = make("savePushButton");
    m_pCancel = make("cancelPushButton");
    m_pSubmit = new SubmitWait(this);
}

void PlateDialog::showTitle(bool add, const char *addKey, const char *editKey)
{
    setTitle(plateTr(add ? addKey : editKey));
    m_pTitle->setText(getTitle());
    m_pLogo->setPixmap(QPixmap(add ? QStringLiteral(":/images/default/devmanage/add_16.png")
                                   : QStringLiteral(":/images/default/devmanage/edit_16.png")));
}

void PlateDialog::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
    if (enabled)
        updateSaveEnabled();
}

void PlateDialog::closeEvent(QCloseEvent *event)
{
    KtDialog::closeEvent(event);
    emit signal_closeDlg();
}
