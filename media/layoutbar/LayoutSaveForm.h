#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The form of the layout bar's save menu: a layout name and a save button. The live view may
// install its own (MediaGridHooks::setSaveFormCreator) with the same signals.
class LayoutSaveForm : public QWidget
{
    Q_OBJECT
public:
    explicit LayoutSaveForm(QWidget *parent = nullptr);
    ~LayoutSaveForm() override;

    QLineEdit *nameEdit() const { return m_pNameEdit; }
    QPushButton *saveButton() const { return m_pSaveButton; }
    virtual void retranslateTexts();

signals:
    void saveLayout(QString name);
    void layoutNameIsNull();

public slots:
    /// 0 empties the name for the next save.
    virtual void slot_saveLayoutResult(int error);
    void slot_save();

private:
    QLineEdit *m_pNameEdit = nullptr;
    QPushButton *m_pSaveButton = nullptr;
};
