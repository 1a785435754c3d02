/*
 * Fills a plain list with library names and passes each item click on as its own signal, so the
 * owner can connect to this widget rather than to the inner list.
 */
#include "pages/attendance/dashboard/AttendanceGroupWidget.h"

#include "app/i18n/AppLanguageTr.h"

#include <QListWidget>
#include <QVBoxLayout>

AttendanceGroupWidget::AttendanceGroupWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceGroupWidget"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    layout->addWidget(listWidget);
    initForm();
}

void AttendanceGroupWidget::initForm()
{
    retranslateTexts();
    listWidget->setFocusPolicy(Qt::NoFocus);
    // Without selection a clicked row is not marked as chosen, but itemClicked still fires.
    listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    connect(listWidget, &QListWidget::itemClicked, this,
            &AttendanceGroupWidget::signal_itemClicked);
}

void AttendanceGroupWidget::retranslateTexts() { }

void AttendanceGroupWidget::doAfterWidgetShow() { }

void AttendanceGroupWidget::setGroups(std::vector<ParlexArchiveGroup> groups)
{
    for (const ParlexArchiveGroup &g : groups) {
        const QString name = QString::fromStdString(g.get_group_name());
        // The default library is stored under a text key, which is translated here; other names
        // are shown as stored.
        listWidget->addItem(name == QLatin1String("TK_DefaultLib") ? AppLanguageTr::text(name)
                                                                   : name);
    }
}
