#pragma once

#include <string>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small form helpers of the users and roles page and its editors.
namespace users_ui {
// The translated text of a TK_ key.
QString tk(const char *key);
// A stored name that may be a translation key, as shown.
QString shown(const std::string &key);
QLabel *makeLabel(QWidget *parent, const char *name);
QLineEdit *makeEdit(QWidget *parent, const char *name);
// An 80 x 28 dialog button.
QPushButton *makeButton(QWidget *parent, const char *name);
// A list tool button with its icon.
QPushButton *makeButton(QWidget *parent, const char *name, const char *icon);
} // namespace users_ui
