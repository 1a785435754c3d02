#pragma once

#include "widgets/table/KtTableData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CompareStrategyEditor;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class QObject;
class QPushButton;
class QWidget;

// What the face and plate strategy lists do alike: one row per camera, add and delete
// buttons over the table, a pager under it, the strategy editor opened over the list and the
// deletion of the checked cameras' strategies.
class CompareStrategyListing
{
public:
    struct Controls
    {
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
        KtTableView *table = nullptr;
        KtPageToolView *pager = nullptr;
        PagedListWait *wait = nullptr; // the rows waiting for the strategies
    };
    // The add and delete buttons, the table and the pager, laid out on `owner`, and the
    // waiting of the rows.
    static Controls buildList(QWidget *owner);

    // The cells of a row: the first carries the camera's uid and its check box.
    static KtTableDataList rowCells(const QStringList &texts, const QString &channelUid);

    // Lets go of the editor: no more signals to `receiver`, hidden and deleted once control
    // returns (it may be the sender of the signal being handled).
    static void closeEditor(CompareStrategyEditor *editor, QObject *receiver);

    // The outcome of deleting the strategies of the checked cameras.
    struct Deletion
    {
        int cameras = 0; // checked, each once; 0 when none was
        int failures = 0;
        QString error; // why the last failure failed
    };
    static Deletion deleteCheckedCameras(KtTableView *table,
                                         const QMap<QString, QList<int>> &idsOfCamera);
};
