#pragma once

#include "app/ui/BaseWidget.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QMap>
#include <QVector>

#include <functional>

class KtMessageDialog;
class MailStrategyEditor;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SubmitWait;

// The list of the user's alarm mail strategies: lists them, adds new ones and deletes them.
// Each strategy is edited in its own editor form, created by the page and shown beside the list
// for the current row.
class FormEmailStrategy : public BaseWidget
{
    Q_OBJECT
public:
    // A strategy the platform refuses to delete.
    static constexpr int kStrategyInUse = -6173;
    // Builds the editor form of one strategy (MailStrategyEditor::setCreator; by default a
    // form that only holds it).
    using EditorCreator = std::function<MailStrategyEditor *(QWidget *parent)>;
    static void setEditorCreator(EditorCreator creator);

    explicit FormEmailStrategy(QWidget *parent = nullptr);
    ~FormEmailStrategy() override;

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

    // For the host and tests.
    QListWidget *listWidget() const { return m_pListWidgetStrategy; }
    QPushButton *addButton() const { return m_pButtonAdd; }
    const QVector<MailStrategyInfo> &strategies() const { return m_vecStrategies; }
    MailStrategyEditor *currentEditor() const { return m_pCurrentEditor; }
    MailStrategyEditor *editorOf(QListWidgetItem *item) const { return m_mapEditors.value(item); }
    KtMessageDialog *confirmDialog() const { return m_pConfirmDialog; }
    int addedCount() const { return m_nAdded; }
    // Kind of the last toast (1 success, 3 error).
    int lastToastType() const { return m_nLastToastType; }

public slots:
    void slot_addStrategy(bool checked = false);
    void slot_ItemsChange(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_deleteStrategy();
    void slot_updateItemText(const QString &text);
    void slot_confirmedDeleteStrategy();

private:
    void buildForm();
    void loadStrategies();
    void addStrategyItem(MailStrategyInfo strategy);
    void removeCurrentStrategy();
    void connectList(bool on);
    void showToast(const QString &text, int type);

    QLabel *m_pLabelStrategy = nullptr;
    QPushButton *m_pButtonAdd = nullptr;
    QListWidget *m_pListWidgetStrategy = nullptr;
    QWidget *m_pWidgetConfig = nullptr;

    QVector<MailStrategyInfo> m_vecStrategies;
    MailStrategyEditor *m_pCurrentEditor = nullptr;
    QHBoxLayout *m_pConfigLayout = nullptr;
    int m_nAdded = 0;
    QMap<QListWidgetItem *, MailStrategyEditor *> m_mapEditors;
    KtMessageDialog *m_pConfirmDialog = nullptr;
    int m_nLastToastType = 0;
    SubmitWait *m_pDeleteWait = nullptr; // A delete on its way: a spinner after a moment, the list
                                         // and Add take nothing meanwhile.
};
