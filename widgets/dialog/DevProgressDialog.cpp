/*
 * Lays out the tip line, bar, counters and cancel button once and afterwards only updates them.
 * The owner sets the bar's range and opens the box with showProgress, then feeds counts through
 * setProgress. Cancelling only records the request, disables the button and emits cancelRequested;
 * the box stays open until its owner closes it.
 */
#include "widgets/dialog/DevProgressDialog.h"

#include "app/i18n/AppLanguageTr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

DevProgressDialog::DevProgressDialog(BaseWidget *parent, bool showTipLine)
    : KtDialog(parent, Qt::Dialog)
    , m_bShowTip(showTipLine)
{
    // Comes first: it creates the tip label used below and the captions that initForm fills.
    buildForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // It closes when its job ends, never on a key: Escape only cancels a job that can stop.
    setClosesOnEscape(false);
    hide();
    m_pLabelText->setVisible(m_bShowTip);
    initForm();
}

void DevProgressDialog::buildForm()
{
    setObjectName(QStringLiteral("DevProgressDialog"));
    resize(233, 84);
    auto *vertical = new QVBoxLayout(this);
    m_pLabelText = new QLabel(this);
    m_pLabelText->setObjectName(QStringLiteral("labelText"));
    m_pLabelText->setAlignment(Qt::AlignCenter);
    m_pLabelText->setTextFormat(Qt::PlainText);
    vertical->addWidget(m_pLabelText);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setObjectName(QStringLiteral("progressBar"));
    m_pProgressBar->setMinimumWidth(199);
    m_pProgressBar->setMaximumWidth(200);
    m_pProgressBar->setValue(0);
    vertical->addWidget(m_pProgressBar, 0, Qt::AlignHCenter);

    auto *counters = new QHBoxLayout;
    // Captions pass no object name and start empty; retranslateTexts gives them their text.
    auto makeLabel = [this, counters](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        if (name)
            label->setObjectName(QLatin1String(name));
        counters->addWidget(label);
        return label;
    };
    m_pCaptionTotal = makeLabel(nullptr, QString());
    m_pLabelTotal = makeLabel("labelTotal", QStringLiteral("0"));
    m_pCaptionFail = makeLabel(nullptr, QString());
    m_pLabelFail = makeLabel("labelFail", QStringLiteral("0"));
    m_pCaptionSuccess = makeLabel(nullptr, QString());
    m_pLabelSuccess = makeLabel("labelSuccess", QStringLiteral("0"));
    vertical->addLayout(counters);

    m_pCancel = new QPushButton(this);
    m_pCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    // Keeps keyboard focus off the button, so Space or Return cannot press it by accident.
    m_pCancel->setFocusPolicy(Qt::NoFocus);
    m_pCancel->hide();
    vertical->addWidget(m_pCancel, 0, Qt::AlignRight);
    connect(m_pCancel, &QPushButton::clicked, this, &DevProgressDialog::doCancel);
}

void DevProgressDialog::initForm()
{
    retranslateTexts();
}

void DevProgressDialog::retranslateTexts()
{
    m_pCaptionTotal->setText(AppLanguageTr::text(QStringLiteral("TK_Total:")));
    m_pCaptionFail->setText(AppLanguageTr::text(QStringLiteral("TK_Fail:")));
    m_pCaptionSuccess->setText(AppLanguageTr::text(QStringLiteral("TK_Sucess:")));
    m_pCancel->setText(AppLanguageTr::text(QStringLiteral("TK_Cancel")));
}

void DevProgressDialog::showProgress(int minimum, int maximum)
{
    // Applied even when the box is already open, so a running job can change its range; 0 and 0
    // make QProgressBar show a busy indicator.
    m_pProgressBar->setMaximum(maximum);
    m_pProgressBar->setMinimum(minimum);
    // Returning here keeps a cancel already asked for: resetting it would enable the button again
    // in mid-job.
    if (isVisible())
        return;
    // A dialog shown again serves a new job: its cancel button is ready again.
    m_bCancelRequested = false;
    m_pCancel->setEnabled(m_bCancellable);
    showInCenter();
}

void DevProgressDialog::setCancellable(bool cancellable)
{
    m_bCancellable = cancellable;
    m_pCancel->setVisible(cancellable);
    // Allowing cancel again in mid-job does not revive a button that was already pressed.
    m_pCancel->setEnabled(cancellable && !m_bCancelRequested);
    // Room for the button's row below the counters.
    resize(width(), sizeHint().height());
}

void DevProgressDialog::doCancel()
{
    if (!m_bCancellable || m_bCancelRequested)
        return;
    // Set before the signal goes out, so a slot that checks isCancelRequested sees true and a
    // repeated call returns above.
    m_bCancelRequested = true;
    m_pCancel->setEnabled(false);
    emit cancelRequested();
}

void DevProgressDialog::setProgress(int total, int failed, int succeeded)
{
    m_pLabelTotal->setText(QString::number(total));
    m_pLabelFail->setText(QString::number(failed));
    m_pLabelSuccess->setText(QString::number(succeeded));
    // The total does not move the bar: with a range of 0 to 10, 2 failed and 5 succeeded put it at
    // 7. QProgressBar ignores a value outside its range, so showProgress has to set the range
    // first.
    m_pProgressBar->setValue(failed + succeeded);
}

void DevProgressDialog::setTipText(const QString &text)
{
    m_pLabelText->setText(text);
}

QString DevProgressDialog::totalText() const
{
    return m_pLabelTotal->text();
}

QString DevProgressDialog::failText() const
{
    return m_pLabelFail->text();
}

QString DevProgressDialog::successText() const
{
    return m_pLabelSuccess->text();
}

#include "moc_DevProgressDialog.cpp"
