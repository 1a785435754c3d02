#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace users_ui {

QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString shown(const std::string &key)
{
    return AppTranslationHelper::translate(key.c_str());
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(180);
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 28);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *makeButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace users_ui
