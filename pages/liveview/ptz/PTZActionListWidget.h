#pragma once

#include "app/ui/BaseWidget.h"

#include <QPointer>
#include <QVariant>

class PTZActionWidget;
class QPushButton;
class QVBoxLayout;

// The editor area of the PTZ panel: one editor (presets or cruises) above Return, Save and
// Clear. It hands the panel's data to the editor and reports the edited data by signal; the
// panel turns the signals into requests.
class PTZActionListWidget : public BaseWidget
{
    Q_OBJECT
public:
    enum EditorKind { PresetEditor = 0, CruiseEditor = 1 };

    explicit PTZActionListWidget(QWidget *parent = nullptr);
    ~PTZActionListWidget() override;

    void initForm() override;
    void retranslateTexts() override;

    void openEditor(const int &kind);
    void setEditorMaxCount(int count);
    void setEditorData(const int &key, QVariant value);
    QVariant editorData(int *index);
    PTZActionWidget *editor() const;

signals:
    void saveData(const int &index, QVariant data);
    void signal_DelData(QVariant data);
    void quitUi(int id);

public slots:
    void slot_return();
    void slot_save();
    void slot_clear();

private:
    QVBoxLayout *m_pEditorLayout = nullptr;
    QPushButton *m_pButtonReturn = nullptr;
    QPushButton *m_pButtonSave = nullptr;
    QPushButton *m_pButtonClear = nullptr;
    QPointer<PTZActionWidget> m_pEditor;
};
