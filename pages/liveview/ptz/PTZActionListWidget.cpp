/*
 * Holds one preset or cruise editor above three buttons and passes data both ways between the
 * editor and its owner. openEditor replaces the current editor, and setEditorMaxCount and
 * setEditorData act on whichever is open, so openEditor has to run before them. A click on Save or
 * Clear reads the editor through editorData and goes out as a signal, while Return reports the
 * editor's current index. Without an editor, none of these emits a signal.
 */
#include "pages/liveview/ptz/PTZActionListWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "pages/liveview/ptz/CuriseActionListWidget.h"
#include "pages/liveview/ptz/PresetActionListWidget.h"
#include "widgets/helpers/ButtonStateSwitch.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PTZActionListWidget::PTZActionListWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("PTZActionListWidget"));
    resize(390, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    m_pEditorLayout = new QVBoxLayout();
    m_pEditorLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_pEditorLayout->setContentsMargins(0, 0, 10, 0);
    layout->addLayout(m_pEditorLayout, 1);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    // The three buttons share the panel's width: they shrink to their texts on a narrow panel
    // instead of pushing the last one past its edge.
    buttons->setSpacing(6);
    buttons->addStretch(0);
    auto button = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(28);
        b->setMaximumWidth(80);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons->addWidget(b, 1);
        return b;
    };
    m_pButtonReturn = button("buttonReturn");
    m_pButtonSave = button("buttonSave");
    m_pButtonClear = button("buttonClear");
    layout->addLayout(buttons);
}

PTZActionListWidget::~PTZActionListWidget() = default;

void PTZActionListWidget::initForm()
{
    BaseHelper::setWidgetStyle(m_pButtonReturn, 0);
    BaseHelper::setWidgetStyle(m_pButtonSave, 0);
    BaseHelper::setWidgetStyle(m_pButtonClear, 0);
    retranslateTexts();
    // Run at every opening: one connection each.
    disconnect(m_pButtonReturn, &QPushButton::clicked, this, nullptr);
    disconnect(m_pButtonSave, &QPushButton::clicked, this, nullptr);
    disconnect(m_pButtonClear, &QPushButton::clicked, this, nullptr);
    connect(m_pButtonReturn, &QPushButton::clicked, this, &PTZActionListWidget::slot_return);
    connect(m_pButtonSave, &QPushButton::clicked, this, &PTZActionListWidget::slot_save);
    connect(m_pButtonClear, &QPushButton::clicked, this, &PTZActionListWidget::slot_clear);
}

void PTZActionListWidget::retranslateTexts()
{
    m_pButtonReturn->setText(AppLanguageTr::text(QStringLiteral("TK_Return")));
    m_pButtonSave->setText(AppLanguageTr::text(QStringLiteral("TK_Save")));
    m_pButtonClear->setText(AppLanguageTr::text(QStringLiteral("TK_Clear")));
}

// Deletes the open editor at once, which also takes it out of the layout and sets the QPointer to
// null, then creates the requested one. A kind other than the two known ones leaves the area
// empty.
void PTZActionListWidget::openEditor(const int &kind)
{
    if (m_pEditor) {
        m_pEditor->close();
        delete m_pEditor.data();
    }
    PTZActionWidget *editor = nullptr;
    if (kind == PresetEditor) {
        editor = new PresetActionListWidget(this);
    } else if (kind == CruiseEditor) {
        editor = new CuriseActionListWidget(this);
        editor->initForm();
    }
    m_pEditor = editor;
    if (editor)
        m_pEditorLayout->addWidget(editor);
}

void PTZActionListWidget::setEditorMaxCount(int count)
{
    if (m_pEditor)
        m_pEditor->setMaxCount(count);
}

void PTZActionListWidget::setEditorData(const int &key, QVariant value)
{
    if (!m_pEditor)
        return;
    // Save has no slot while setData runs, so a click delivered meanwhile cannot read a
    // half-filled editor. The disconnect drops every link from clicked to this object, so the
    // connect below leaves exactly one.
    disconnect(m_pButtonSave, &QPushButton::clicked, this, nullptr);
    m_pEditor->setData(key, value);
    connect(m_pButtonSave, &QPushButton::clicked, this, &PTZActionListWidget::slot_save);
}

QVariant PTZActionListWidget::editorData(int *index)
{
    return m_pEditor ? m_pEditor->getData(index) : QVariant();
}

void PTZActionListWidget::slot_return()
{
    // With no editor open there is no index to report, so quitUi is not sent.
    if (m_pEditor)
        emit quitUi(m_pEditor->currentIndex());
}

void PTZActionListWidget::slot_save()
{
    // sender() is null when the slot is called directly rather than by a click, hence the fallback
    // to the member. The guard lives until the slot returns, so it also spans receivers of
    // saveData that run directly.
    auto *button = qobject_cast<QPushButton *>(sender());
    ButtonStateSwitch guard(button ? button : m_pButtonSave);
    int index = -1;
    const QVariant value = editorData(&index);
    if (value.isValid())
        emit saveData(index, value);
}

void PTZActionListWidget::slot_clear()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    ButtonStateSwitch guard(button ? button : m_pButtonClear);
    int index = -1;
    const QVariant value = editorData(&index);
    if (!value.isValid())
        return;
    // The value was read before clearData, so the receiver gets the data as it stood at the click.
    // The editor is tested again afterwards because a receiver may have closed it.
    emit signal_DelData(value);
    if (m_pEditor)
        m_pEditor->clearData();
}

PTZActionWidget *PTZActionListWidget::editor() const
{
    return m_pEditor.data();
}
