/*
 * Shows four figures in a two-column grid, each under its own picture. The constructor builds the
 * grid and ends in initForm, which sets the title; the numbers come later through updateFigures,
 * and clearFigures blanks them.
 */
#include "pages/dashboard/panels/SnapStatistics.h"

#include "app/i18n/AppLanguageTr.h"
#include "pages/dashboard/panels/DashboardPanelParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The style rule finds the label by its object name, below a SnapStatistics ancestor. So the name
// has to match the one in the rule, and under another kind of parent the picture would not appear.
QLabel *picture(QWidget *parent, const char *name, const char *path)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("SnapStatistics QLabel#%1{background-image: url(%2); "
                                    "background-position: center; background-repeat: no-repeat;}")
                             .arg(QLatin1String(name), QLatin1String(path)));
    return l;
}

} // namespace

SnapStatistics::SnapStatistics(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SnapStatistics"));
    setMinimumSize(260, 245);
    resize(260, 245);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 20);
    m_labelTitle = addDashboardPanelTitle(this, layout).title;
    m_labelTitle->setFixedHeight(30);
    addDashboardPanelLine(this, layout);
    auto *grid = new QGridLayout;
    // Pictures take rows 0 and 2, values rows 1 and 3, so each value lies right below its picture.
    grid->addWidget(picture(this, "labelPerson", ":/images/default/ai/date_face.png"), 0, 0);
    grid->addWidget(picture(this, "labelLicensePlate", ":/images/default/ai/date_numble.png"), 0,
                    1);
    labelPersonValue = dashboardCentredLabel(this, "labelPersonValue");
    labelPersonValue->setFixedHeight(35);
    labelLicensePlateValue = dashboardCentredLabel(this, "labelLicensePlateValue");
    grid->addWidget(labelPersonValue, 1, 0);
    grid->addWidget(labelLicensePlateValue, 1, 1);
    grid->addWidget(picture(this, "labelCar", ":/images/default/ai/date_car.png"), 2, 0);
    grid->addWidget(picture(this, "labelPersonCar", ":/images/default/ai/date_muti.png"), 2, 1);
    labelCarValue = dashboardCentredLabel(this, "labelCarValue");
    labelPersonCarValue = dashboardCentredLabel(this, "labelPersonCarValue");
    labelPersonCarValue->setFixedHeight(35);
    grid->addWidget(labelCarValue, 3, 0);
    grid->addWidget(labelPersonCarValue, 3, 1);
    layout->addLayout(grid, 10);
    // Comes after the title label is made, since initForm writes to it.
    initForm();
}

void SnapStatistics::initForm()
{
    retranslateTexts();
}

void SnapStatistics::retranslateTexts()
{
    m_labelTitle->setText(AppLanguageTr::text(QStringLiteral("TK_SnapStatistics")));
}

void SnapStatistics::clearFigures()
{
    // Blank rather than 0, which would read as a real count.
    for (QLabel *l : {labelPersonValue, labelLicensePlateValue, labelCarValue, labelPersonCarValue})
        l->clear();
}

// Reads only entries 4 to 7: {9, 1, 0, 7, 4, 2, 3, 1} shows 4, 2, 3 and 1. A list shorter than
// eight changes nothing, so earlier figures stay.
void SnapStatistics::updateFigures(const QVector<int> &figures)
{
    if (figures.size() < 8)
        return;
    labelPersonValue->setText(QString::number(figures.at(4)));
    labelLicensePlateValue->setText(QString::number(figures.at(5)));
    labelCarValue->setText(QString::number(figures.at(6)));
    labelPersonCarValue->setText(QString::number(figures.at(7)));
}
