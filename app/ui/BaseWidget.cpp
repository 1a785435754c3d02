/*
 * Gives windows, pages and panels common handling of keys, field checks, tips, delayed first-show
 * work and closing, with virtual methods where a subclass steps in. Key presses come in through
 * event() and end in doConfirm() or doCancel(); focus changes of watched text fields come in
 * through eventFilter(), which runs the checks and marks the field by dynamic properties.
 * setTips() and showEvent() start timers, and the slots these call first test whether the work
 * still applies.
 */
#include "app/ui/BaseWidget.h"

#include "app/core/AppConfigHooks.h"
#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppLanguageTr.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

BaseWidget::BaseWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setAttribute(Qt::WA_MouseTracking);
}

BaseWidget::~BaseWidget()
{
    WidgetKitHooks::hideTips(this);
}

void BaseWidget::processSpecialParam(const ParamMap &) { }
void BaseWidget::initForm() { }
void BaseWidget::retranslateTexts() { }
bool BaseWidget::lineEditFocusIn(QLineEdit *)
{
    return true;
}
bool BaseWidget::textEditFocusIn(QTextEdit *)
{
    return true;
}

// The error text is filled in even when the check passes, so it means something only after a false
// result. Blanks count as input; a null field is refused.
bool BaseWidget::checkLineEditInput(QLineEdit *edit, QString &error)
{
    error = AppLanguageTr::text(QStringLiteral("TK_MustNotEmpty"));
    return edit && !edit->text().isEmpty();
}

bool BaseWidget::checkTextEditInput(QTextEdit *edit, QString &error)
{
    error = AppLanguageTr::text(QStringLiteral("TK_MustNotEmpty"));
    return edit && !edit->toPlainText().isEmpty();
}

bool BaseWidget::mayActivateOnShow(const QWidget *widget)
{
    if (!widget || !widget->isWindow() || widget->testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    // The parent walk crosses window borders: a message box whose parent is a page inside the
    // modal dialog may activate, a window whose parents lead only to the main window may not.
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == widget)
        return true;
    // A window opened from the modal window (its child window) belongs to it.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

void BaseWidget::doAfterWidgetShow()
{
    if (mayActivateOnShow(this))
        activateWindow();
}
void BaseWidget::doAfterWidgetHide() { }
void BaseWidget::doConfirm() { }
void BaseWidget::doCancel()
{
    // The call is virtual, so Escape climbs one BaseWidget at a time and an override on the way
    // can end it. With none around, nothing happens, though the key is consumed.
    if (!isWindow()) {
        if (BaseWidget *outer = enclosingBaseWidget())
            outer->doCancel();
        return;
    }
    if (m_bClosesOnEscape && isDialogWindow())
        close();
}

bool BaseWidget::isDialogWindow() const
{
    if (!isWindow())
        return false;
    // Compared for equality because Qt::Tool contains the bits of Qt::Dialog and Qt::Popup; a bit
    // test would let tool windows in.
    const Qt::WindowType type = windowType();
    return type == Qt::Dialog || type == Qt::Popup || windowModality() != Qt::NonModal;
}

BaseWidget *BaseWidget::enclosingBaseWidget() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *base = qobject_cast<BaseWidget *>(w))
            return base;
        // Tested after the cast, so the window itself can be the result but nothing beyond it.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool BaseWidget::takeEscape(QEvent *event)
{
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    doCancel();
    return true;
}
void BaseWidget::restoreSaveInfo(const LastSaveInfo &) { }
int BaseWidget::getLayoutId()
{
    return -1;
}
QVector<QPair<int, int>> BaseWidget::getWindowChannels()
{
    return {};
}
int BaseWidget::getSplitMode()
{
    return -1;
}
void BaseWidget::doBeforeClose() { }
void BaseWidget::doAfterSaveInfo() { }

void BaseWidget::markRefusedInput(QWidget *field, const QString &reason)
{
    if (!field)
        return;
    const bool refused = !reason.isEmpty();
    // Style sheet rules that select on a property are matched when a widget is polished, hence
    // unpolish and polish, done only when the mark changes. An unset property reads as false.
    if (field->property("inputError").toBool() != refused) {
        field->setProperty("inputError", refused);
        field->style()->unpolish(field);
        field->style()->polish(field);
        field->update();
    }
    field->setToolTip(reason);
    if (refused && field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), reason, field);
}

void BaseWidget::refuseInput(QLineEdit *edit, const QString &reason)
{
    if (!edit)
        return;
    if (edit->text().isEmpty())
        edit->setPlaceholderText(reason);
    markRefusedInput(edit, reason);
}

void BaseWidget::clearInputMarks(QWidget *root)
{
    if (!root)
        return;
    const QList<QWidget *> fields = root->findChildren<QWidget *>();
    for (QWidget *field : fields) {
        if (isRefusedInput(field)) {
            auto *edit = qobject_cast<QLineEdit *>(field);
            // refuseInput() gives an empty field the same text as placeholder and tool tip, which
            // tells that placeholder from the field's own. Compare before markRefusedInput(),
            // which empties the tool tip.
            if (edit && edit->placeholderText() == field->toolTip())
                edit->setPlaceholderText(QString());
            markRefusedInput(field, QString());
        }
        if (isAdjustedInput(field))
            markAdjustedInput(field, QString());
    }
}

bool BaseWidget::isRefusedInput(const QWidget *field)
{
    return field && field->property("inputError").toBool();
}

void BaseWidget::markAdjustedInput(QWidget *field, const QString &note)
{
    if (!field)
        return;
    const bool adjusted = !note.isEmpty();
    if (field->property("inputAdjusted").toBool() != adjusted) {
        field->setProperty("inputAdjusted", adjusted);
        field->style()->unpolish(field);
        field->style()->polish(field);
        field->update();
    }
    if (adjusted) {
        field->setToolTip(note);
        if (field->isVisible())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), note, field);
    }
}

bool BaseWidget::isAdjustedInput(const QWidget *field)
{
    return field && field->property("inputAdjusted").toBool();
}

bool BaseWidget::checkLineEdit(QLineEdit *edit)
{
    QString error;
    if (!checkLineEditInput(edit, error)) {
        if (!edit)
            return false;
        if (m_bKeepRefusedInput) {
            // The text stays for the operator to correct; an empty field also shows why.
            refuseInput(edit, error);
        } else {
            edit->clear();
            edit->setPlaceholderText(error);
        }
        return false;
    }
    // Only a marked field is cleared: markRefusedInput() with an empty reason would also wipe an
    // unmarked field's own tool tip.
    if (m_bKeepRefusedInput && isRefusedInput(edit))
        markRefusedInput(edit, QString());
    return true;
}

bool BaseWidget::checkTextEdit(QTextEdit *edit)
{
    QString error;
    if (!checkTextEditInput(edit, error)) {
        if (!edit)
            return false;
        if (m_bKeepRefusedInput) {
            if (edit->toPlainText().isEmpty())
                edit->setPlaceholderText(error);
            markRefusedInput(edit, error);
        } else {
            edit->clear();
            edit->setPlaceholderText(error);
        }
        return false;
    }
    if (m_bKeepRefusedInput && isRefusedInput(edit))
        markRefusedInput(edit, QString());
    return true;
}

void BaseWidget::setTips(const QString &str, int type)
{
    // Text, type and stamp are members, so a second call within the 100 ms replaces the first. The
    // stamp is taken now, not when the tip shows, so that showTips() can tell whether a newer
    // message was asked for.
    m_strTips = str;
    m_eTipsType = type;
    m_nTipsStamp = WidgetKitHooks::stampMessage();
    QTimer::singleShot(100, this, &BaseWidget::showTips);
}

void BaseWidget::setTips(const QString &str)
{
    setTips(str, 1);
}

void BaseWidget::showTips()
{
    // A message asked for meanwhile (an export's end, another window's tip) is newer: it is
    // the one left showing.
    if (WidgetKitHooks::lastMessageStamp() != m_nTipsStamp)
        return;
    WidgetKitHooks::showTips(this, m_strTips, m_eTipsType);
}

bool BaseWidget::event(QEvent *event)
{
    // A closed page is inert, but its delayed release must still go through, or the
    // page would never be deleted.
    if (m_bClosing)
        return event->type() == QEvent::DeferredDelete ? QWidget::event(event) : true;
    // Taken before QWidget::event() would pass them to keyPressEvent(), so an override of that
    // does not get these keys from here. Keys that a focused child ignores also arrive, as Qt
    // offers them to the parent.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            doConfirm();
            return true;
        }
        if (key == Qt::Key_Escape) {
            doCancel();
            return true;
        }
    }
    return QWidget::event(event);
}

bool BaseWidget::eventFilter(QObject *watched, QEvent *event)
{
    // inherits() also accepts subclasses, which keeps the static casts valid. The filter passes
    // the event on, so the field still handles its focus change; focus-out also comes when the
    // window loses activation, and the check runs then too.
    if (watched->inherits("QLineEdit")) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusOut)
            checkLineEdit(edit);
        else if (event->type() == QEvent::FocusIn)
            lineEditFocusIn(edit);
    } else if (watched->inherits("QTextEdit")) {
        auto *edit = static_cast<QTextEdit *>(watched);
        if (event->type() == QEvent::FocusOut)
            checkTextEdit(edit);
        else if (event->type() == QEvent::FocusIn)
            textEditFocusIn(edit);
    }
    return QWidget::eventFilter(watched, event);
}

void BaseWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass gets its style sheet background and border only when it draws
    // PE_Widget itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BaseWidget::showEvent(QShowEvent *event)
{
    setWindowTitle(AppConfigHooks::vender());
    // Started on every show; slotTimeout() decides by m_bFirstShow whether there is work to do.
    QTimer::singleShot(500, this, &BaseWidget::slotTimeout);
    QWidget::showEvent(event);
}

void BaseWidget::slotTimeout()
{
    // A page closed before its first-show work came (its tab closed while it was made on a
    // slow server) is being torn down: none of its widgets starts that work any more.
    for (const QWidget *w = this; w; w = w->parentWidget())
        if (const auto *base = qobject_cast<const BaseWidget *>(w))
            if (base->isClosing())
                return;
    // Cleared before the call, so that an override of doAfterWidgetShow() can set it again for the
    // next show. Two shows within 500 ms start two timers; the second finds the flag false and
    // does nothing.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        doAfterWidgetShow();
    }
}

void BaseWidget::hideEvent(QHideEvent *event)
{
    // Hide events arrive through event(), so once m_bClosing is set this hook no longer runs.
    doAfterWidgetHide();
    QWidget::hideEvent(event);
}

void BaseWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        qInfo() << "BaseWidget::changeEvent LanguageChange:" << this;
        // Returning early does not keep the change from the children: QWidget::event() sends it on
        // to them after this method returns.
        retranslateTexts();
        return;
    }
    QWidget::changeEvent(event);
}

#include "moc_BaseWidget.cpp"
