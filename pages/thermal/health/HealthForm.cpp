#include "pages/thermal/health/HealthForm.h"

#include "app/events/FileTransStateEvent.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QFrame *HealthForm::rule(QWidget *parent, const char *objectName)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(objectName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

QLabel *HealthForm::label(QWidget *parent, const char *objectName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

QPushButton *HealthForm::closeButton(QWidget *parent, const char *objectName)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    return b;
}

FileTransStateEvent *HealthForm::transEventOf(QEvent *event)
{
    if (!event || int(event->type()) != 1004)
        return nullptr;
    return dynamic_cast<FileTransStateEvent *>(event);
}

bool HealthForm::loadArchive(int personId, int examScope, QWidget *toastParent,
                             ParlexHealthArchiveInfo &archive)
{
    ParlexGetHealthArchiveRequestMessage request;
    request.person_id = personId;
    request.page_number = 1;
    request.page_size = 20;
    request.exam_scope_flag = examScope;
    ParlexGetHealthArchiveResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    if (!manager->sendPagedQuery(request, response)) {
        KtMessageBoxFlowDownWidget::showMessage(manager->getErrorString(), toastParent,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    if (response.archive_list.empty()) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), toastParent,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    archive = response.archive_list.front();
    return true;
}
