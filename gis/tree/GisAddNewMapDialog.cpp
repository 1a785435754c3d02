#include "gis/tree/GisAddNewMapDialog.h"

#include "gis/files/TilePackage.h"
#include "gis/tiles/MapTileSource.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/style/BaseHelper.h"
#include "app/ui/InputValidator.h"
#include "serverlink/SubmitWait.h"
#include "widgets/dialog/DevProgressDialog.h"
#include "widgets/helpers/FileDialogFolder.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

QString addMapText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

} // namespace

GisAddNewMapDialog::GisAddNewMapDialog(QWidget *parent)
    : KtDialog(parent, Qt::Dialog)
    , m_fnChooseFile([this](const QString &title, const QString &filter) {
        return FileDialogFolder::openFile(this, FileDialogFolder::Picture, title, filter);
    })
{
    // A refused name or path stays in its field for the operator to correct.
    setKeepRefusedInput(true);
    buildForm();
    initForm();
    hide();
}

GisAddNewMapDialog::~GisAddNewMapDialog()
{
    if (m_pThread && m_pThread->isRunning()) {
        m_pThread->quit();
        m_pThread->wait();
    }
}

void GisAddNewMapDialog::buildForm()
{
    setObjectName(QStringLiteral("GisAddNewMapDialog"));
    setWindowTitle(QStringLiteral("Form"));
    resize(416, 538);
    auto *main = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_6"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/default/devmanage/add_16.png")));
    m_pLabelTitle = new QLabel(this);
    m_pLabelTitle->setObjectName(QStringLiteral("labelTitle"));
    m_pButtonClose = new QPushButton(this);
    m_pButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    m_pButtonClose->setIcon(QIcon(QStringLiteral(":/images/default/devmanage/delete_16.png")));
    head->addWidget(icon);
    head->addWidget(m_pLabelTitle);
    head->addStretch(1);
    head->addWidget(m_pButtonClose);
    main->addLayout(head);
    auto label = [this, main](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        main->addWidget(l);
        return l;
    };
    auto combo = [this, main](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        main->addWidget(c);
        return c;
    };
    auto editRow = [this, main](const char *editName, const char *buttonName,
                                QPushButton **button) {
        auto *row = new QHBoxLayout;
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(editName));
        row->addWidget(e);
        if (buttonName) {
            *button = new QPushButton(QStringLiteral("..."), this);
            (*button)->setObjectName(QLatin1String(buttonName));
            (*button)->setMaximumWidth(30);
            row->addWidget(*button);
        }
        main->addLayout(row);
        return e;
    };
    m_pLabelMapType = label("labelMapType");
    m_pLabelMapType->setMinimumWidth(330);
    m_pComboMapType = combo("comboBoxMapType");
    m_pComboMapType->setMinimumWidth(330);
    m_pLabelDataType = label("labelGisMapDataType");
    m_pComboDataType = combo("comboBoxGisMapDataType");
    m_pLabelLoadType = label("labelGisMapLoadType");
    m_pComboLoadType = combo("comboBoxGisMapLoadType");
    m_pComboLoadType->setMinimumWidth(330);
    m_pLabelOfflinePath = label("labelOfflineGisMapPath");
    m_pEditOfflinePath = editRow("lineEditOfflineGisMapPath", "pushButtonSelectOfflinePath",
                                 &m_pButtonSelectOffline);
    m_pEditOfflinePath->setReadOnly(true);
    m_pLabelName = label("labelLocalMapName");
    QPushButton *none = nullptr;
    m_pEditName = editRow("lineEditLocalMapName", nullptr, &none);
    m_pLabelPath = label("labelLocalMapPath");
    m_pEditPath = editRow("lineEditLocalMapPath", "pushButtonSelectMap", &m_pButtonSelectMap);
    m_pEditPath->setMinimumWidth(300);
    m_pEditPath->setReadOnly(true);
    main->addStretch(1);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("line"));
    m_pLine->setFrameShape(QFrame::HLine);
    m_pLine->setFrameShadow(QFrame::Sunken);
    m_pLine->setFixedHeight(1);
    main->addWidget(m_pLine);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pButtonConfirm = new QPushButton(this);
    m_pButtonConfirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_pButtonConfirm, m_pButtonCancel}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    connect(m_pButtonClose, &QPushButton::clicked, this,
            &GisAddNewMapDialog::on_pushButtonClose_clicked);
    connect(m_pButtonCancel, &QPushButton::clicked, this,
            &GisAddNewMapDialog::on_pushButtonCancel_clicked);
    connect(m_pButtonConfirm, &QPushButton::clicked, this,
            &GisAddNewMapDialog::on_pushButtonConfirm_clicked);
    connect(m_pButtonSelectMap, &QPushButton::clicked, this,
            &GisAddNewMapDialog::on_pushButtonSelectMap_clicked);
    connect(m_pButtonSelectOffline, &QPushButton::clicked, this,
            &GisAddNewMapDialog::on_pushButtonSelectOfflinePath_clicked);
    m_pSubmit =
            new SubmitWait(this, {m_pButtonConfirm, m_pButtonSelectMap, m_pButtonSelectOffline});
}

void GisAddNewMapDialog::initForm()
{
    connect(m_pComboLoadType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GisAddNewMapDialog::slotGisMapLoadTypeChanged, Qt::UniqueConnection);
    fillCombos();
    for (QPushButton *b :
         {m_pButtonCancel, m_pButtonConfirm, m_pButtonSelectMap, m_pButtonSelectOffline})
        BaseHelper::setWidgetStyle(b, BaseHelper::StyleDefaultButton);
    BaseHelper::setWidgetStyle(m_pLine, BaseHelper::StyleFrameCutLine);
    for (QLineEdit *e : {m_pEditName, m_pEditPath, m_pEditOfflinePath})
        e->installEventFilter(this);
    retranslateTexts();
}

void GisAddNewMapDialog::fillCombos()
{
    // Refilling keeps the chosen entries (a language change must not reset the form).
    const int mapType = qMax(0, m_pComboMapType->currentIndex());
    const int loadType = qMax(0, m_pComboLoadType->currentIndex());
    const QSignalBlocker blockMap(m_pComboMapType);
    const QSignalBlocker blockLoad(m_pComboLoadType);
    m_pComboMapType->clear();
    m_pComboMapType->addItem(addMapText("TK_GisMap"), 1);
    m_pComboMapType->addItem(addMapText("TK_LocalMap"), 2);
    m_pComboDataType->clear();
    m_pComboDataType->addItem(addMapText("TK_OSM"), 2);
    m_pComboLoadType->clear();
    m_pComboLoadType->addItem(addMapText("TK_Online"), 1);
    m_pComboLoadType->addItem(addMapText("TK_Offline"), 2);
    m_pComboMapType->setCurrentIndex(mapType);
    m_pComboLoadType->setCurrentIndex(loadType);
}

void GisAddNewMapDialog::retranslateTexts()
{
    fillCombos();
    m_pButtonCancel->setText(addMapText("TK_Cancel"));
    m_pButtonConfirm->setText(addMapText("TK_Confirm"));
    m_pLabelTitle->setText(addMapText("TK_AddMap"));
    m_pLabelMapType->setText(addMapText("TK_MapType"));
    m_pLabelDataType->setText(addMapText("TK_GisMapDataType"));
    m_pLabelLoadType->setText(addMapText("TK_GisMapLoadType"));
    m_pLabelOfflinePath->setText(addMapText("TK_OfflineGisMapPath"));
    m_pLabelName->setText(addMapText("TK_MapName"));
    m_pLabelPath->setText(addMapText("TK_MapPath"));
}

bool GisAddNewMapDialog::isGisChosen() const
{
    return m_pComboMapType->currentData().toInt() == 1 && !m_pComboMapType->isHidden();
}

bool GisAddNewMapDialog::isOffline() const
{
    return m_pComboLoadType->currentData().toInt() == 2;
}

void GisAddNewMapDialog::openForNewMap(bool typeChoice)
{
    m_bTypeChoice = typeChoice;
    m_nHeight = typeChoice ? 350 : 280;
    // Nothing of the map asked for before stays: texts, prompts and refusal marks.
    for (QLineEdit *e : {m_pEditName, m_pEditPath, m_pEditOfflinePath}) {
        e->clear();
        e->setPlaceholderText(QString());
        markRefusedInput(e, QString());
    }
    m_pComboMapType->setCurrentIndex(0);
    disconnect(m_pComboMapType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &GisAddNewMapDialog::slotMapTypeChanged);
    if (typeChoice)
        connect(m_pComboMapType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &GisAddNewMapDialog::slotMapTypeChanged);
    m_pLabelMapType->setVisible(typeChoice);
    m_pComboMapType->setVisible(typeChoice);
    showRowsFor(typeChoice);
    setFixedHeight(m_nHeight);
    showInCenter();
}

void GisAddNewMapDialog::showRowsFor(bool gis)
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelDataType), static_cast<QWidget *>(m_pComboDataType),
          static_cast<QWidget *>(m_pLabelLoadType), static_cast<QWidget *>(m_pComboLoadType)})
        w->setVisible(gis);
    for (QWidget *w : {static_cast<QWidget *>(m_pLabelName), static_cast<QWidget *>(m_pEditName),
                       static_cast<QWidget *>(m_pLabelPath), static_cast<QWidget *>(m_pEditPath),
                       static_cast<QWidget *>(m_pButtonSelectMap)})
        w->setVisible(!gis);
    const bool offline = gis && isOffline();
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelOfflinePath), static_cast<QWidget *>(m_pEditOfflinePath),
          static_cast<QWidget *>(m_pButtonSelectOffline)})
        w->setVisible(offline);
    if (m_bTypeChoice)
        m_nHeight = offline ? 430 : 350;
}

void GisAddNewMapDialog::slotMapTypeChanged(int index)
{
    Q_UNUSED(index)
    showRowsFor(m_pComboMapType->currentData().toInt() == 1);
    setFixedHeight(m_nHeight);
}

void GisAddNewMapDialog::slotGisMapLoadTypeChanged(int index)
{
    Q_UNUSED(index)
    const bool offline = isOffline();
    const bool gis = m_pComboMapType->currentData().toInt() == 1 && m_bTypeChoice;
    for (QWidget *w :
         {static_cast<QWidget *>(m_pLabelOfflinePath), static_cast<QWidget *>(m_pEditOfflinePath),
          static_cast<QWidget *>(m_pButtonSelectOffline)})
        w->setVisible(offline && gis);
    if (m_bTypeChoice)
        m_nHeight = offline ? 430 : 350;
    setFixedHeight(m_nHeight);
}

void GisAddNewMapDialog::on_pushButtonSelectMap_clicked()
{
    QString path =
            m_fnChooseFile(addMapText("TK_OpenFile"), QStringLiteral("*.png *.xpm *.jpg *.jpeg"));
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_pEditPath->setText(path);
    if (m_pEditName->text().isEmpty())
        m_pEditName->setText(QFileInfo(path).baseName());
    // A chosen file is checked at once: a good one clears the mark of an earlier refusal.
    checkLineEdit(m_pEditPath);
    if (isRefusedInput(m_pEditName))
        checkLineEdit(m_pEditName);
}

void GisAddNewMapDialog::on_pushButtonSelectOfflinePath_clicked()
{
    // Only zip packages: no packaged library here reads RAR archives.
    QString path = m_fnChooseFile(addMapText("TK_OpenFile"), QStringLiteral("*.zip"));
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_pEditOfflinePath->setText(path);
    checkLineEdit(m_pEditOfflinePath);
}

bool GisAddNewMapDialog::checkLineEditInput(QLineEdit *edit, QString &error)
{
    const bool shown = !edit->isHidden();
    const QString text = edit->text();
    if (text.isEmpty()) {
        if (!shown)
            return true;
        if (edit == m_pEditName) {
            error += addMapText("TK_MapNameEmpty");
            return false;
        }
        if (edit == m_pEditPath) {
            error += addMapText("TK_MapPathEmpty");
            return false;
        }
        if (edit == m_pEditOfflinePath) {
            error += addMapText("TK_SelectOfflineMapPak");
            return false;
        }
        return true;
    }
    if (edit == m_pEditPath && shown) {
        // A picture that cannot be read keeps the dialog open, with the path to correct.
        if (!QImageReader(text).canRead()) {
            error += addMapText("TK_ImageLoadFaile");
            return false;
        }
        return true;
    }
    if (edit != m_pEditName || !shown)
        return true;
    bool ok = true;
    if (text.contains(QLatin1Char(' '))) {
        error += addMapText("TK_IllegalCharacters");
        ok = false;
    }
    QString special;
    if (checkSpecialChar(text, special)) {
        error += special;
        ok = false;
    }
    QString length;
    if (!checkStringLength(text, length, 0, 20)) {
        error += length;
        ok = false;
    }
    return ok;
}

void GisAddNewMapDialog::on_pushButtonConfirm_clicked()
{
    // One map per Confirm: nothing more while a package is unpacked or the map is added.
    if (isAdding() || isUnpacking())
        return;
    for (QLineEdit *e : {m_pEditName, m_pEditPath, m_pEditOfflinePath}) {
        if (!checkLineEdit(e))
            return;
    }
    if (isGisChosen()) {
        if (isOffline()) {
            const QString root =
                    m_strCacheRoot.isEmpty() ? MapTileSource::cacheRoot() : m_strCacheRoot;
            unzipPackage(m_pEditOfflinePath->text(), root);
            m_pProgress->setProgress(1, 0, 0);
            m_pProgress->show();
            return;
        }
        m_pSubmit->begin();
        emit gisMapModeSelected();
        return;
    }
    // The page adds the map (the picture uploaded first) and answers with addEnded().
    m_pSubmit->begin();
    emit signalMapSelectFinished(m_pEditName->text(), m_pEditPath->text());
}

void GisAddNewMapDialog::addEnded(bool added)
{
    m_pSubmit->end();
    if (added)
        close();
}

bool GisAddNewMapDialog::isAdding() const
{
    return m_pSubmit->isBusy();
}

void GisAddNewMapDialog::unzipPackage(const QString &zipPath, const QString &targetFolder)
{
    if (!m_pThread) {
        m_pThread = new QThread(this);
        m_pWorker = std::make_unique<QObject>();
        m_pWorker->moveToThread(m_pThread);
        m_pProgress = new DevProgressDialog(this);
        m_pProgress->showProgress(0, 1);
    }
    m_strUnpackError.clear();
    m_pThread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(
            m_pWorker.get(),
            [this, zipPath, targetFolder] {
                QString error;
                const bool ok = TilePackage::install(zipPath, targetFolder, true, &error);
                QMetaObject::invokeMethod(
                        this,
                        [this, ok, error] {
                            m_strUnpackError = error;
                            unzipFinished(ok);
                        },
                        Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

bool GisAddNewMapDialog::isUnpacking() const
{
    return m_pThread && m_pThread->isRunning();
}

void GisAddNewMapDialog::unzipFinished(bool ret)
{
    if (m_pThread) {
        m_pThread->quit();
        m_pThread->wait();
    }
    if (m_pProgress) {
        m_pProgress->setProgress(1, ret ? 0 : 1, ret ? 1 : 0);
        m_pProgress->close();
    }
    if (!ret) {
        qWarning() << "GisAddNewMapDialog: offline package not unpacked:" << m_strUnpackError;
        const bool layout = m_strUnpackError.contains(QLatin1String("OpenStreetMapTiles"));
        setTips(addMapText(layout ? "TK_OfflineMapPakLayout" : "TK_OfflineMapPakUnpackFailed"),
                layout ? 2 : 3);
        return;
    }
    m_pSubmit->begin();
    emit gisMapModeSelected();
}

void GisAddNewMapDialog::doConfirm()
{
    on_pushButtonConfirm_clicked();
}

void GisAddNewMapDialog::doCancel()
{
    close();
}

void GisAddNewMapDialog::on_pushButtonClose_clicked()
{
    close();
}

void GisAddNewMapDialog::on_pushButtonCancel_clicked()
{
    close();
}
