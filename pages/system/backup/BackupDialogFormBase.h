#pragma once

#include "pages/system/backup/BackupFormBuilder.h"

#include <QLabel>
#include <QSize>
#include <QString>

class QFrame;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the widgets of the backup and restore dialogs share: the title row's icon and Close,
// the first three labelled fields' pairs, the tip, the rule and Cancel at the foot.
class BackupDialogFormBase
{
public:
    QLabel *label = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *labelTip = nullptr;
    QFrame *line = nullptr;
    QPushButton *pushButtonCancel = nullptr;

protected:
    // The dialog sized, its outer layout and the title row with its icon and title label.
    QVBoxLayout *beginForm(QWidget *dialog, const QSize &size, const char *layoutName,
                           const QString &iconPath, QLabel *&title, const char *titleName);

    // A label above a field, stacked in a pair of their own.
    template<class Field>
    static QVBoxLayout *labelled(QVBoxLayout *outer, QWidget *dialog, const char *pairName,
                                 QLabel *&fieldLabel, const char *labelName, Field *&field,
                                 const char *fieldName)
    {
        fieldLabel = BackupFormBuilder::widget<QLabel>(dialog, labelName);
        field = BackupFormBuilder::widget<Field>(dialog, fieldName);
        return BackupFormBuilder::pair(outer, pairName, fieldLabel, field);
    }

    // The tip, the rule, the action button and Cancel; then the dialog's slots connected by
    // their names.
    void endForm(QVBoxLayout *outer, QWidget *dialog, QPushButton *&action, const char *actionName);
};
