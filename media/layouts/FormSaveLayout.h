#pragma once

#include "app/ui/BaseWidget.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The popup of the grid's layout bar in which the operator names the current grid to save it
// as a new layout. A name holds no space; while a save is in flight the button is disabled.
// The live view may install its own (MediaGridHooks::setSaveFormCreator) with the same signals.
class FormSaveLayout : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormSaveLayout(QWidget *parent = nullptr);
    ~FormSaveLayout() override;

    QLineEdit *nameEdit() const { return m_pNameEdit; }
    QPushButton *saveButton() const { return m_pSaveButton; }
    void initForm() override;
    void retranslateTexts() override;

signals:
    void saveLayout(QString name);
    void layoutNameIsNull();

public slots:
    void slot_saveLayout();
    /// Enables the button again; 0 empties the name for the next save.
    virtual void slot_saveLayoutResult(int p_nError);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_pLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QPushButton *m_pSaveButton = nullptr;
};
