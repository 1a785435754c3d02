#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/Node.h"

#include <QString>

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
    explicit LicensePlateLibTrreView(QWidget *parent = nullptr);
    ~LicensePlateLibTrreView() override;

    Node getCurrentNode() const { return m_curNode; }
    ParlexArchiveGroup *getCurrentGroup();
    int getParentId(int libId) const;
    QString organizeLibCode(int parentId) const;
    // The displayed names from the root down to the library, joined by "/".
    QString getLibPath(int libId) const;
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
    bool isLeaf(int id) const;

    KtTreeView *m_pTree = nullptr;
    int m_nCurId = -1;
    QString m_strCurCode;
    Node m_curNode;
    std::vector<ParlexArchiveGroup> m_vecGroups;
    QAction *m_pAddAction = nullptr;
    QAction *m_pDeleteAction = nullptr;
    QAction *m_pEditAction = nullptr;
};
