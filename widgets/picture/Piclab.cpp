/*
 * Shows one picture as a tile with captions, badges and small buttons laid over it; the number
 * given to setType() decides which of them a tile has. setType() prepares the buttons hidden,
 * enterEvent() places, shows and connects them, and leaveEvent() hides and disconnects them again.
 * Both do nothing until setPicture() has loaded a picture and set m_bHasPic. Clicks leave the tile
 * as signals for its owner to act on. Saving starts in the context menu and copies the file at
 * m_strPicPath, not the scaled pixmap on screen.
 */
#include "widgets/picture/Piclab.h"

#include "widgets/controls/ElidedLabel.h"

#include "app/core/AppContext.h"
#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "widgets/helpers/FileDialogFolder.h"
#include "widgets/helpers/PlainText.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QSaveFile>
#include <QSize>
#include <QVBoxLayout>

namespace {

const char kPlaceholder[] = ":/images/default/ai/addPhoto.png";
const char kAddIcon[] = ":/images/default/devmanage/add_16.png";
const char kDeleteIcon[] = ":/images/default/devmanage/delete_16.png";
const char kEditIcon[] = ":/images/default/devmanage/edit_16.png";
const char kSearchIcon[] = ":/images/default/ai/search.png";
const char kSnapCountIcon[] = ":/images/default/ai/snapNun_16.png";
const char kOverlayTextStyle[] =
        "color: rgb(0, 0, 0);font-weight: bold;background-color: transparent;";
// On a dark backing of its own: a red temperature must read on a pink or red snapshot too.
const char kTagBadgeStyle[] = "color: rgb(255, 0, 0);font-weight: bold;"
                              "background-color: rgba(0, 0, 0, 170);border-radius: 3px;"
                              "padding: 0px 3px;";
// The TK_ key a label's text was translated from, so that a later language change finds it.
const char kTextKeyProperty[] = "piclabTextKey";

// One chooser for the whole process, shared by all tiles and built on first use. While it is
// empty, askSaveFile() opens the system dialog.
Piclab::SaveFileChooser &saveFileChooser()
{
    static Piclab::SaveFileChooser chooser;
    return chooser;
}

QString askSaveFile(QWidget *parent, const QString &title, const QString &proposed,
                    const QString &filter)
{
    if (saveFileChooser())
        return saveFileChooser()(parent, title, proposed, filter);
    // The system dialog asks before an existing file is replaced.
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

// Copies `source` over `target` unchanged. The target is written beside itself and renamed
// over the old file only once complete, so a failed copy leaves an existing file as it was.
bool replaceFileWith(const QString &source, const QString &target, QString &error)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    // Saving a picture onto itself counts as done. Both existence checks are needed:
    // canonicalFilePath() is empty for a missing file, so two missing paths would compare as
    // equal.
    if (to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    char buffer[64 * 1024];
    // Copies in blocks: a file of 150 KiB comes as 64, 64 and 22 KiB, and the next read returns 0
    // and ends the loop. A negative count is a read error, not the end of the file.
    for (;;) {
        const qint64 n = in.read(buffer, sizeof(buffer));
        if (n < 0) {
            error = in.errorString();
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        // A short write, as on a full disk, is treated as a failure and the partial copy is
        // dropped.
        if (out.write(buffer, n) != n) {
            error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    // The target changes at this point and not before; a failed rename is reported like any other
    // error.
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

Piclab::Piclab(QWidget *parent)
    : BaseWidget(parent)
{
    // The two badges are created before picBase and so lie below it in the stacking order. That is
    // why they are raised before they are shown.
    m_tagBadge = new QLabel(this);
    m_tagBadge->setObjectName(QStringLiteral("tagBadge"));
    m_tagBadge->hide();
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("countLabel"));
    m_countLabel->hide();
    setupForm();
    // The count is not set as the label's text; eventFilter() draws it when the label is painted.
    m_countLabel->installEventFilter(this);
    initForm();
}

Piclab::~Piclab()
{
    m_animationTimer.stop();
}

// Builds a grid of five columns. The picture spans row 0; row 1 holds the check box, the name over
// columns 1 and 2, then the edit and delete buttons; rows 2 and 3 hold a caption each, and row 4
// has the tag at the right.
void Piclab::setupForm()
{
    // A name given by the creator is kept, so style sheet rules that address it still match.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Piclab"));
    resize(310, 312);
    setWindowTitle(QStringLiteral("Form"));
    // The focus frame of the style sheet marks the tile the operator picked.
    setFocusPolicy(Qt::ClickFocus);

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(1);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    picBase = new QLabel(this);
    picBase->setObjectName(QStringLiteral("picBase"));
    picBase->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    picBase->setScaledContents(true);
    picBase->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(picBase, 0, 0, 1, 5);

    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    gridLayout->addWidget(checkBox, 1, 0, 1, 1);

    // A name wider than the card ends in an ellipsis (the whole name is its tool tip).
    firstLabel = new ElidedLabel(this);
    firstLabel->setObjectName(QStringLiteral("firstLabel"));
    firstLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(firstLabel, 1, 1, 1, 2);
    // The room beside the check box and the buttons is the name's.
    gridLayout->setColumnStretch(2, 1);

    editPushButton = new QPushButton(this);
    editPushButton->setObjectName(QStringLiteral("editPushButton"));
    editPushButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    editPushButton->setMinimumSize(20, 20);
    editPushButton->setMaximumSize(20, 20);
    editPushButton->setIcon(QIcon(QString::fromLatin1(kEditIcon)));
    gridLayout->addWidget(editPushButton, 1, 3, 1, 1);

    delPushButton = new QPushButton(this);
    delPushButton->setObjectName(QStringLiteral("delPushButton"));
    delPushButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    delPushButton->setMinimumSize(20, 20);
    delPushButton->setMaximumSize(20, 20);
    delPushButton->setIcon(QIcon(QString::fromLatin1(kDeleteIcon)));
    gridLayout->addWidget(delPushButton, 1, 4, 1, 1);

    secondLabel = new ElidedLabel(this);
    secondLabel->setObjectName(QStringLiteral("secondLabel"));
    secondLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(secondLabel, 2, 0, 1, 5);

    thirdLabel = new ElidedLabel(this);
    thirdLabel->setObjectName(QStringLiteral("thirdLabel"));
    thirdLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(thirdLabel, 3, 0, 1, 5);

    tagLabel = new QLabel(this);
    tagLabel->setObjectName(QStringLiteral("tagLabel"));
    tagLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tagLabel->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    gridLayout->addWidget(tagLabel, 4, 3, 1, 2);

    // Texts from the platform (names, channels) are never read as markup.
    for (QLabel *label : {firstLabel, secondLabel, thirdLabel, tagLabel})
        label->setTextFormat(Qt::PlainText);

    verticalLayout->addLayout(gridLayout);

    setTabOrder(delPushButton, checkBox);
    setTabOrder(checkBox, editPushButton);
    // The slots are connected by hand although their names follow Qt's on_object_signal pattern.
    // Calling connectSlotsByName() as well would run each of them twice per click.
    connect(editPushButton, &QPushButton::clicked, this, &Piclab::on_editPushButton_clicked);
    connect(delPushButton, &QPushButton::clicked, this, &Piclab::on_delPushButton_clicked);
}

void Piclab::initForm()
{
    // The limit is in kilobytes and holds for the whole application, so with 1 KB Qt caches next
    // to no pixmaps for other widgets either.
    QPixmapCache::setCacheLimit(1);
    showPlaceholder();
    picBase->setMinimumSize(96, 96);
    picBase->setScaledContents(true);

    // secondLabel is missing from this list and so stays visible until a type hides it; the others
    // wait for a type or for the mouse.
    for (QWidget *w : std::initializer_list<QWidget *> {firstLabel, thirdLabel, tagLabel, checkBox,
                                                        editPushButton, delPushButton})
        w->hide();
    editPushButton->setFixedSize(20, 20);
    delPushButton->setFixedSize(20, 20);

    // As a child of picBase the label is clipped to the picture, so it can slide in from above and
    // out at the bottom.
    m_animationLabel = new QLabel(picBase);
    m_animationLabel->setObjectName(QStringLiteral("animationLabel"));
    m_animationLabel->hide();
    auto *shadow = new QGraphicsDropShadowEffect(m_animationLabel);
    shadow->setBlurRadius(5);
    shadow->setColor(Qt::gray);
    shadow->setOffset(-1, 1);
    m_animationLabel->setGraphicsEffect(shadow);
    connect(&m_animationTimer, &QTimer::timeout, this, &Piclab::startAnimation);

    m_menu = new QMenu(this);
    // Owned by the tile and not by the menu, so it survives the clear() before each popup.
    m_saveAsAction = new QAction(AppLanguageTr::text(QStringLiteral("TK_SaveAs")), this);
    connect(m_saveAsAction, &QAction::triggered, this, &Piclab::slot_savePic);
}

// Also makes the placeholder the current path, but leaves m_bHasPic alone. While picBase has no
// size, the image goes in unscaled.
void Piclab::showPlaceholder()
{
    m_strPicPath = QString::fromLatin1(kPlaceholder);
    QPixmap placeholder(m_strPicPath);
    if (!placeholder.isNull() && picBase->width() > 0 && picBase->height() > 0)
        placeholder =
                placeholder.scaled(picBase->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picBase->setPixmap(placeholder);
}

// The button comes hidden and without a position; enterEvent() places it once the picture's width
// is known.
QPushButton *Piclab::createOverlayButton(const QString &icon)
{
    auto *button = new QPushButton(this);
    button->hide();
    button->setFixedSize(20, 20);
    button->setIcon(QIcon(icon));
    return button;
}

int Piclab::picWidth() const
{
    return picBase->width();
}

int Piclab::picHeight() const
{
    return picBase->height();
}

// Sets up the tile for a type. Each case touches just the parts it names, so other parts keep the
// state an earlier type gave them. An unlisted number keeps the old type, though the badges and
// the search button are hidden by then.
void Piclab::setType(int type)
{
    m_tagBadge->hide();
    m_countLabel->hide();
    if (!m_searchBtn) {
        m_searchBtn = new QPushButton(this);
        m_searchBtn->setObjectName(QStringLiteral("m_searchBtn"));
    }
    m_searchBtn->hide();
    m_searchBtn->setFixedSize(20, 20);
    m_searchBtn->setIcon(QIcon(QString::fromLatin1(kSearchIcon)));

    const QString addIcon = QString::fromLatin1(kAddIcon);
    // A button the type builds anew replaces the one of an earlier type (it was wired only
    // while shown, so nothing else refers to it).
    auto renewAddButton = [&] {
        delete m_addBtn;
        m_addBtn = createOverlayButton(addIcon);
        m_addBtn->setObjectName(QStringLiteral("m_addBtn"));
    };
    // Keeps an existing button, for the types that can share it. enterEvent() chooses by type
    // which slot it is connected to.
    auto ensureAddButton = [&] {
        if (!m_addBtn) {
            m_addBtn = createOverlayButton(addIcon);
            m_addBtn->setObjectName(QStringLiteral("m_addBtn"));
        }
    };

    switch (type) {
    case 1:
        thirdLabel->show();
        m_nType = 1;
        break;
    case 2:
        if (m_topCheckBox)
            m_topCheckBox->hide();
        if (m_addBtn)
            m_addBtn->hide();
        tagLabel->show();
        m_nType = 2;
        break;
    case 3:
        secondLabel->show();
        thirdLabel->show();
        tagLabel->show();
        if (m_addBtn)
            m_addBtn->hide();
        if (!m_topCheckBox) {
            m_topCheckBox = new QCheckBox(this);
            m_topCheckBox->setObjectName(QStringLiteral("m_topCheckBox"));
        }
        m_topCheckBox->setFixedSize(20, 20);
        m_topCheckBox->move(picWidth() - 25, 5);
        m_topCheckBox->show();
        // setType(3) may be called repeatedly; without the unique flag each call would add a
        // connection and one tick would be reported several times.
        connect(m_topCheckBox, &QCheckBox::stateChanged, this, &Piclab::topCheckClicked,
                Qt::UniqueConnection);
        setFixedSize(144, 200);
        m_nType = 3;
        break;
    case 4:
        secondLabel->show();
        thirdLabel->show();
        tagLabel->show();
        if (m_topCheckBox) {
            m_topCheckBox->hide();
            // The box is merely hidden, so its connection is taken off here, and a later
            // setType(3) makes it again.
            disconnect(m_topCheckBox, &QCheckBox::stateChanged, this, &Piclab::topCheckClicked);
        }
        ensureAddButton();
        m_addBtn->hide();
        setFixedSize(144, 200);
        m_nType = 4;
        break;
    case 5:
        firstLabel->show();
        checkBox->show();
        secondLabel->hide();
        thirdLabel->hide();
        setFixedSize(144, 200);
        m_nType = 5;
        break;
    case 6:
        secondLabel->hide();
        thirdLabel->hide();
        renewAddButton();
        m_nType = 6;
        // Reads the text stored by setTagText(), which therefore has to be called before setType()
        // for types 6 and 8.
        showTagBadge();
        break;
    case 7:
        secondLabel->hide();
        thirdLabel->hide();
        // Deleting the button drops its connections too; deleting null on the first call does
        // nothing.
        delete m_delBtn;
        m_delBtn = createOverlayButton(QString::fromLatin1(kDeleteIcon));
        m_delBtn->setObjectName(QStringLiteral("m_delBtn"));
        m_nType = 7;
        break;
    case 8:
        secondLabel->hide();
        thirdLabel->hide();
        renewAddButton();
        delete m_temperatureBtn;
        m_temperatureBtn = createOverlayButton(QString::fromLatin1(kEditIcon));
        m_temperatureBtn->setObjectName(QStringLiteral("m_temperatureBtn"));
        m_nType = 8;
        showTagBadge();
        break;
    case 9:
        m_nType = 9;
        // Lifts the 96 by 96 minimum from initForm(), so that tiles of types 9 and 10 can be made
        // smaller than that.
        picBase->setMinimumSize(0, 0);
        thirdLabel->show();
        secondLabel->show();
        break;
    case 10:
        m_nType = 10;
        picBase->setMinimumSize(0, 0);
        thirdLabel->hide();
        secondLabel->hide();
        break;
    case 11:
        m_nType = 11;
        thirdLabel->show();
        ensureAddButton();
        break;
    case 12:
        secondLabel->show();
        thirdLabel->show();
        if (!m_picBrowserBtn) {
            m_picBrowserBtn = new QPushButton(this);
            m_picBrowserBtn->setObjectName(QStringLiteral("m_picBrowserBtn"));
        }
        m_picBrowserBtn->hide();
        m_picBrowserBtn->setFixedSize(35, 35);
        m_nType = 12;
        break;
    case 13:
        firstLabel->show();
        checkBox->show();
        secondLabel->hide();
        thirdLabel->hide();
        setFixedSize(144, 200);
        ensureAddButton();
        m_tagBadge->raise();
        m_tagBadge->setText(QString());
        // An earlier type 6 or 8 may have left the dark text style on the badge, which would show
        // behind the icon.
        m_tagBadge->setStyleSheet(QString());
        m_tagBadge->setPixmap(QPixmap(QString::fromLatin1(kSnapCountIcon)));
        m_tagBadge->setAlignment(Qt::AlignCenter);
        m_tagBadge->setGeometry(5, 1, 25, 25);
        m_tagBadge->show();
        m_countLabel->raise();
        m_countLabel->resize(25, 25);
        m_countLabel->move(m_tagBadge->width() + 1, 1);
        m_countLabel->setStyleSheet(QString::fromLatin1(kOverlayTextStyle));
        m_countLabel->show();
        // Behaves as a type-4 tile from here on.
        m_nType = 4;
        break;
    default:
        break;
    }
}

// Shows the stored tag text over the picture. With no text the badge stays hidden, as setType()
// has already hidden it.
void Piclab::showTagBadge()
{
    if (m_strTagText.isEmpty())
        return;
    m_tagBadge->raise();
    // Raising put the badge above everything, the add button included. It goes back beneath the
    // button so that it cannot cover it.
    if (m_addBtn)
        m_tagBadge->stackUnder(m_addBtn);
    m_tagBadge->setPixmap(QPixmap());
    m_tagBadge->setText(m_strTagText);
    m_tagBadge->setStyleSheet(QString::fromLatin1(kTagBadgeStyle));
    // Measured after text and style are set, because the bold font and the padding add to the
    // size.
    m_tagBadge->adjustSize();
    m_tagBadge->move(5, 2);
    m_tagBadge->show();
}

// Size to scale a picture to before it is shown. An image without area, or a tile too small to
// leave a positive size, gives an empty QSize, and setPicture() then skips the scaling.
QSize Piclab::targetSize(const QSize &image, const QSize &tile, int type)
{
    if (image.width() <= 0 || image.height() <= 0)
        return QSize();
    const float ratio = float(image.width()) / float(image.height());
    int width = 0;
    int height = 0;
    // The longer side decides. A 1920x1080 image in a 310x312 tile gets width 309 and height 309 /
    // 1.778 = 173.
    if (image.width() > image.height()) {
        width = tile.width() - 1;
        height = int(float(width) / ratio);
    } else {
        // Square images come here too. A 600x800 image in a 144x200 tile gets height 199 and width
        // 149, or 160 and 120 for type 9. The width is not checked against the tile: 149 exceeds
        // 144, and picBase fits the pixmap while its contents are scaled.
        height = type == 9 ? tile.height() - 40 : tile.height() - 1;
        width = int(float(height) * ratio);
    }
    if (width <= 0 || height <= 0)
        return QSize();
    return QSize(width, height);
}

void Piclab::setPicture(const QString &path)
{
    QImage image;
    // A file that cannot be loaded leaves the former picture, path and state as they were.
    if (!BaseHelper::tryLoadImage(image, path))
        return;
    // Uses the type and tile size of this moment, so setType() belongs before setPicture(). A
    // later resize stretches the pixmap and does not scale the file again.
    const QSize box = targetSize(image.size(), size(), m_nType);
    // A tile without room yet shows the picture as it is; picBase stretches it.
    const QImage scaled = box.isEmpty()
            ? image
            : image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::clear();
    picBase->clear();
    picBase->setPixmap(QPixmap::fromImage(scaled));
    // From here on the mouse brings up the buttons of the type.
    m_bHasPic = true;
    m_strPicPath = path;
}

void Piclab::clearPicture()
{
    picBase->clear();
}

void Piclab::setPicScaledContents(bool on)
{
    picBase->setScaledContents(on);
}

// Forgets the translation key of the former text. If it stayed, the next retranslateTexts() would
// replace the new text with the old key's translation.
void Piclab::setLabelText(QLabel *label, const QString &text)
{
    label->setProperty(kTextKeyProperty, QVariant());
    label->setText(text);
}

void Piclab::setFirstLabelText(const QString &text)
{
    setLabelText(firstLabel, text);
}

void Piclab::setSecondLabelText(const QString &text)
{
    setLabelText(secondLabel, text);
}

void Piclab::setThirdLabelText(const QString &text)
{
    setLabelText(thirdLabel, text);
}

QString Piclab::getSecondLabelText() const
{
    return secondLabel->text().trimmed();
}

QString Piclab::getTagLabelText() const
{
    return tagLabel->text().trimmed();
}

// An empty tip is ignored and the previous one remains.
void Piclab::setSecondLabelToolTip(const QString &tip)
{
    if (!tip.isEmpty())
        secondLabel->setToolTip(PlainText::toolTip(tip));
}

void Piclab::setLabelAlignment(Qt::Alignment alignment)
{
    secondLabel->setAlignment(alignment);
    thirdLabel->setAlignment(alignment);
}

// An empty text is ignored too; setTagLabelVisible(false) is the way to take the tag away.
void Piclab::setTagLabelText(const QString &text)
{
    if (!text.isEmpty())
        setLabelText(tagLabel, text);
}

void Piclab::setTagLabelVisible(bool visible)
{
    tagLabel->setVisible(visible);
}

// Stores the text without showing it; setType() reads it for types 6 and 8.
void Piclab::setTagText(const QString &text)
{
    m_strTagText = text;
}

// Stores the text drawn on the count label. The label does not know of the change, so a repaint is
// requested here.
void Piclab::setId(const QString &text)
{
    m_strCountText = text;
    m_countLabel->update();
}

// Creates the corner label on first use. Its text is kept in m_strCornerText and drawn by
// eventFilter(), so an empty text leaves the label in place but draws nothing.
void Piclab::setCornerText(const QString &text)
{
    m_strCornerText = text;
    if (!m_cornerLabel) {
        m_cornerLabel = new QLabel(this);
        m_cornerLabel->setObjectName(QStringLiteral("cornerLabel"));
        m_cornerLabel->installEventFilter(this);
        m_cornerLabel->setStyleSheet(QString::fromLatin1(kOverlayTextStyle));
        m_cornerLabel->move(5, 1);
        m_cornerLabel->show();
    }
    // At least as wide as a Celsius reading, wider for a longer one ("102.2 F").
    const QFontMetrics metrics(overlayFont(m_cornerLabel->font(), false));
    // Measured with the font the text is painted in, not the label's own. The 8 pixels match the
    // backing in paintOverlayText(): a text 70 pixels wide gets 78, one of 30 gets the minimum of
    // 60.
    m_cornerLabel->resize(qMax(60, metrics.horizontalAdvance(text) + 8), 20);
    m_cornerLabel->update();
}

void Piclab::setSearchEnabled(bool enabled)
{
    m_bSearchEnabled = enabled;
}

// Disabling hides the button at once, while enabling shows it the next time the mouse enters.
void Piclab::setAddEnabled(bool enabled)
{
    m_bAddEnabled = enabled;
    if (!enabled && m_addBtn)
        m_addBtn->hide();
}

// Types other than 4 and 5 report false even if the box is ticked. A tile set up as type 13
// counts, since it runs as type 4.
bool Piclab::isChecked() const
{
    return (m_nType == 4 || m_nType == 5) && checkBox->isChecked();
}

// Ticks ten times a second. Switching off leaves the moving label where it is; stopAnimation()
// hides it as well.
void Piclab::setAnimationActive(bool on)
{
    m_bAnimation = on;
    if (on)
        m_animationTimer.start(100);
    else
        m_animationTimer.stop();
}

void Piclab::startAnimation()
{
    // Without a picture the animation switches itself off, so it has to be activated again once a
    // picture is loaded.
    if (!m_bHasPic) {
        m_animationLabel->hide();
        m_bAnimation = false;
        m_animationTimer.stop();
        return;
    }
    if (!m_bAnimation)
        return;
    const int width = picWidth();
    const int height = picHeight();
    m_animationLabel->setFixedSize(width, height / 2);
    m_animationLabel->show();
    // One step of the sweep. With a picture 200 high and picBase at y 1, the label is 100 high and
    // starts at -99; 30 steps of 10 bring it to 201, past the lower edge, and the next tick puts
    // it back at -99.
    if (m_animationLabel->y() > height)
        m_animationLabel->move(picBase->x(), picBase->y() - height / 2);
    else
        m_animationLabel->move(picBase->x(), m_animationLabel->y() + 10);
}

void Piclab::stopAnimation()
{
    m_animationLabel->hide();
    m_bAnimation = false;
    m_animationTimer.stop();
}

// Empties the tile first and signals last, so a receiver already finds the placeholder in place.
// With m_bHasPic false, the mouse brings up no buttons until the next setPicture().
void Piclab::slotDeletePic()
{
    m_strPicPath = QString::fromLatin1(kPlaceholder);
    showPlaceholder();
    m_bHasPic = false;
    if (m_delBtn)
        m_delBtn->hide();
    emit signalDelete();
}

// Applies to every tile in the process. An empty chooser brings back the system dialog.
void Piclab::setSaveFileChooser(SaveFileChooser chooser)
{
    saveFileChooser() = std::move(chooser);
}

bool Piclab::eventFilter(QObject *watched, QEvent *event)
{
    // Drawing has to happen during the label's own paint event, since Qt does not let a painter
    // work on a widget outside of it.
    if (event->type() == QEvent::Paint) {
        if (watched == m_countLabel)
            paintOverlayText(m_countLabel, m_strCountText, true);
        else if (m_cornerLabel && watched == m_cornerLabel)
            paintOverlayText(m_cornerLabel, m_strCornerText, false);
    }
    return BaseWidget::eventFilter(watched, event);
}

// Shared by measuring and painting, so that the width computed in setCornerText() fits the drawn
// text. The count is sized in points, the corner text in pixels.
QFont Piclab::overlayFont(const QFont &base, bool countBadge)
{
    QFont font = base;
    font.setWeight(QFont::Bold);
    if (countBadge)
        font.setPointSize(10);
    else
        font.setPixelSize(15);
    return font;
}

// Light text on a dark rounded backing as large as the text: readable on any picture, light
// or dark, where an outlined text blurs into the picture's detail.
void Piclab::paintOverlayText(QLabel *label, const QString &text, bool countBadge)
{
    if (text.isEmpty())
        return;
    QPainter painter(label);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont font = overlayFont(painter.font(), countBadge);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The backing never exceeds the label: a count 30 pixels wide asks for 38 but gets 25 in a
    // label of that width.
    const QRect back(0, 0, qMin(label->width(), metrics.horizontalAdvance(text) + 8),
                     qMin(label->height(), metrics.height() + 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawRoundedRect(back, 3, 3);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(back, Qt::AlignCenter, text);
}

void Piclab::mousePressEvent(QMouseEvent *event)
{
    // Other buttons get the default handling; the actions below belong to the left button.
    if (event->button() != Qt::LeftButton) {
        BaseWidget::mousePressEvent(event);
        return;
    }
    // For type 7 a left press toggles the delete button. As entering has normally shown it
    // already, the first press hides it and the next brings it back. Without a picture a hidden
    // button stays hidden, and the press takes the default path.
    if (m_nType == 7 && m_delBtn) {
        if (m_bHasPic && m_delBtn->isHidden()) {
            m_delBtn->move(picWidth() - 25, 5);
            m_delBtn->show();
            connect(m_delBtn, &QPushButton::clicked, this, &Piclab::slotDeletePic,
                    Qt::UniqueConnection);
            return;
        }
        if (!m_delBtn->isHidden()) {
            m_delBtn->hide();
            disconnect(m_delBtn, &QPushButton::clicked, this, &Piclab::slotDeletePic);
            return;
        }
    }
    if (m_nType == 9 || m_nType == 10) {
        // The press ends here for types 9 and 10 and is not passed on to the base class.
        emit singalClieck();
        return;
    }
    BaseWidget::mousePressEvent(event);
}

void Piclab::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The tile is still used after this signal, so a receiver must not delete it directly.
    if (m_nType == 12)
        emit singalEnlargePicture(m_strPicPath);
    BaseWidget::mouseDoubleClickEvent(event);
}

// Brings up the buttons of the current type while the mouse is over a tile with a picture.
// Positions are computed on each entry because the picture's width may have changed since the last
// one.
void Piclab::enterEvent(QEvent *event)
{
    BaseWidget::enterEvent(event);
    if (!m_bHasPic)
        return;
    const int width = picWidth();
    const int height = picHeight();
    switch (m_nType) {
    case 4:
        if (m_addBtn && m_bAddEnabled) {
            // 25 from the right edge leaves a margin of 5 beside the button's 20: with a picture
            // 142 wide it covers x 117 to 136.
            m_addBtn->move(width - 25, 5);
            m_addBtn->show();
            m_addBtn->raise();
            connect(m_addBtn, &QPushButton::clicked, this, &Piclab::topAddClicked,
                    Qt::UniqueConnection);
        }
        break;
    case 5:
        if (editPushButton->isHidden()) {
            editPushButton->show();
            delPushButton->show();
        }
        break;
    case 6:
    case 11:
        if (m_addBtn && m_bAddEnabled) {
            // Type 11 sets the button flush with the picture's right edge, type 6 keeps 5 pixels
            // clear.
            m_addBtn->move(width - (m_nType == 6 ? 25 : 20), 5);
            m_addBtn->show();
            m_addBtn->raise();
            connect(m_addBtn, &QPushButton::clicked, this, &Piclab::addbtnClicked,
                    Qt::UniqueConnection);
        }
        // Sent even when adding is disabled. leaveEvent() sends the matching signalRefresh(), so
        // an owner can hold its updates while the mouse is here.
        emit signalStopRefresh();
        break;
    case 7:
        if (m_delBtn && m_delBtn->isHidden()) {
            m_delBtn->move(width - 25, 5);
            m_delBtn->show();
            m_delBtn->raise();
            // After slotDeletePic() the tile has no picture and leaveEvent() returns before its
            // disconnect, so the connection may still exist on a later entry. The unique flag
            // keeps one click from deleting twice.
            connect(m_delBtn, &QPushButton::clicked, this, &Piclab::slotDeletePic,
                    Qt::UniqueConnection);
        }
        break;
    case 8:
        if (m_addBtn && m_bAddEnabled) {
            m_addBtn->move(width - 25, 5);
            m_addBtn->show();
            m_addBtn->raise();
            connect(m_addBtn, &QPushButton::clicked, this, &Piclab::addbtnClicked,
                    Qt::UniqueConnection);
        }
        if (m_temperatureBtn) {
            // Sits left of the add button: 50 less its width of 20 leaves 5 pixels between the
            // two.
            m_temperatureBtn->move(width - 50, 5);
            m_temperatureBtn->show();
            m_temperatureBtn->raise();
            connect(m_temperatureBtn, &QPushButton::clicked, this, &Piclab::slotTemperature,
                    Qt::UniqueConnection);
        }
        emit signalStopRefresh();
        break;
    case 12:
        if (m_picBrowserBtn) {
            m_picBrowserBtn->move(width - 25, height - 32);
            m_picBrowserBtn->show();
            m_picBrowserBtn->raise();
            connect(m_picBrowserBtn, &QPushButton::clicked, this, &Piclab::EnlargePictureClicked,
                    Qt::UniqueConnection);
        }
        break;
    default:
        break;
    }
    // Independent of the type, but the button does not exist before the first setType() call.
    if (m_bSearchEnabled && m_searchBtn) {
        m_searchBtn->move(width - 20, height - 20);
        m_searchBtn->show();
        m_searchBtn->raise();
        connect(m_searchBtn, &QPushButton::clicked, this, &Piclab::signalSearch,
                Qt::UniqueConnection);
    }
}

// Undoes what enterEvent() set up. Moving onto one of the buttons is no leave, since they are
// children of the tile.
void Piclab::leaveEvent(QEvent *event)
{
    BaseWidget::leaveEvent(event);
    if (!m_bHasPic)
        return;
    switch (m_nType) {
    case 4:
        if (m_addBtn) {
            m_addBtn->hide();
            // The add button may be reused by type 11, which connects it to addbtnClicked(). A
            // connection left over from type 4 would then send both signals on one click.
            disconnect(m_addBtn, &QPushButton::clicked, this, &Piclab::topAddClicked);
        }
        break;
    case 5:
        if (!editPushButton->isHidden()) {
            editPushButton->hide();
            delPushButton->hide();
        }
        break;
    case 6:
    case 11:
        if (m_addBtn)
            m_addBtn->hide();
        // Like signalStopRefresh(), this does not depend on the add button being there.
        emit signalRefresh();
        if (m_addBtn)
            disconnect(m_addBtn, &QPushButton::clicked, this, &Piclab::addbtnClicked);
        break;
    case 7:
        if (m_delBtn && !m_delBtn->isHidden()) {
            m_delBtn->hide();
            disconnect(m_delBtn, &QPushButton::clicked, this, &Piclab::slotDeletePic);
        }
        break;
    case 8:
        emit signalRefresh();
        if (m_addBtn) {
            m_addBtn->hide();
            disconnect(m_addBtn, &QPushButton::clicked, this, &Piclab::addbtnClicked);
        }
        if (m_temperatureBtn) {
            m_temperatureBtn->hide();
            disconnect(m_temperatureBtn, &QPushButton::clicked, this, &Piclab::slotTemperature);
        }
        break;
    case 12:
        if (m_picBrowserBtn) {
            m_picBrowserBtn->hide();
            disconnect(m_picBrowserBtn, &QPushButton::clicked, this,
                       &Piclab::EnlargePictureClicked);
        }
        break;
    default:
        break;
    }
    if (m_bSearchEnabled && m_searchBtn) {
        m_searchBtn->hide();
        disconnect(m_searchBtn, &QPushButton::clicked, this, &Piclab::signalSearch);
    }
}

void Piclab::contextMenuEvent(QContextMenuEvent *event)
{
    // clear() deletes just the actions the menu owns, so the save action can be added again each
    // time.
    m_menu->clear();
    m_menu->addAction(m_saveAsAction);
    m_menu->popup(event->globalPos());
    // Accepted, so that the parent does not open a menu of its own for the same click.
    event->accept();
}

void Piclab::addbtnClicked()
{
    emit signalAdd();
}

void Piclab::topAddClicked()
{
    emit signalTopAdd();
}

void Piclab::topCheckClicked()
{
    // A tick on a tile without a picture, or after a change to another type, is not reported.
    if (m_nType != 3 || !m_bHasPic || !m_topCheckBox)
        return;
    emit signalTopCheck(m_topCheckBox->isChecked());
}

void Piclab::on_editPushButton_clicked()
{
    emit signalEdit();
}

// Reports the wish to delete and leaves the picture alone, unlike slotDeletePic(), which empties
// the tile itself.
void Piclab::on_delPushButton_clicked()
{
    emit signalDelete();
}

void Piclab::slotTemperature()
{
    emit signalTemperature();
}

void Piclab::elidedText(QLabel *label, QString str)
{
    if (label)
        label->setText(str);
}

void Piclab::EnlargePictureClicked()
{
    emit singalEnlargePicture(m_strPicPath);
}

void Piclab::slot_savePic()
{
    savePictureAs(this, m_strPicPath);
}

// Copies the picture file to a place the user picks. It works from its arguments alone; owner is
// the dialog's parent and shows the failure tip, and when it is null a failure is just logged.
void Piclab::savePictureAs(BaseWidget *owner, const QString &picPath)
{
    const QString name = QFileInfo(picPath).fileName();
    const QString last = AppContext::instance()->getLastSavePath();
    // The remembered folder ends in a slash, so the file name can be appended directly. Before the
    // first save, FileDialogFolder proposes the place.
    const QString proposed = last.isEmpty()
            ? FileDialogFolder::proposal(FileDialogFolder::Picture, name)
            : last + name;
    QString target = askSaveFile(owner, AppLanguageTr::text(QStringLiteral("TK_SaveFile")),
                                 proposed, QStringLiteral("*.jpg *.bmp *.png"));
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty path means the dialog was cancelled; the remembered folder then stays as it was.
    if (target.isEmpty())
        return;
    // The dialog has asked before replacing an existing file: replace it, and say so when
    // the copy fails.
    QString error;
    if (!replaceFileWith(picPath, target, error)) {
        qWarning() << "Piclab::slot_savePic copy failed" << picPath << target << error;
        if (owner)
            owner->setTips(AppLanguageTr::text(QStringLiteral("TK_SaveFailed")), 3);
    }
    const QString folder = QFileInfo(target).path();
    // Keeps the closing slash that the proposal above relies on: "/data" becomes "/data/", while a
    // root such as "C:/" already has one.
    AppContext::instance()->setLastSavePath(
            folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Translates the captions and the menu entry again after a language change. A label's text serves
// as its key the first time; the key is then stored, because the translated text could not be
// looked up again in the next language.
void Piclab::retranslateTexts()
{
    for (QLabel *label : {firstLabel, secondLabel, thirdLabel, tagLabel}) {
        QString key = label->property(kTextKeyProperty).toString();
        if (key.isEmpty())
            key = label->text();
        const QString text = AppLanguageTr::text(key);
        // A result equal to the key stores nothing, so plain text such as a name is simply tried
        // again next time.
        if (text != key)
            label->setProperty(kTextKeyProperty, key);
        // Set directly and not through setLabelText(), which would drop the key just stored.
        label->setText(text);
    }
    if (m_saveAsAction)
        m_saveAsAction->setText(AppLanguageTr::text(QStringLiteral("TK_SaveAs")));
}
