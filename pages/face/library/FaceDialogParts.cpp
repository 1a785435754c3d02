/*
 * Builds the shared pieces of the face library dialogs and filter popups, and handles the visible
 * side of an import. The builders create widgets as children of the given parent and return them
 * in small structs, leaving texts and connections to the caller. Some layouts come back already
 * attached and others do not, so the caller has to place the rest. For an import,
 * showImportProgress is called repeatedly with one shared dialog pointer, and finishImport closes
 * that dialog and clears the pointer for the next import.
 */
#include "pages/face/library/FaceDialogParts.h"

#include "app/style/BaseHelper.h"
#include "pages/face/library/FaceFileDialogs.h"
#include "pages/face/library/FaceLibTr.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/sheet/ExcelSaveResult.h"
#include "widgets/sheet/ImportResult.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace FaceDialogParts {

QLabel *label(QWidget *parent, const char *name)
{
    return named<QLabel>(parent, name);
}

// The row is attached to outer here, but the title has no text and the close button no connection
// yet; both are up to the caller.
TitleRow addTitleRow(QWidget *parent, QBoxLayout *outer, const QString &iconPath,
                     const char *iconName, const char *titleName)
{
    TitleRow t;
    t.row = new QHBoxLayout();
    t.icon = label(parent, iconName);
    if (!iconPath.isEmpty())
        t.icon->setPixmap(QPixmap(iconPath));
    t.title = label(parent, titleName);
    t.close = new QPushButton(parent);
    t.close->setObjectName(QStringLiteral("pushButtonClose"));
    t.close->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    t.row->addWidget(t.icon);
    t.row->addWidget(t.title);
    t.row->addStretch();
    t.row->addWidget(t.close);
    outer->addLayout(t.row);
    return t;
}

QVBoxLayout *settingLayout(QWidget *parent)
{
    auto *outer = new QVBoxLayout(parent);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // Only the sides are fixed; the top and bottom margins are read back from the layout, so they
    // keep the style's values.
    outer->setContentsMargins(18, outer->contentsMargins().top(), 18,
                              outer->contentsMargins().bottom());
    return outer;
}

QFrame *cutLine(QWidget *parent, bool thin)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    if (thin) {
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedHeight(1);
    }
    return line;
}

// Returns no row count: a caller adding more rows later passes the next free one itself. Three
// pairs from firstRow 2 fill rows 2, 3 and 4.
void addRows(QGridLayout *grid, std::initializer_list<std::pair<QWidget *, QWidget *>> rows,
             int firstRow)
{
    int row = firstRow;
    for (const auto &r : rows) {
        grid->addWidget(r.first, row, 0);
        grid->addWidget(r.second, row, 1);
        ++row;
    }
}

FilterLayout filterLayout(QWidget *parent, int labelStretch, int fieldStretch)
{
    // Only the outer layout is attached to parent. The caller has to add inner to outer and grid
    // to inner, after or between its own widgets.
    FilterLayout f;
    // The filter drops down over the page as a window of its own: the page's dark panel.
    parent->setAttribute(Qt::WA_StyledBackground, true);
    BaseHelper::setWidgetStyle(parent, BaseHelper::StyleBackground1);
    f.outer = new QVBoxLayout(parent);
    f.outer->setObjectName(QStringLiteral("verticalLayout_2"));
    f.outer->setContentsMargins(24, 24, 24, 12);
    f.inner = new QVBoxLayout();
    f.inner->setObjectName(QStringLiteral("verticalLayout"));
    f.inner->setSpacing(18);
    f.grid = new QGridLayout();
    f.grid->setObjectName(QStringLiteral("gridLayout"));
    f.grid->setVerticalSpacing(18);
    f.grid->setColumnStretch(0, labelStretch);
    f.grid->setColumnStretch(1, fieldStretch);
    return f;
}

// The row is returned unattached; the caller adds it to its layout. The leading stretch pushes the
// buttons to the right, in the order reset, confirm, cancel.
FilterButtons filterButtons(QWidget *parent)
{
    FilterButtons b;
    b.row = new QHBoxLayout();
    b.row->setObjectName(QStringLiteral("horizontalLayout"));
    b.row->addStretch();
    b.reset = new QPushButton(parent);
    b.reset->setObjectName(QStringLiteral("pushButtonReset"));
    b.ok = new QPushButton(parent);
    b.ok->setObjectName(QStringLiteral("pushButtonOk"));
    b.cancel = new QPushButton(parent);
    b.cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *button : {b.reset, b.ok, b.cancel}) {
        // At least 80 pixels, wider when its text needs it.
        button->setMinimumWidth(80);
        button->setFocusPolicy(Qt::NoFocus);
        b.row->addWidget(button);
    }
    return b;
}

void showImportProgress(QPointer<DevProgressDialog> &dialog, BaseWidget *parent, QThread *task,
                        int total, int failed, int succeeded)
{
    if (!dialog) {
        dialog = new DevProgressDialog(parent);
        dialog->setCancellable(true);
        // Connected once, when the dialog is created, to the task of that first call. The guarded
        // pointer makes a cancel after the task's deletion do nothing. requestInterruption only
        // sets a flag, so the task has to poll it to stop.
        QPointer<QThread> running(task);
        QObject::connect(dialog, &DevProgressDialog::cancelRequested, dialog, [running] {
            if (running)
                running->requestInterruption();
        });
    }
    // The range follows the total: rows read first, then the persons to add.
    dialog->showProgress(0, total);
    dialog->setProgress(total, failed, succeeded);
}

QString finishImport(QPointer<DevProgressDialog> &dialog, QWidget *parent,
                     const QString &resultPath, const QString &note, int *kind,
                     const ImportResult &result, bool unreadable)
{
    // The progress goes first, so that it does not stand over the save question that may follow.
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
        dialog = nullptr;
    }
    // Stays at its default when there is no result workbook. The question is asked before the rows
    // are counted, so a workbook is offered even for an import without rows.
    ExcelSaveResult saved;
    if (!resultPath.isEmpty())
        saved = FaceFileDialogs::saveImportResult(parent, resultPath);
    // Without rows there is nothing to count, so the note speaks for itself, or the summary when
    // the note is empty. The kind is written on both paths, so the pointer must not be null.
    if (result.total() == 0) {
        *kind = unreadable ? ImportResult::Failure : ImportResult::Warning;
        return note.isEmpty() ? result.summary() : note;
    }
    *kind = result.messageType(!note.isEmpty(), saved);
    return result.report(note, saved);
}

} // namespace FaceDialogParts
