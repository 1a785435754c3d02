#include "pages/system/users/UsersUi.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/i18n/AppTranslationHelper.h"
#include "app/style/BaseHelper.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <QHBoxLayout>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace users_ui {

QString tk(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

QString shown(const std::string &key)
{
    return AppTranslationHelper::recordText(key);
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

QString editorIconPath(bool add)
{
    return add ? QStringLiteral(":/images/default/devmanage/add_16.png")
               : QStringLiteral(":/images/default/devmanage/edit_16.png");
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // At least 80 x 28; a longer text ("Save and new") widens the button instead of being cut.
    button->setMinimumSize(80, 28);
    button->setFixedHeight(28);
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

ListFrame buildListFrame(QWidget *owner, const char *tableName)
{
    ListFrame f;
    auto *vertical = new QVBoxLayout(owner);
    auto *row = new QHBoxLayout();
    f.search = makeButton(owner, "pushButtonSearch", ":/images/default/devmanage/sheet_filter.png");
    f.add = makeButton(owner, "pushButtonAdd", ":/images/default/devmanage/add_16.png");
    f.remove = makeButton(owner, "pushButtonDelete", ":/images/default/devmanage/delete_16.png");
    for (QPushButton *b : {f.search, f.add, f.remove})
        BaseHelper::setWidgetStyle(b, 3);
    f.search->hide();
    row->addWidget(f.search);
    row->addStretch(1);
    row->addWidget(f.add);
    row->addWidget(f.remove);
    vertical->addLayout(row);
    f.table = new KtTableView(owner);
    f.table->setObjectName(QLatin1String(tableName));
    vertical->addWidget(f.table, 1);
    f.pager = new KtPageToolView(owner);
    f.pager->setObjectName(QStringLiteral("widgetPageTool"));
    vertical->addWidget(f.pager);
    return f;
}

EditorButtons addEditorButtons(QWidget *dialog, QVBoxLayout *vertical)
{
    EditorButtons b;
    auto *buttons = new QHBoxLayout();
    buttons->addStretch(1);
    b.next = makeButton(dialog, "pushButtonContinue");
    b.save = makeButton(dialog, "pushButtonAdd");
    b.cancel = makeButton(dialog, "pushButtonCancel");
    for (QPushButton *button : {b.next, b.save, b.cancel}) {
        BaseHelper::setWidgetStyle(button, 0);
        buttons->addWidget(button);
    }
    vertical->addLayout(buttons);
    return b;
}

} // namespace users_ui
