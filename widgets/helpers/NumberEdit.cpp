#include "widgets/helpers/NumberEdit.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/BaseWidget.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QString NumberEdit::rangeText(int minimum, int maximum)
{
    return AppLanguageTr::withArgs("TK_NumberRangeTip",
                                   {QString::number(minimum), QString::number(maximum)});
}

void NumberEdit::setRange(QLineEdit *edit, int minimum, int maximum)
{
    if (!edit)
        return;
    // Digits only (a sign where the range has negative numbers), and no more of them than a
    // number of the edit's kind has: a value out of range is still taken, then put into it.
    const QString pattern =
            minimum < 0 ? QStringLiteral("-?[0-9]{0,9}") : QStringLiteral("[0-9]{0,9}");
    if (auto *old = edit->validator(); old && old->parent() == edit)
        delete old;
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    BaseWidget::markAdjustedInput(edit, QString());
    edit->setToolTip(rangeText(minimum, maximum));
}

int NumberEdit::clampShown(QLineEdit *edit, int minimum, int maximum)
{
    if (!edit)
        return minimum;
    const QString typed = edit->text().trimmed();
    bool ok = false;
    const qlonglong value = typed.toLongLong(&ok);
    const qlonglong clamped = ok ? qBound<qlonglong>(minimum, value, maximum) : minimum;
    const QString shown = QString::number(clamped);
    if (ok && clamped == value && typed == shown) {
        BaseWidget::markAdjustedInput(edit, QString());
        edit->setToolTip(rangeText(minimum, maximum));
        return int(clamped);
    }
    edit->setText(shown);
    BaseWidget::markAdjustedInput(
            edit,
            AppLanguageTr::withArgs("TK_NumberChangedTo",
                                    {typed, shown, rangeText(minimum, maximum)}));
    return int(clamped);
}
