#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/tree/Node.h"

#include <QList>
#include <QString>
#include <QVector>

#include <vector>

class FilterTipsLab;
class KtMessageDialog;
class KtPageToolView;
class LibraryTreeBase;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class WaitingState;
class SubmitWait;

// What the person-library and the plate library pages share: the library tree's add, delete
// and root choices, the deletion of a library (refused while a comparison strategy of the page's
// type uses it, or while the platform holds any record of it, whatever the filter shows), the
// confirmed deletion of records, the strategies that follow new libraries, the paged query,
// the filter popup and its tips, and the tips each of these ends with. The page builds the
// form, queries a page of its records and says how a library and its records are deleted.
class LibraryPageBase : public BaseWidget
{
    Q_OBJECT
public:
    // A page's TK_ keys and the comparison strategy type of its libraries.
    struct Texts
    {
        int strategyType; // 1 persons, 3 licence plates
        const char *recordsDeleteConfirm;
        const char *libraryDeleteConfirm;
        const char *libraryNotLeaf;
        const char *libraryInStrategy;
        const char *libraryHoldsRecords;
    };

    LibraryPageBase(const Texts &texts, QWidget *parent = nullptr);
    ~LibraryPageBase() override;

    // A page number below 1 loads page 1 with 50 rows; a size below 10 becomes 50.
    static void clampPage(int &pageNumber, int &pageSize);

    KtPageToolView *pageTool() const { return m_pPageTool; }
    // The records' part waiting for their page (none before the page named it).
    WaitingState *recordsWait() const { return m_pRecordsWait; }
    KtMessageDialog *confirmDialog() const { return m_pConfirmDlg; }
    // A deletion (records or a library) on its way: the page waits, one at a time.
    SubmitWait *deleteWait() const { return m_pDeleteWait; }
    const QList<FilterTipsLab *> &filterTips() const { return m_listFilterTips; }

signals:
    void signalAddLib();
    void signalModifyLib();
    void signalDeleteLib();

public slots:
    // One page of the current library's records: the page number and size kept in range
    // (clampPage), the page tool following it. While the page is awaited the records' part
    // shows that it waits and nothing of the records or total shown before; a page asked for
    // meanwhile (another library opened) takes over and the earlier answer is dropped; a
    // failure says so over the part, with Retry.
    void slotGoToPage(int pageNum, int pageSize);
    virtual void slotDeletePersonAndFace(const std::vector<int> &Idlist) = 0;
    virtual void slotTreeSelect(int LibId) = 0;
    virtual void slotAddLib(int LibId, int parentID, QString code) = 0;

    // Reloads the library tree; the libraries the strategies are extended from follow every
    // reload, deletions too.
    void slotRefreshList();
    void slotCheckBoxShowSubOrgChanged(int state);

    void on_addlibPushButton_clicked();
    void on_pushButtonDeleteLib_clicked();
    void slotAddPerson();
    void slotModifyPerson();
    void slotConfirmToDeletePerson(const std::vector<int> &Idlist);
    void slotConfirmToDeletePersons();
    void slotShowAddLib();
    void slotModifyLib();
    void slotShowDeleteLib();
    void slotShowDeleteRootLib();
    void slotDelDefaultRoot();
    void slotConfirmDelLib();
    void slotDeletePersonGroup();
    void slotDeleteLib(int LibId, int parentID, QString code);

protected:
    virtual LibraryTreeBase *libraryTree() const = 0;
    // The library nodes as the request manager holds them now.
    virtual QVector<Node> libraryNodes() const = 0;
    // Whether there is a library to query; a page without one clears its records.
    virtual bool prepareQuery() { return true; }
    // Queries one page of the current library's records and shows them, unless another query
    // began while this one waited (isCurrentQuery of the currentQuery taken before sending);
    // false when the request failed.
    virtual bool queryPage(int pageNum, int pageSize) = 0;
    // The part that shows the records waits with their queries (the page names it once).
    void watchRecords(QWidget *part);
    quint64 currentQuery() const { return m_nQueryTicket; }
    bool isCurrentQuery(quint64 query) const;
    // Deletes the library on the platform; false when that failed (the request manager's
    // error text says why).
    virtual bool removeLibrary(int libraryId) = 0;
    // A failed request: the text of the key (none for the reason alone) and why it failed.
    virtual void tellFailure(const char *key, const QString &reason) = 0;

    // The form's buttons reach their slots by name ("on_<name>_clicked()"), as a form would.
    void connectButtonsByName(const QList<QPushButton *> &buttons);
    // The tree's choices and the page's own library signals to their slots.
    void connectLibrarySignals();
    // The page tool shows the paging of the last query and asks for the pages it is given.
    void setPageInfo();
    // The header row of the library column, added to its layout: the title ("faceLabel", kept
    // in m_pFaceLabel) and the add button ("addlibPushButton", returned).
    QPushButton *addLibraryHeader(QWidget *column, QVBoxLayout *columnLayout,
                                  QHBoxLayout **header = nullptr);
    // The filter popup: a frameless dialog of the page, hidden until its button shows it.
    static void prepareFilterPopup(QWidget *popup);
    // Shows the filter popup under its button, or hides it when it is on show.
    void toggleFilterPopup(QWidget *popup, QWidget *button);
    // The tips of the last filter go.
    void clearFilterTips();

    // Reloads the libraries; strategies that compared with every library before now compare
    // with the new ones too.
    void extendStrategiesToNewLibraries();
    // Whether the platform holds any record of the library, whatever the filter hides; sets
    // failed when it could not be asked.
    bool libraryHoldsRecords(int libraryId, bool *failed);
    // The first page read again after a change the page reports itself (an add, a modify, a
    // delete, an import): the query says nothing but a failure (isQuietReload()), the change's
    // message is the one message.
    void reloadQuietly();
    bool isQuietReload() const { return m_bQuietReload; }

    KtMessageDialog *m_pConfirmDlg = nullptr;
    SubmitWait *m_pDeleteWait = nullptr;
    bool m_bQuietReload = false;
    KtPageToolView *m_pPageTool = nullptr;
    QLabel *m_pFaceLabel = nullptr;
    // One tip a criterion of the filter on show.
    QList<FilterTipsLab *> m_listFilterTips;
    Node m_curLibNode;
    // The library the delete question asks about (the tree may be rebuilt while it is open).
    Node m_askedLibNode;
    // The libraries as the last reload left them.
    QVector<Node> m_vecLibNodes;
    std::vector<int> m_vecDeleteIds;
    bool m_bLoading = false;
    // Whether the records of the sub-libraries show too.
    bool m_bShowSubLibraries = false;

private:
    Texts m_texts;
    WaitingState *m_pRecordsWait = nullptr;
    quint64 m_nQueryTicket = 0;
};
