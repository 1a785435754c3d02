#include "media/strategy/CompareStrategyListing.h"

#include "media/strategy/CompareStrategyEditor.h"
#include "serverlink/PagedListWait.h"
#include "serverlink/face/CompareStrategyRequests.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CompareStrategyListing::Controls CompareStrategyListing::buildList(QWidget *owner)
{
    Controls c;
    auto *layout = new QVBoxLayout(owner);
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    c.add = new QPushButton(owner);
    c.add->setObjectName(QStringLiteral("pushButtonAdd"));
    c.add->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/add_16.png")));
    c.remove = new QPushButton(owner);
    c.remove->setObjectName(QStringLiteral("pushButtonDelete"));
    c.remove->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    buttons->addWidget(c.add);
    buttons->addWidget(c.remove);
    layout->addLayout(buttons);
    c.table = new KtTableView(owner);
    c.table->setObjectName(QStringLiteral("PersonGroupTable"));
    layout->addWidget(c.table, 1);
    c.pager = new KtPageToolView(owner);
    c.pager->setObjectName(QStringLiteral("PersonGroupPage"));
    layout->addWidget(c.pager);
    c.wait = new PagedListWait(c.table, c.pager);
    return c;
}

KtTableDataList CompareStrategyListing::rowCells(const QStringList &texts,
                                                 const QString &channelUid)
{
    KtTableDataList cells;
    for (int c = 0; c < texts.size(); ++c) {
        KtTableData cell;
        cell.m_strText = texts.at(c);
        cell.m_nOperatorType = KtOperatorNone;
        if (c == 0) {
            cell.m_bEnabled = true;
            cell.m_strDataId = channelUid;
        }
        cells << cell;
    }
    return cells;
}

void CompareStrategyListing::closeEditor(CompareStrategyEditor *editor, QObject *receiver)
{
    if (!editor)
        return;
    QObject::disconnect(editor, nullptr, receiver, nullptr);
    editor->doCancel();
    editor->hide();
    editor->deleteLater();
}

CompareStrategyListing::Deletion CompareStrategyListing::deleteCheckedCameras(
        KtTableView *table, const QMap<QString, QList<int>> &idsOfCamera)
{
    Deletion d;
    QStringList cameras = table->getCheckedDataIds();
    cameras.removeDuplicates();
    d.cameras = cameras.size();
    if (cameras.isEmpty())
        return d;
    d.failures = CompareStrategyRequests::deleteFromCameras(cameras, idsOfCamera, d.error);
    qDebug() << "CompareStrategyListing::deleteCheckedCameras nTotal=" << d.cameras
             << "nSucess=" << d.cameras - d.failures << "nFailed=" << d.failures;
    return d;
}
