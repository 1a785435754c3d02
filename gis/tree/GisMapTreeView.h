#pragma once

#include "widgets/tree/Node.h"

#include "platform/parlex/generated/ParlexMaps.h"

#include <vector>
#include <QModelIndex>
#include <QPointF>
#include <QWidget>

class KtMessageDialog;
class KtTreeView;
class QAction;

// The tree of maps in the side panel of the map pages: the GIS root ("001"), its GIS nodes and
// the picture maps, nested by their codes (three digits per level). It keeps the current and
// the previous map, reports a newly selected map, offers add, delete and rename in edit mode,
// and follows the map changes of the platform port.
class GisMapTreeView : public QWidget
{
    Q_OBJECT
public:
    explicit GisMapTreeView(QWidget *parent = nullptr);
    ~GisMapTreeView() override;

    ParlexLocalMap getOperatorMap(bool redirect);
    void getOperatorMap(ParlexLocalMap &map, bool redirect) { map = getOperatorMap(redirect); }
    bool getSelectedMaps(ParlexLocalMap &current, ParlexLocalMap &previous);
    bool getCurrentAndPreviousMap(ParlexLocalMap &current, ParlexLocalMap &previous)
    {
        return getSelectedMaps(current, previous);
    }
    bool getCurrentItemData(Node &node);
    bool isRepeatMapName(int parentMapId, const QString &name);
    bool selectMap(const QString &mapCode);
    bool selectFirstMap();
    void setEditContextMenu(int edit);
    void setMapMenuEnabled(int edit) { setEditContextMenu(edit); }
    void removeMapNodes(const std::vector<ParlexLocalMap> &maps) { removeMaps(maps); }
    void reloadMaps();

    int currentMapId() const { return m_nCurrentMapId; }
    int previousMapId() const { return m_nPreviousMapId; }
    KtTreeView *treeView() const { return m_pTreeView; }
    /// The maps sorted as the tree adds them: code length, then id.
    static void sortMaps(std::vector<ParlexLocalMap> &maps);

signals:
    void signalMapSelected(int mapId);
    void signalAddMap(QPointF pos);
    void signalDelMap(int mapId);
    void signalRenameMap(int mapId, QString strNewName);

public slots:
    void treeItemClicked(Node node);
    void slotMapInfoChanged(ParlexLocalMap map, ParlexOperatorType operatorType);
    void slotMapSelectedFromTool(QString mapCode);
    void slotAddMap();
    void slotDelteMap();
    void slotRenameMap();
    void slotNameChanged(QModelIndex index, QString strNewName);
    void slotConfirmDeleteMap();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void appendMaps(const std::vector<ParlexLocalMap> &maps);
    void removeMaps(const std::vector<ParlexLocalMap> &maps);
    void expandOrganizations();

    KtTreeView *m_pTreeView = nullptr;
    int m_nCurrentMapId = -99999;
    int m_nPreviousMapId = -99999;
    QAction *m_pActionAdd = nullptr;
    QAction *m_pActionDelete = nullptr;
    QAction *m_pActionRename = nullptr;
    KtMessageDialog *m_pDeleteConfirm = nullptr;
};
