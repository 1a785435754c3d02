#include "pages/devices/DevImportDialog.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DevImportDialog::DevImportDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("DevImportDialog"));
    resize(400, 300);
    auto *vertical = new QVBoxLayout(this);
    const TitleRow title =
            addTitleRow(vertical, QStringLiteral(":/images/default/ai/import_16.png"));
    m_pLabelTitle = title.title;
    QPushButton *close = title.close;
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    BaseHelper::setWidgetStyle(line, 12);
    vertical->addWidget(line);
    auto *pathRow = new QHBoxLayout;
    m_pLabelPath = new QLabel(this);
    m_pLineEditMapPath = new QLineEdit(this);
    m_pLineEditMapPath->setObjectName(QStringLiteral("lineEditMapPath"));
    m_pLineEditMapPath->setReadOnly(true);
    m_pLineEditMapPath->setFixedWidth(260);
    auto *browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("pushButtonSelectImportFile"));
    // No text: a folder picture says what it opens, the tool tip says it in words.
    browse->setIcon(QIcon(QStringLiteral(":/images/default/style/folder_open.svg")));
    m_pPushButtonBrowse = browse;
    pathRow->addWidget(m_pLabelPath);
    pathRow->addWidget(m_pLineEditMapPath);
    pathRow->addWidget(browse);
    vertical->addLayout(pathRow);
    vertical->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pPushButtonConfirm = new QPushButton(this);
    m_pPushButtonConfirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_pPushButtonCancel = new QPushButton(this);
    m_pPushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pPushButtonConfirm, m_pPushButtonCancel}) {
        b->setMinimumSize(80, 28);
        BaseHelper::setWidgetStyle(b, 0);
        buttons->addWidget(b);
    }
    BaseHelper::setWidgetStyle(browse, 0);
    vertical->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &KtDialog::closeDialog);
    connect(m_pPushButtonCancel, &QPushButton::clicked, this, &KtDialog::closeDialog);
    connect(m_pPushButtonConfirm, &QPushButton::clicked, this,
            &DevImportDialog::on_pushButtonConfirm_clicked);
    connect(browse, &QPushButton::clicked, this,
            &DevImportDialog::on_pushButtonSelectImportFile_clicked);
    hide();
    initForm();
}

void DevImportDialog::initForm()
{
    retranslateTexts();
}

void DevImportDialog::retranslateTexts()
{
    m_pLabelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_ImportDev")));
    m_pLabelPath->setText(AppLanguageTr::text(QStringLiteral("TK_FilePath")));
    m_pPushButtonConfirm->setText(AppLanguageTr::text(QStringLiteral("TK_Confirm")));
    m_pPushButtonCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
    m_pPushButtonBrowse->setToolTip(AppLanguageTr::text(QStringLiteral("TK_OpenFile")));
    if (isVisible())
        checkLineEdit(m_pLineEditMapPath);
}

bool DevImportDialog::checkLineEditInput(QLineEdit *edit, QString &error)
{
    if (edit == m_pLineEditMapPath && edit->text().isEmpty()) {
        error = AppLanguageTr::text(QStringLiteral("TK_FilePathEmpty"));
        return false;
    }
    return true;
}

void DevImportDialog::openDialog()
{
    m_pLineEditMapPath->clear();
    m_pLineEditMapPath->setPlaceholderText(QString());
    showInCenter();
}

void DevImportDialog::on_pushButtonSelectImportFile_clicked()
{
    QString path = FileDialogFolder::openFile(this, FileDialogFolder::Workbook,
                                              AppLanguageTr::text(QStringLiteral("TK_OpenFile")),
                                              QStringLiteral("*.xls *.xlsx"));
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_pLineEditMapPath->setText(path);
}

void DevImportDialog::on_pushButtonConfirm_clicked()
{
    if (!checkLineEdit(m_pLineEditMapPath))
        return;
    const QString path = m_pLineEditMapPath->text();
    closeDialog();
    emit signalFileSelected(path);
}

#include "moc_DevImportDialog.cpp"
