/*
 * Fills a read-only form with one punch record and its picture. Callers normally enter through
 * previewOver, which finds or makes the dialog of a page, has showRecord replace the contents and
 * then shows it centred. The record itself is not kept: the getters read back what the widgets
 * display.
 */
#include "pages/attendance/records/PreviewHistPersonDlg.h"

#include "pages/attendance/AttendanceTr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

PreviewHistPersonDlg::PreviewHistPersonDlg(QWidget *parent)
    : KtDialog(parent)
{
    setObjectName(QStringLiteral("PreviewHistPersonDlg"));
    resize(451, 465);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    auto *title = new QHBoxLayout();
    title->setObjectName(QStringLiteral("horizontalLayout"));
    logoLabel = new QLabel(this);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/autoSearch_16.png")));
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    pushButtonClose = new QPushButton(
            QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")), QString(), this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    title->addWidget(logoLabel);
    title->addWidget(titleLabel);
    title->addStretch(1);
    title->addWidget(pushButtonClose);
    main->addLayout(title, 0);
    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(15);
    grid->setContentsMargins(30, 15, 30, 15);
    // The label and edit parameters are references to the member pointers, so each call also sets
    // the members that initForm and showRecord use later. The edit spans columns 1 to 3, beside
    // its label in column 0.
    const auto row = [this, grid](int r, QLabel *&label, const char *labelName, QLineEdit *&edit,
                                  const char *editName) {
        label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setMinimumHeight(30);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1, 1, 3);
    };
    row(0, CardIdlabel, "CardIdlabel", idcardLineEdit, "idcardLineEdit");
    row(1, labelPunchTime, "labelPunchTime", lineEditPunchTime, "lineEditPunchTime");
    row(2, labelPunchType, "labelPunchType", lineEditPunchType, "lineEditPunchType");
    lineEditPunchType->setMinimumWidth(280);
    picLabel = new QLabel(this);
    picLabel->setObjectName(QStringLiteral("picLabel"));
    picshowLabel = new QLabel(this);
    picshowLabel->setObjectName(QStringLiteral("picshowLabel"));
    // The minimum size and the maximum width together fix the width at 200 and let only the height
    // grow from 250. showRecord scales pictures to this area.
    picshowLabel->setMinimumSize(200, 250);
    picshowLabel->setMaximumWidth(200);
    grid->addWidget(picLabel, 4, 0);
    grid->addWidget(picshowLabel, 4, 1, 2, 2);
    // The picture covers columns 1 and 2 only; column 3 takes the spare width, which keeps the
    // picture next to its caption.
    grid->setColumnStretch(3, 1);
    main->addLayout(grid, 1);
    connect(pushButtonClose, &QPushButton::clicked, this,
            &PreviewHistPersonDlg::slot_closePushButton_clicked);
    // Has to come after all widgets exist, since initForm dereferences them. Called from a
    // constructor, it runs this class's version even if a subclass overrides it.
    initForm();
}

PreviewHistPersonDlg::~PreviewHistPersonDlg() = default;

void PreviewHistPersonDlg::initForm()
{
    // Disabled edits refuse input from the user, but setText still works on them, which showRecord
    // relies on.
    for (QLineEdit *e : {idcardLineEdit, lineEditPunchTime, lineEditPunchType})
        e->setEnabled(false);
    picshowLabel->clear();
    retranslateTexts();
}

void PreviewHistPersonDlg::retranslateTexts()
{
    titleLabel->setText(attendanceTr("TK_personView"));
    CardIdlabel->setText(attendanceTr("TK_CardNumber"));
    labelPunchTime->setText(attendanceTr("TK_PunchTime"));
    labelPunchType->setText(attendanceTr("TK_PunchType"));
    picLabel->setText(attendanceTr("TK_pic"));
}

// The dialog is reused, so nothing of the previous record may survive. An empty path or an
// unreadable picture file is no error: the texts are shown and the picture area stays empty.
void PreviewHistPersonDlg::showRecord(ST_MSGHistoryAlarmInfo record, const QString &picturePath)
{
    idcardLineEdit->clear();
    lineEditPunchTime->clear();
    lineEditPunchType->clear();
    // Needed before the early returns below, which would otherwise leave the last person's picture
    // beside the new card number.
    picshowLabel->clear();
    idcardLineEdit->setText(QString::fromStdString(record.card_number));
    lineEditPunchTime->setText(QString::fromStdString(record.time));
    // Shown as the bare number; no text is looked up for the type.
    lineEditPunchType->setText(QString::number(record.punch_type));
    if (picturePath.isEmpty())
        return;
    QPixmap picture(picturePath);
    if (picture.isNull())
        return;
    // Scaled to fit inside the label without distortion: in an area of 200 x 250, a 400 x 400
    // picture becomes 200 x 200. Smaller pictures are enlarged likewise.
    picshowLabel->setPixmap(
            picture.scaled(picshowLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString PreviewHistPersonDlg::cardNumber() const
{
    return idcardLineEdit->text();
}

QString PreviewHistPersonDlg::punchTime() const
{
    return lineEditPunchTime->text();
}

QString PreviewHistPersonDlg::punchType() const
{
    return lineEditPunchType->text();
}

// Returns the scaled copy, not the picture in its file size, and a null pixmap when the label
// shows none.
QPixmap PreviewHistPersonDlg::picture() const
{
    return picshowLabel->pixmap(Qt::ReturnByValue);
}

QSize PreviewHistPersonDlg::pictureArea() const
{
    return picshowLabel->size();
}

void PreviewHistPersonDlg::slot_closePushButton_clicked()
{
    close();
}

void PreviewHistPersonDlg::doCancel()
{
    close();
}

void PreviewHistPersonDlg::previewOver(QWidget *page, const ST_MSGHistoryAlarmInfo &record,
                                       const QString &picturePath)
{
    if (!page)
        return;
    const QString name = QStringLiteral("previewHistPersonDlg");
    // Looks among direct children only, so a dialog belonging to a page nested inside this one is
    // not taken by mistake.
    auto *dialog = page->findChild<PreviewHistPersonDlg *>(name, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        // The page becomes the parent and deletes the dialog along with itself.
        dialog = new PreviewHistPersonDlg(page);
        // Replaces the name given by the constructor, which differs in its first letter. The
        // search is case-sensitive, so without this line each preview would create another dialog.
        dialog->setObjectName(name);
    }
    dialog->showRecord(record, picturePath);
    dialog->showInCenter();
}
