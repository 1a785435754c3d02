#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexMaps.h"

#include <functional>
#include <vector>
#include <QPointer>

class KtComboBoxWithTree;
class KtTreeView;

// The map search box under a map page's tool strip: a combo whose popup is the tree of all
// maps, rebuilt from the platform's map list at each opening and opened at the current map.
// Choosing a map emits its code.
class MapSearchDialog : public BaseWidget
{
    Q_OBJECT
public:
    using MapListProvider = std::function<std::vector<ParlexLocalMap>()>;

    explicit MapSearchDialog(QWidget *parent = nullptr);

    void setShow(bool show, const QString &currentMapUid = QString());
    void showMapTree(const QString &currentMapUid);
    /// Where the map list comes from (the map request manager by default).
    void setMapListProvider(MapListProvider provider) { m_fnMapList = std::move(provider); }
    KtComboBoxWithTree *comboBox() const { return m_pComboBox; }
    KtTreeView *treeView() const;

    void initForm() override;
    void retranslateTexts() override { }

signals:
    void mapSelectedFromTool(QString mapCode);

public slots:
    void treeItemClicked(QString text);

private:
    KtComboBoxWithTree *m_pComboBox = nullptr;
    QPointer<KtTreeView> m_pTreeView;
    MapListProvider m_fnMapList;
};
