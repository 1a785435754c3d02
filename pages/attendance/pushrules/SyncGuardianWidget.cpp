/*
 * Presents the rows of a failed synchronisation, handed in by the caller, and lets the user retry
 * or leave. The constructor builds and connects the widgets, then has initForm set the header and
 * the texts; rows come later through setTableData. Retry reports back by signal alone, while both
 * ways of leaving just close the dialog.
 */
#include "pages/attendance/pushrules/SyncGuardianWidget.h"

#include "app/style/BaseHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/AttendanceUi.h"
#include "widgets/table/KtTableColumn.h"
#include "widgets/table/KtTableView.h"
#include "widgets/table/KtTableWidgetItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QList<KtTableColumn> columnsSyncGuardian()
{
    return {KtTableColumn(attendanceTr("TK_Index"), 0.1, KtTableWidgetItem::SortInteger),
            KtTableColumn(attendanceTr("TK_UserList"), 0.15, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_FaceLib"), 0.15, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_AssociatingUsers"), 0.3, KtTableWidgetItem::SortText),
            KtTableColumn(attendanceTr("TK_FailReason"), 0.3, KtTableWidgetItem::SortText)};
}

} // namespace

SyncGuardianWidget::SyncGuardianWidget(QWidget *parent)
    : KtDialog(parent, Qt::WindowFlags(3))
{
    setObjectName(QStringLiteral("SyncGuardianWidget"));
    resize(780, 490);
    auto *main = new QVBoxLayout(this);
    auto *title = new QHBoxLayout();
    title->setSpacing(1);
    title->setContentsMargins(0, 5, 0, 1);
    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setFixedSize(16, 16);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/default/ai/syn_16.png")));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setMaximumHeight(40);
    pushButtonClose = attendanceCloseButton(this);
    addAttendanceTitleRow(main, title, logoLabel, titleLabel, pushButtonClose);
    tableView = new KtTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    main->addWidget(tableView, 1);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch(1);
    retryPushButton = attendanceDialogButton(this, "retryPushButton");
    cancelPushButton = attendanceDialogButton(this, "cancelPushButton");
    buttons->addWidget(retryPushButton);
    buttons->addWidget(cancelPushButton);
    main->addLayout(buttons);
    // The slots carry names in Qt's auto-connect pattern but are connected by hand. Calling
    // connectSlotsByName as well could run a slot twice per click, which for retry means two
    // signals.
    connect(retryPushButton, &QPushButton::clicked, this,
            &SyncGuardianWidget::on_retryPushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this,
            &SyncGuardianWidget::on_cancelPushButton_clicked);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &SyncGuardianWidget::on_pushButtonClose_clicked);
    // Has to stay last: initForm uses the labels, buttons and table created above.
    initForm();
}

SyncGuardianWidget::~SyncGuardianWidget() = default;

void SyncGuardianWidget::setHeader()
{
    tableView->setTableHeader(columnsSyncGuardian(), false, KtOperatorNone, true);
}

// The header is set up first because retranslateTexts then updates the labels of that header.
void SyncGuardianWidget::initForm()
{
    setHeader();
    retranslateTexts();
}

void SyncGuardianWidget::retranslateTexts()
{
    titleLabel->setText(attendanceTr("TK_SyncGuardian"));
    cancelPushButton->setText(attendanceTr("TK_Cancel"));
    retryPushButton->setText(attendanceTr("TK_ReTry"));
    tableView->updateHeaderLabels(columnsSyncGuardian());
    BaseHelper::setWidgetStyle(retryPushButton, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(cancelPushButton, BaseHelper::StyleDefaultButton);
}

void SyncGuardianWidget::clearTable()
{
    tableView->clearTable();
}

// Rows are passed on unchanged, so their cells must follow the column order of
// columnsSyncGuardian.
void SyncGuardianWidget::setTableData(const QList<KtTableDataList> &rows)
{
    tableView->setTableData(rows);
}

void SyncGuardianWidget::on_retryPushButton_clicked()
{
    // Emitted before the table is cleared: a directly connected slot can still read the failed
    // rows through table(), but rows it puts there are wiped by the next call.
    emit sig_retrySync();
    clearTable();
    close();
}

void SyncGuardianWidget::on_pushButtonClose_clicked()
{
    close();
}

// Unlike retry, leaves the table as it is and emits nothing.
void SyncGuardianWidget::on_cancelPushButton_clicked()
{
    close();
}

void SyncGuardianWidget::doCancel()
{
    close();
}
