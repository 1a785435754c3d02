#pragma once

#include "pages/shell/cards/FunctionCardInfo.h"
#include "platform/parlex/generated/ParlexUsers.h"
#include "widgets/dialog/KtDialog.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <vector>

class CardManageScrollAreaWidget;
class FunctionCardWidget;
class KtFlowView;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;

class SubmitWait;

// The card selection dialog of the function-card home page: every function the user may
// open, by module, each card marked chosen (common) or not. A click flips a card's mark,
// "select all" marks or clears them all, OK saves the choice on the server and makes the
// home page rebuild its common page, Cancel, the close button and Escape forget it.
class CardMmanagementWidget : public KtDialog
{
    Q_OBJECT

public:
    explicit CardMmanagementWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doConfirm() override;
    void doCancel() override;

    QVector<int> chosenIds() const { return m_vecChosenIds; }
    const std::vector<ParlexMenuPrivilege> &menuPrivileges() const { return m_vecMenuPrivileges; }
    QMap<int, FunctionCardWidget *> cards() const { return m_mapCards; }
    QList<KtFlowView *> groupViews() const { return m_listGroupViews; }
    QListWidget *sideList() const { return m_pListWidget; }
    QCheckBox *selectAllBox() const { return m_pCheckBoxSelectAll; }
    QScrollArea *cardArea() const { return m_pScrollArea; }
    CardManageScrollAreaWidget *cardAreaContent() const { return m_pScrollContent; }

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void on_checkBoxSelectAll_clicked(bool checked);
    void slot_itemClicked(QListWidgetItem *item);
    void slot_valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void initCardArea();
    void initSideList();
    void addCard(const FunctionCardInfo &info, KtFlowView *view);
    void resetChosenIds();
    void updateSelectAll();
    FunctionCardWidget *cardUnderPress(int *index) const;

    std::vector<ParlexMenuPrivilege> m_vecMenuPrivileges;
    QVector<int> m_vecChosenIds;
    QMap<int, FunctionCardWidget *> m_mapCards;
    QMap<int, QVector<FunctionCardInfo>> m_mapGroups;
    QStringList m_listGroupTitles;
    QList<KtFlowView *> m_listGroupViews;
    QList<QLabel *> m_listGroupLabels;

    bool m_bPressed = false;
    QPoint m_objPressPos;
    QPointer<FunctionCardWidget> m_pPressedCard;
    int m_nPressIndex = -1;
    bool m_bListClicked = false;

    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pPushButtonClose = nullptr;
    QListWidget *m_pListWidget = nullptr;
    QCheckBox *m_pCheckBoxSelectAll = nullptr;
    QLabel *m_pLabelRoot = nullptr;
    QPushButton *m_pPushButtonOk = nullptr;
    QPushButton *m_pPushButtonCancel = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    CardManageScrollAreaWidget *m_pScrollContent = nullptr;
    SubmitWait *m_pSubmit = nullptr; // A change on its way: a spinner after a moment, no second
                                     // submit (nor Return).
};
