/*
 * Builds the labels of one over-temperature event on a caller's widget, lays the text labels out
 * in the caller's grid and writes an event into them. build has to run first, because
 * retranslateTexts and fill write through the label pointers without testing them. Captions come
 * from retranslateTexts and values from fill, so a language change leaves the values alone.
 */
#include "pages/thermal/health/HealthDynamicFields.h"

#include "app/style/BaseHelper.h"
#include "pages/thermal/health/HealthForm.h"

#include <QGridLayout>
#include <QLabel>

void HealthDynamicFields::build(QWidget *parent, QGridLayout *grid, bool onePairARow)
{
    img = HealthForm::label(parent, "labelImg");
    temp = HealthForm::label(parent, "labelTemp");
    tempValue = HealthForm::label(parent, "labelTempValue");
    reason = HealthForm::label(parent, "labelIllnessReason");
    reasonValue = HealthForm::label(parent, "labelIllnessReasonValue");
    process = HealthForm::label(parent, "labelProcess");
    processValue = HealthForm::label(parent, "labelProcessValue");
    timeValue = HealthForm::label(parent, "labelTimeValue");
    // The picture label is left out of the grid, so the caller has to place img itself.
    grid->addWidget(temp, 0, 0);
    grid->addWidget(tempValue, 0, 1);
    // One pair a row puts the reason in row 1, the handler in row 2 and the date in row 3.
    // Otherwise the reason takes columns 2 and 3 of row 0, and the handler and date move up to
    // rows 1 and 2.
    const int reasonRow = onePairARow ? 1 : 0;
    const int reasonColumn = onePairARow ? 0 : 2;
    grid->addWidget(reason, reasonRow, reasonColumn);
    grid->addWidget(reasonValue, reasonRow, reasonColumn + 1);
    grid->addWidget(process, reasonRow + 1, 0);
    grid->addWidget(processValue, reasonRow + 1, 1);
    grid->addWidget(timeValue, reasonRow + 2, 0);
}

void HealthDynamicFields::retranslateTexts()
{
    temp->setText(HealthArchiveText::tr("TK_Temperature"));
    reason->setText(HealthArchiveText::tr("TK_IllnessReason"));
    process->setText(HealthArchiveText::tr("TK_HandlerPerson"));
}

void HealthDynamicFields::fill(const HealthDynamicInfo &info, const QString &temperatureText)
{
    img->setPixmap(eventPicture(info.picturePath));
    tempValue->setText(temperatureText);
    reasonValue->setText(info.illnessReason);
    processValue->setText(info.handler);
    timeValue->setText(info.date);
}

QPixmap HealthDynamicFields::eventPicture(const QString &path)
{
    QPixmap pixmap;
    if (path.isEmpty() || !BaseHelper::tryLoadPixmap(pixmap, path))
        BaseHelper::tryLoadPixmap(pixmap, QLatin1String(HealthArchiveText::kNoDataPicture));
    // The aspect ratio is kept, so a 400 x 400 picture becomes 100 x 100, not 100 x 200.
    return pixmap.scaled(100, 200, Qt::KeepAspectRatio, Qt::FastTransformation);
}
