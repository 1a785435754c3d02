#pragma once

#include "app/ui/BaseWidget.h"

class PictureBrowser;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The strip of the latest snapshots under the intelligent preview's video grid: vehicles in
// one row, persons and non-motor vehicles in the other, newest first, each row holding a
// bounded number of picture tiles; and the filter button that opens the snapshot settings.
// A click on a tile opens its picture large (one picture browser, reused).
class IntelligentSnapWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPersonTiles = 40;
    static constexpr int kMaxCarTiles = 25;

    explicit IntelligentSnapWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;

    QPushButton *getFilterButton() const { return m_ui.pushButtonFilter; }
    // Adds the tile of one snapshot picture to the row of its type (0 and 2 persons, 3 and 4
    // vehicles); a picture that does not load or another type adds nothing.
    void appendPersonInfo(QString path, int type);

    QListWidget *carList() const { return m_ui.listWidget; }
    QListWidget *personList() const { return m_ui.listWidget_2; }
    // Null until a tile was first clicked.
    PictureBrowser *pictureBrowser() const { return m_pBrowser; }

public slots:
    // Shows the picture file in the browser, on top of the page.
    void openPicture(const QString &path);

private:
    void setupForm();

    struct Ui
    {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QLabel *snapText = nullptr;
        QPushButton *pushButtonFilter = nullptr;
        QGridLayout *gridLayout = nullptr;
        QLabel *labelCar = nullptr;
        QLabel *labelPerson = nullptr;
        QListWidget *listWidget = nullptr;
        QListWidget *listWidget_2 = nullptr;
    };
    Ui m_ui;
    PictureBrowser *m_pBrowser = nullptr;
};
