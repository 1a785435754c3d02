/*
 * Gives the health screens their common form parts and their archive query. The builders create
 * widgets on the parent passed in and set the object names. queryArchive does the request and
 * reports only through its results; loadArchive calls it and turns a failure or an empty answer
 * into a toast.
 */
#include "pages/thermal/health/HealthForm.h"

#include "app/events/FileTransStateEvent.h"
#include "pages/thermal/health/HealthArchiveText.h"
#include "serverlink/thermal/ZRPClientHealthRecords.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

// Fills title and close through the references, so the caller's pointers are valid once this
// returns. Texts and the click connection are left to the caller.
QVBoxLayout *HealthForm::dialogColumn(QWidget *dialog, QLabel *&title, QPushButton *&close,
                                      int titleSpacing)
{
    auto *outer = new QVBoxLayout(dialog);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *column = new QVBoxLayout();
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    // A negative spacing keeps the layout's default; 0 is a real value and is applied.
    if (titleSpacing >= 0)
        top->setSpacing(titleSpacing);
    title = label(dialog, "labelTitle");
    top->addWidget(title);
    // The stretch takes the free width and so pushes the close button to the right edge.
    top->addStretch(1);
    close = closeButton(dialog, "pushButtonClose");
    top->addWidget(close);
    column->addLayout(top);
    outer->addLayout(column);
    return column;
}

FileTransStateEvent *HealthForm::transEventOf(QEvent *event)
{
    if (!event || int(event->type()) != 1004)
        return nullptr;
    // The number alone does not prove the class: an event of type 1004 that is not a
    // FileTransStateEvent gives null as well.
    return dynamic_cast<FileTransStateEvent *>(event);
}

int HealthForm::queryArchive(int personId, int examScope, ParlexHealthArchiveInfo &archive,
                             bool &found)
{
    // Reset first, so that a failed query also leaves it false. A return of 0 with found false
    // means the query was answered but held no archive.
    found = false;
    ParlexGetHealthArchiveRequestMessage request;
    request.person_id = personId;
    request.page_number = 1;
    request.page_size = 20;
    request.exam_scope_flag = examScope;
    ParlexGetHealthArchiveResponseMessage response;
    ZRPClientHealthRecords *manager = ZRPClientHealthRecords::instance();
    if (!manager->sendPagedQuery(request, response))
        return manager->resultCode(false);
    found = !response.archive_list.empty();
    // Only the first archive of the answer is used. When there is none, the caller's archive keeps
    // its old content.
    if (found)
        archive = response.archive_list.front();
    return 0;
}

// Returns true only when archive has been filled. On false the user has already been told why, so
// the caller need not show a message of its own.
bool HealthForm::loadArchive(int personId, int examScope, QWidget *toastParent,
                             ParlexHealthArchiveInfo &archive)
{
    bool found = false;
    if (queryArchive(personId, examScope, archive, found) != 0) {
        KtMessageBoxFlowDownWidget::showMessage(
                ZRPClientHealthRecords::instance()->getErrorString(), toastParent,
                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    if (!found) {
        KtMessageBoxFlowDownWidget::showMessage(HealthArchiveText::tr("TK_DataError"), toastParent,
                                                KtMessageBoxFlowDownWidget::MessageWarning);
        return false;
    }
    return true;
}
