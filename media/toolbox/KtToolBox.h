#pragma once

#include <QIcon>
#include <QToolBox>

#include <functional>

class BaseWidget;
class DeviceWidget;
class QPushButton;
class ToolBoxLayoutPage;

// The collapsible side panel of the video pages. The owner chooses its pages with initPages;
// they are inserted on the first show with their translated titles. The open page carries the
// open-page icon (an icon with the mask flag); a click on the open page's header moves on to
// the next page. The device page's header can hold a button that shows its search line.
//
// The map tree, the layout list and the operation page belong to layers above the media
// layer: each comes from a creator registered at start-up; without one that page is absent.
class KtToolBox : public QToolBox
{
    Q_OBJECT
public:
    enum PageKind { MapTreePage = 1, LayoutPage = 2, DevicePage = 3, OperationPage = 4 };

    using PageCreator = std::function<QWidget *(QWidget *parent)>;
    using LayoutPageCreator = std::function<ToolBoxLayoutPage *(QWidget *parent)>;
    using OperatorPageCreator = std::function<BaseWidget *(QWidget *parent)>;

    static void setMapTreeCreator(PageCreator creator);
    static void setLayoutPageCreator(LayoutPageCreator creator);
    static void setOperatorPageCreator(OperatorPageCreator creator);

    explicit KtToolBox(QWidget *parent = nullptr);
    ~KtToolBox() override;

    void initPages(bool mapTree, bool layoutList, bool deviceTree, bool operation,
                   bool searchButton, int firstKind);
    void setCurrentPage(int kind);

    QWidget *getMapTreeWidget() const { return m_pMapTree; }
    DeviceWidget *getDeviceWidget() const { return m_pDeviceWidget; }
    ToolBoxLayoutPage *getLayoutWidget() const { return m_pLayoutWidget; }
    BaseWidget *getOperatorWidget() const { return m_pOperatorWidget; }
    bool isSearchShown() const { return m_bSearchShown; }
    QPushButton *searchButton() const { return m_pSearchButton; }
    // Whether the item of the page carries the open-page icon (false for a missing page).
    bool isPageOpen(int kind) const;

public slots:
    void slot_toolButtonClicked();
    void slot_searchClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *pageOf(int kind) const;
    static QString titleOf(int kind);
    void addSearchButton(QWidget *header);
    // Makes the item at index the open page (its icon, the others closed).
    void openPage(int index);

    QIcon m_iconShow;
    QIcon m_iconHidden;
    bool m_bMapTree = false;
    bool m_bLayoutList = false;
    bool m_bDeviceTree = true;
    bool m_bOperation = false;
    bool m_bSearchButton = true;
    int m_nFirstKind = DevicePage;
    QWidget *m_pMapTree = nullptr;
    DeviceWidget *m_pDeviceWidget = nullptr;
    ToolBoxLayoutPage *m_pLayoutWidget = nullptr;
    BaseWidget *m_pOperatorWidget = nullptr;
    QPushButton *m_pSearchButton = nullptr;
    bool m_bSearchShown = false;
    bool m_bFirstShow = true;
    bool m_bPagesInitialised = false;
};
