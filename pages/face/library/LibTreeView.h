#pragma once

#include "app/ui/BaseWidget.h"
#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QString>

#include <vector>

class QAction;
class QContextMenuEvent;
class KtTreeView;

// The tree of face libraries on the person-library page, with one extra node for the
// temporary (stranger) library when the user may see it. It keeps the current library,
// restores it after a reload (or its parent when it is gone) and turns the operator's
// right-click choices into signals; the page does the work and reloads the tree.
class LibTreeView : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kTempLibId = -99999;

    explicit LibTreeView(QWidget *parent = nullptr);
    ~LibTreeView() override;

    ParlexPersonGroup *getCurrentGroup();
    QString getCurrentCode() const { return m_strCurCode; }
    Node getCurrentNode() const { return m_curNode; }
    int getCurrentId() const { return m_nCurId; }
    QList<int> getChildLibIds(int id) const;
    QString getLibPath(int id, int stopId) const;
    // The code of a library of the list; empty when the list does not hold it.
    QString getLibCode(int id) const;
    bool isTempLibVisible() const { return m_bTempVisible; }
    const std::vector<ParlexPersonGroup> &libraryList() const { return m_vecGroups; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signalLibSelected(int LibId);
    void signalAddLib(int LibId, int parentId, QString code);
    void signalDelLib(int LibId, int parentId, QString code);
    void signalEditLib(int LibId, int parentId, QString code, ParlexPersonGroup *group);
    void signalDelRoot();
    void signalDelDefaultRoot();
    void signalNoGroup();

public slots:
    void treeItemClicked(Node node);
    void initLibTree();
    void ClearNotes();
    KtTreeView *getTreeView() const { return m_pTree; }
    void slotAddLib();
    void slotDelteLib();
    void slotEditLib();
    QString organizeLibCode(int parentId);
    int getParentId(int libID) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void doAfterWidgetShow() override;

private:
    Node tempNode() const;
    void createActions();
    QString getLibName(int id) const;
    bool isDefaultRoot(int id) const;
    bool isLeaf(int id) const;

    KtTreeView *m_pTree = nullptr;
    int m_nCurId = -1;
    QString m_strCurCode;
    QString m_strCurName;
    Node m_curNode;
    std::vector<ParlexPersonGroup> m_vecGroups;
    QAction *m_pAddAction = nullptr;
    QAction *m_pDeleteAction = nullptr;
    QAction *m_pEditAction = nullptr;
    int m_nCurPrivilege = 0;
    bool m_bTempVisible = false;
};
