#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The parts the backup and recovery dialogs share: an icon-title-close row, labelled fields
// stacked in pairs, and the tip, rule and two buttons at the foot.
class BackupFormBuilder
{
public:
    template<class W>
    static W *widget(QWidget *parent, const char *name)
    {
        auto *w = new W(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // The dialog's outer layout with the shared margins.
    static QVBoxLayout *outerLayout(QWidget *dialog, const char *name);
    static void titleRow(QVBoxLayout *outer, QWidget *dialog, const QString &iconPath,
                         QLabel *&icon, QLabel *&title, const char *titleName, QPushButton *&close);
    static QVBoxLayout *pair(QVBoxLayout *outer, const char *name, QWidget *top, QWidget *bottom);
    static void footer(QVBoxLayout *outer, QWidget *dialog, QLabel *&tip, QFrame *&line,
                       QPushButton *&action, const char *actionName, QPushButton *&cancel);
};
