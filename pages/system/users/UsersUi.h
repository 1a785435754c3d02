#pragma once

#include <string>
#include <QString>

class KtPageToolView;
class KtTableView;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Small form helpers of the users and roles page and its editors.
namespace users_ui {
// The translated text of a TK_ key.
QString tk(const char *key);
// A stored name that may be a translation key, as shown.
QString shown(const std::string &key);
QLabel *makeLabel(QWidget *parent, const char *name);
QLineEdit *makeEdit(QWidget *parent, const char *name);
// The editors' title icon: add for a new record, edit for a stored one.
QString editorIconPath(bool add);
// An 80 x 28 dialog button.
QPushButton *makeButton(QWidget *parent, const char *name);
// A list tool button with its icon.
QPushButton *makeButton(QWidget *parent, const char *name, const char *icon);

// The user and role lists: Search (hidden), Add and Delete above the table, the pager below.
struct ListFrame
{
    QPushButton *search = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    KtTableView *table = nullptr;
    KtPageToolView *pager = nullptr;
};
ListFrame buildListFrame(QWidget *owner, const char *tableName);

// The editors' foot: save-and-new, save and cancel, styled as dialog buttons.
struct EditorButtons
{
    QPushButton *next = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
};
EditorButtons addEditorButtons(QWidget *dialog, QVBoxLayout *vertical);
} // namespace users_ui
