#pragma once

#include <QPointer>
#include <QString>

#include <initializer_list>
#include <utility>

class BaseWidget;
class DevProgressDialog;
class ImportResult;
class QThread;
class QWidget;
class QBoxLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The parts the dialogs and filter popups of the face libraries are made of, so that each
// builds them one way: named labels, the title row, the cut line, the label and field rows and
// the reset, confirm and cancel row of a filter.
namespace FaceDialogParts {

// A new child of `parent` with that object name.
template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *label(QWidget *parent, const char *name);

// The icon (its picture from `iconPath`, none when empty), the title and the close button
// ("pushButtonClose" with the delete icon) in a row added to `outer`.
struct TitleRow
{
    QHBoxLayout *row = nullptr;
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
};
TitleRow addTitleRow(QWidget *parent, QBoxLayout *outer, const QString &iconPath,
                     const char *iconName = "label", const char *titleName = "labelTitle");

// The outer layout of the small setting dialogs ("verticalLayout_2", 18 pixels at the sides).
QVBoxLayout *settingLayout(QWidget *parent);

// A horizontal line "line"; `thin` draws it sunken and one pixel high as the filters do.
QFrame *cutLine(QWidget *parent, bool thin);

// Each pair on a row of its own from `firstRow` on: the label in column 0, the field in 1.
void addRows(QGridLayout *grid, std::initializer_list<std::pair<QWidget *, QWidget *>> rows,
             int firstRow = 0);

// The layouts of a filter popup: "verticalLayout_2" around "verticalLayout" around the grid
// "gridLayout" whose label and field columns stretch as `labelStretch` to `fieldStretch`.
struct FilterLayout
{
    QVBoxLayout *outer = nullptr;
    QVBoxLayout *inner = nullptr;
    QGridLayout *grid = nullptr;
};
FilterLayout filterLayout(QWidget *parent, int labelStretch, int fieldStretch);

// Reset, confirm and cancel of a filter popup, 80 pixels wide and never focused, in the row
// "horizontalLayout" after a stretch.
struct FilterButtons
{
    QHBoxLayout *row = nullptr;
    QPushButton *reset = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
FilterButtons filterButtons(QWidget *parent);

// The progress of an import, in a progress dialog opened on the first report; its cancel
// button interrupts the import's task.
void showImportProgress(QPointer<DevProgressDialog> &dialog, BaseWidget *parent, QThread *task,
                        int total, int failed, int succeeded);
// The end of an import, whatever the way it ended: closes its progress, offers its result
// workbook when there is one, and gives what the operator is told and how (the kind of
// BaseWidget::setTips): the ending of `result` with the note of the end and where the result
// went; without a row, the note (a failure when the input could not be read, `unreadable`).
QString finishImport(QPointer<DevProgressDialog> &dialog, QWidget *parent,
                     const QString &resultPath, const QString &note, int *kind,
                     const ImportResult &result, bool unreadable);

} // namespace FaceDialogParts
