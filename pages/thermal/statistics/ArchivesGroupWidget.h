#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include <vector>

class KtTreeViewSimplify;

// The organization tree that drops down under the screening page's organization button;
// it reports the organization the operator clicks.
class ArchivesGroupWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ArchivesGroupWidget(QWidget *parent = nullptr);

    void initForm() override;
    void setOrgaList(std::vector<Node> items);
    KtTreeViewSimplify *treeView() const { return m_pTree; }

signals:
    void sendNode(Node node);

public slots:
    void slot_treeItemClicked(Node node);

private:
    KtTreeViewSimplify *m_pTree = nullptr;
};
