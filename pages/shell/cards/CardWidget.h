#pragma once

#include "app/ui/BaseWidget.h"
#include "pages/shell/cards/FunctionCardInfo.h"
#include "platform/parlex/generated/ParlexUsers.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class CardManageScrollAreaWidget;
class CardMmanagementWidget;
class FunctionCardWidget;
class KtFlowView;
class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The function-card home page of a new tab. Two pages switched by two buttons:
//  - common functions: the user's chosen cards in the user's order, then the add/delete
//    card that opens the card selection dialog; cards are dragged into a new order, which
//    is saved on the server for the user;
//  - all features: every function the user may open, by module, with a side list that
//    jumps to a module and follows the scrolling.
// A click on a card emits clickedItem with its function id (never the add card's 999).
class CardWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit CardWidget(QWidget *parent = nullptr);
    ~CardWidget() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetHide() override;

    // Rebuilds the common page from a fresh menu privilege list (after the card selection
    // dialog saved).
    void refreshCommonFunctions();

    // State for the windows around the page and for tests.
    int currentPage() const { return m_nCurrentPage; }
    bool isHideAllCard() const { return m_bHideAllCard; }
    const std::vector<ParlexMenuPrivilege> &menuPrivileges() const { return m_vecMenuPrivileges; }
    const QMap<int, FunctionCardInfo> &commonOrder() const { return m_mapCommonOrder; }
    const QMap<int, QVector<FunctionCardInfo>> &groups() const { return m_mapGroups; }
    QMap<int, FunctionCardWidget *> commonCards() const { return m_mapCommonCards; }
    QMap<int, FunctionCardWidget *> allFeatureCards() const { return m_mapAllFeatureCards; }
    // Function ids of the common page's cards as they stand on screen.
    QList<int> commonCardIdsOnScreen() const;
    KtFlowView *commonView() const { return m_pCommonView; }
    QList<KtFlowView *> groupViews() const { return m_listGroupViews; }
    QList<QLabel *> groupLabels() const { return m_listGroupLabels; }
    QListWidget *navigationList() const { return m_pNavList; }
    QScrollArea *allFeaturesArea() const { return m_pScrollArea; }
    CardManageScrollAreaWidget *allFeaturesContent() const { return m_pScrollContent; }
    QPushButton *commonButton() const { return m_pButtonCommon; }
    QPushButton *allFeaturesButton() const { return m_pButtonAll; }
    CardMmanagementWidget *cardManagement() const { return m_pCardManagement; }
    QTimer *moveTimer() const { return m_pMoveTimer; }
    QLabel *dragPreview() const { return m_pDragPreview.get(); }
    int pressIndex() const { return m_nPressIndex; }
    int targetIndex() const { return m_nTargetIndex; }

signals:
    void clickedItem(int functionId);

public slots:
    void CommonFunctionsClicked(bool checked = true);
    void AllFeaturesClicked(bool checked = true);
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int value);
    void slot_moveTimeout();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum CardKind { CommonCard = 0, AllFeatureCard = 1 };

    void loadBorders(int height);
    void initAllFeatures(QVBoxLayout *column);
    void initCommonFunctions(QVBoxLayout *column);
    void initNavigationList();
    void fitNavigationWidth();
    void placeNavigation();
    void addFunctionCard(const FunctionCardInfo &info, int kind, KtFlowView *view = nullptr);
    void buildCommonCards();
    void clearCommonCards();
    FunctionCardWidget *cardAt(const QPoint &pos, int *index) const;
    void dragStep(const QPoint &pos);
    void endDrag();
    void closePreview();
    void setButtonIcons();
    QString cardStyleSheet() const;

    std::vector<ParlexMenuPrivilege> m_vecMenuPrivileges;
    std::vector<ParlexMenuPrivilege> m_vecMenuPrivilegesBackup;
    QMap<int, FunctionCardWidget *> m_mapCommonCards;
    QMap<int, FunctionCardWidget *> m_mapAllFeatureCards;
    QMap<int, FunctionCardInfo> m_mapCommonOrder;
    QMap<int, FunctionCardInfo> m_mapCommonOrderBackup;
    bool m_bOrderChanged = false;
    QMap<int, QVector<FunctionCardInfo>> m_mapGroups;
    QStringList m_listGroupTitles;
    QList<KtFlowView *> m_listGroupViews;
    QList<QLabel *> m_listGroupLabels;
    KtFlowView *m_pCommonView = nullptr;
    int m_nCurrentPage = 1;
    bool m_bHideAllCard = false;

    bool m_bPressed = false;
    bool m_bDragging = false;
    QPoint m_objPressPos;
    QPointer<FunctionCardWidget> m_pPressedCard;
    int m_nPressIndex = -1;
    int m_nTargetIndex = -1;
    std::unique_ptr<QLabel> m_pDragPreview;
    QTimer *m_pMoveTimer = nullptr;

    QListWidget *m_pNavList = nullptr;
    bool m_bListClicked = false;
    QPushButton *m_pButtonCommon = nullptr;
    QPushButton *m_pButtonAll = nullptr;
    QButtonGroup *m_pButtonGroup = nullptr;
    QLabel *m_pLabelLeftBorder = nullptr;
    QLabel *m_pLabelRightBorder = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    CardManageScrollAreaWidget *m_pScrollContent = nullptr;
    CardMmanagementWidget *m_pCardManagement = nullptr;
    QPixmap m_objBackground;
    static constexpr int kNavMinWidth = 200;
    int m_nNavWidth = kNavMinWidth; ///< what the longest group title needs
};
