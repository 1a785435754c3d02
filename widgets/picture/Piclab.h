#pragma once

#include "app/ui/BaseWidget.h"

#include <QFont>
#include <QString>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QContextMenuEvent;
class QEvent;
class QGridLayout;
class QLabel;
class QMenu;
class QMouseEvent;
class QPushButton;
class QSize;
class QVBoxLayout;

// The picture tile: one picture (a face snapshot, a library face, a plate or thermal
// snapshot) with up to three text lines, an optional tag, badges over the picture and small
// buttons shown while the pointer is over the tile. The tile type (setType, 1 to 13) chooses
// which of these exist and what hovering and clicking do:
//   1  second and third line                      alarm processing, comparison card
//   2  second line and tag                        attribute search results
//   3  second, third, tag; a selection box        face search results, selection mode
//   4  second, third, tag; add button             face search results
//   5  first line, check box; edit and delete     person and plate library cards
//   6  no text; add button and tag badge          live snapshot cards
//   7  no text; delete button, toggled by a press query picture
//   8  no text; add and temperature buttons       snapshots with temperature
//   9  second and third; a press clicks           snapshot search
//  10  no text; a press clicks                    real-time snapshot list
//  11  second and third; add button               live comparison cards
//  12  second and third; picture-browser button   thermal snapshot retrieval
//  13  as 5 with an add button, the snapshot-count badge; stored as type 4
// The tile does nothing beyond showing, scaling and saving its picture: every button and
// click ends in a signal and the owner acts. The usual order: setTagText (types 6, 8),
// setType, setSearchEnabled, the text setters, setPicture, then connect.
//
// Every tile keeps the process-wide pixmap cache at 1 KB and clears it with each picture it
// loads: result flows hold hundreds of tiles whose pictures live, already scaled, in their
// labels.
class Piclab : public BaseWidget
{
    Q_OBJECT
public:
    // The save-as question: returns the chosen file or an empty text when cancelled. The
    // default is the system save-file dialog, which asks before a file is replaced.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &title,
                                                  const QString &proposed, const QString &filter)>;

    explicit Piclab(QWidget *parent = nullptr);
    ~Piclab() override;

    void setType(int type);
    int getType() const { return m_nType; }

    void setPicture(const QString &path);
    QString getPicPath() const { return m_strPicPath; }
    bool hasPicture() const { return m_bHasPic; }
    void clearPicture();
    void setPicScaledContents(bool on);

    void setFirstLabelText(const QString &text);
    void setSecondLabelText(const QString &text);
    void setThirdLabelText(const QString &text);
    QString getSecondLabelText() const;
    QString getTagLabelText() const;
    void setSecondLabelToolTip(const QString &tip);
    void setLabelAlignment(Qt::Alignment alignment);
    void setTagLabelText(const QString &text);
    void setTagLabelVisible(bool visible);
    void setTagText(const QString &text);
    void setId(const QString &text);
    void setCornerText(const QString &text);
    void setSearchEnabled(bool enabled);
    // Whether hovering shows the add button of the types that have one (default true); an
    // owner with nothing to add to turns it off.
    void setAddEnabled(bool enabled);
    bool isChecked() const;
    void setAnimationActive(bool on);

    // The box a picture of `image` size is scaled into on a tile of `tile` size and `type`
    // (aspect ratio kept inside it); empty when the tile has no room.
    static QSize targetSize(const QSize &image, const QSize &tile, int type);

    // Replaces the save-as question (tests); an empty function restores the system dialog.
    static void setSaveFileChooser(SaveFileChooser chooser);
    // Asks where a copy of the picture goes (proposed in the last save folder) and replaces
    // that file with it; a failed copy is told on `owner`.
    static void savePictureAs(BaseWidget *owner, const QString &picPath);

    void initForm() override;
    void retranslateTexts() override;

public slots:
    void slotDeletePic();
    void startAnimation();
    void stopAnimation();

signals:
    void signalStopRefresh();
    void signalRefresh();
    void signalTopAdd();
    void signalTopCheck(bool isChecked);
    void signalAdd();
    void signalDelete();
    void signalEdit();
    void signalTemperature();
    void signalSearch();
    void singalClieck();
    void singalEnlargePicture(QString str);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void addbtnClicked();
    void topAddClicked();
    void topCheckClicked();
    void on_editPushButton_clicked();
    void on_delPushButton_clicked();
    void slotTemperature();
    void elidedText(QLabel *label, QString str);
    void EnlargePictureClicked();
    void slot_savePic();

private:
    void setupForm();
    QPushButton *createOverlayButton(const QString &icon);
    void showPlaceholder();
    void showTagBadge();
    int picWidth() const;
    int picHeight() const;
    // The bold font of the texts over the picture: 10 points for the count, 15 pixels else.
    static QFont overlayFont(const QFont &base, bool countBadge);
    void paintOverlayText(QLabel *label, const QString &text, bool countBadge);
    static void setLabelText(QLabel *label, const QString &text);

    // The form.
    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *picBase = nullptr;
    QCheckBox *checkBox = nullptr;
    QLabel *firstLabel = nullptr;
    QPushButton *editPushButton = nullptr;
    QPushButton *delPushButton = nullptr;
    QLabel *secondLabel = nullptr;
    QLabel *thirdLabel = nullptr;
    QLabel *tagLabel = nullptr;

    QPushButton *m_addBtn = nullptr;
    QPushButton *m_delBtn = nullptr;
    QPushButton *m_temperatureBtn = nullptr;
    QPushButton *m_searchBtn = nullptr;
    QCheckBox *m_topCheckBox = nullptr;
    QString m_strPicPath;
    int m_nType = 1;
    bool m_bHasPic = false;
    bool m_bAnimation = false;
    bool m_bSearchEnabled = false;
    bool m_bAddEnabled = true;
    QLabel *m_animationLabel = nullptr;
    QTimer m_animationTimer;
    QString m_strTagText;
    QLabel *m_tagBadge = nullptr;
    QLabel *m_countLabel = nullptr;
    QString m_strCountText;
    QPushButton *m_picBrowserBtn = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_saveAsAction = nullptr;
    QLabel *m_cornerLabel = nullptr;
    QString m_strCornerText;
};
