#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexPersons.h"

#include <functional>
#include <vector>

class KtTreeView;
class QVBoxLayout;
class WaitingState;

// The person libraries and their persons, checkable, for a search by persons. Loaded once,
// after the first show: the libraries, then every person of them 100 a page, all checked.
class PlatformPersonTree : public BaseWidget
{
    Q_OBJECT
public:
    // One page of persons (tests replace the platform request).
    using PersonQuery = std::function<bool(ParlexGetPersonRequestMessage &request,
                                           ParlexGetPersonResponseMessage &response)>;
    static void setPersonQuery(PersonQuery query);

    static constexpr int kPageSize = 100;

    explicit PlatformPersonTree(QWidget *parent = nullptr);

    // Every person of the groups, page by page: page 1 fixes the number of pages; a failed
    // first page ends the load, a failed later page adds nothing and the next one follows.
    static std::vector<ParlexPerson> loadPersons(const std::vector<int> &groupIds,
                                                 const PersonQuery &query);

    std::vector<int> getCheckedPersonIds();
    KtTreeView *tree() const { return treeView; }
    WaitingState *treeWait() const { return m_pWait; }

    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    QVBoxLayout *verticalLayout = nullptr;
    KtTreeView *treeView = nullptr;
    bool m_bChecked = true;
    WaitingState *m_pWait = nullptr; ///< the libraries and persons being read
};
