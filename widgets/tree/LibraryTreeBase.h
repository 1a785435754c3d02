#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QString>
#include <QVector>

class KtTreeView;
class QAction;
class QContextMenuEvent;

// The library tree of a library page (person libraries, plate libraries): a tree of the
// libraries that keeps the current one, restores it after a reload (or its parent when it is
// gone, else the root) and turns the operator's right-click choices, offered by the library's
// privilege bits, into signals; the page does the work and reloads the tree. The records behind
// the nodes are the derived tree's (see LibraryTreeOf).
class LibraryTreeBase : public BaseWidget
{
    Q_OBJECT
public:
    explicit LibraryTreeBase(QWidget *parent = nullptr);
    ~LibraryTreeBase() override;

    Node getCurrentNode() const { return m_curNode; }
    int currentLibraryId() const { return m_nCurId; }
    int currentPrivilege() const { return m_nCurPrivilege; }
    KtTreeView *getTreeView() const { return m_pTree; }
    // The actions the context menu offers for a privilege mask, in menu order.
    QList<QAction *> menuActionsFor(int privilege) const;
    // Selects the library (as a click would); false when the tree does not hold it.
    bool selectLibrary(int libId);

    // The code of a library of the list; empty when the list does not hold it.
    virtual QString getLibCode(int id) const = 0;

signals:
    void signalLibSelected(int LibId);
    void signalAddLib(int LibId, int parentId, QString code);
    void signalDelLib(int LibId, int parentId, QString code);
    void signalDelRoot();
    void signalDelDefaultRoot();

public slots:
    // Loads the libraries and shows them, the current one restored.
    virtual void initLibTree() = 0;
    void treeItemClicked(Node node);
    void ClearNotes();
    void slotAddLib();
    void slotDelteLib();
    void slotEditLib();
    // The code a new child of the library gets; empty when none can be given.
    virtual QString organizeLibCode(int parentId) const = 0;
    // The parent of a library; -1 when the list does not hold it.
    virtual int getParentId(int libId) const = 0;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

    // The three actions of the context menu, with the texts of these keys (kept for
    // createActions() without keys, which makes them again in the language of the moment).
    void createActions(const char *addKey, const char *deleteKey, const char *editKey);
    void createActions();
    // After a reload that showed `nodes`: the library that was current again, else its
    // parent, else the root.
    void restoreCurrentLibrary(const QVector<Node> &nodes);

    // Whether right-clicking the node offers the menu at all.
    virtual bool offersMenu(const Node &node) const;
    virtual bool isDefaultRootLib(int id) const = 0;
    virtual bool isLeafLib(int id) const = 0;
    // Tells the page to edit the current library, with its record; false when the list does
    // not hold it.
    virtual bool emitEditLib(int id, int parentId, const QString &code) = 0;
    // Drops the records of the libraries.
    virtual void forgetLibraries() = 0;

    KtTreeView *m_pTree = nullptr;
    int m_nCurId = -1;
    QString m_strCurCode;
    QString m_strCurName;
    int m_nCurPrivilege = 0;
    Node m_curNode;
    QAction *m_pAddAction = nullptr;
    QAction *m_pDeleteAction = nullptr;
    QAction *m_pEditAction = nullptr;

private:
    const char *m_pAddKey = "";
    const char *m_pDeleteKey = "";
    const char *m_pEditKey = "";
};
