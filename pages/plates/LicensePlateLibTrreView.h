#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/Node.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class KtTreeView;
class QAction;
class QContextMenuEvent;

// The tree of plate libraries on the left of the plate library page. It keeps the current
// library, restores it after a reload (or its parent when it is gone) and turns the
// operator's right-click choices into signals; the page does the work and reloads the tree.
class LicensePlateLibTrreView : public BaseWidget
{
    Q_OBJECT
public:
    // Loads the libraries: their tree nodes and records; false when the load failed (the
    // error text says why). Tests replace it; by default the request manager reloads them.
    using LibrarySource = std::function<bool(
            QVector<Node> &nodes, std::vector<ParlexArchiveGroup> &groups, QString &error)>;

    explicit LicensePlateLibTrreView(QWidget *parent = nullptr);
    ~LicensePlateLibTrreView() override;

    Node getCurrentNode() const { return m_curNode; }
    ParlexArchiveGroup *getCurrentGroup();
    int getParentId(int libId) const;
    QString organizeLibCode(int parentId) const;
    // The names from the top library (the library itself or one of its ancestors) down to
    // the library, joined by "/"; empty when the library is not cached or has no name.
    QString getLibPath(int libId, int topId) const;
    // Every descendant of the library: its children in cache order, then each child's own.
    QVector<int> getChildLibIds(int libId) const;
    int currentLibraryId() const { return m_nCurId; }
    int currentPrivilege() const { return m_nCurPrivilege; }
    // The actions the context menu offers for a privilege mask, in menu order.
    QList<QAction *> menuActionsFor(int privilege) const;
    void setLibrarySource(LibrarySource source) { m_fnSource = std::move(source); }
    const std::vector<ParlexArchiveGroup> &libraryList() const { return m_vecGroups; }
    KtTreeView *getTreeView() const { return m_pTree; }
    // Selects the library (as a click would); false when the tree does not hold it.
    bool selectLibrary(int libId);

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signalLibSelected(int LibId);
    void signalAddLib(int LibId, int parentId, QString code);
    void signalDelLib(int LibId, int parentId, QString code);
    void signalEditLib(int LibId, int parentId, QString code, ParlexArchiveGroup *group);
    void signalDelRoot();
    void signalDelDefaultRoot();

public slots:
    void initLibTree();
    void ClearNotes();
    void treeItemClicked(Node node);
    void slotAddLib();
    void slotDelteLib();
    void slotEditLib();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createActions();
    QString getLibCode(int id) const;
    QString getLibName(int id) const;
    bool isLeafLib(int id) const;
    bool isDefaultRootLib(int id) const;

    KtTreeView *m_pTree = nullptr;
    int m_nCurId = -1;
    QString m_strCurCode;
    QString m_strCurName;
    int m_nCurPrivilege = 0;
    Node m_curNode;
    LibrarySource m_fnSource;
    std::vector<ParlexArchiveGroup> m_vecGroups;
    QAction *m_pAddAction = nullptr;
    QAction *m_pDeleteAction = nullptr;
    QAction *m_pEditAction = nullptr;
};
