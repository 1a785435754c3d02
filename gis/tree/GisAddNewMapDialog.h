#pragma once

#include "widgets/dialog/KtDialog.h"

#include <functional>
#include <memory>

class DevProgressDialog;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class SubmitWait;

// Asks for a new map: with the type choice (no map exists yet) a GIS world map or a picture
// map, else a picture map only. A picture map hands its name and picture to the page; a GIS
// map is taken online at once, or offline after its tile package was unpacked into the tile
// cache (".MapGraphicsCache" of the per-user data folder) on a worker thread. While the page
// adds the map the dialog waits (Confirm takes nothing, a spinner after a moment); the page
// tells it the end with addEnded(): added, it closes; refused, it stays with what was typed.
class GisAddNewMapDialog : public KtDialog
{
    Q_OBJECT
public:
    /// Picks a file: (title, filter) -> path, empty when none was chosen.
    using FileChooser = std::function<QString(const QString &title, const QString &filter)>;

    explicit GisAddNewMapDialog(QWidget *parent = nullptr);
    ~GisAddNewMapDialog() override;

    void openForNewMap(bool typeChoice);
    void openDialog(bool typeChoice) { openForNewMap(typeChoice); }
    /// Replaces the file dialogs (tests).
    void setFileChooser(FileChooser chooser) { m_fnChooseFile = std::move(chooser); }
    /// The tile cache root packages are unpacked into (empty: the tile engine's).
    void setCacheRoot(const QString &root) { m_strCacheRoot = root; }
    int dialogHeight() const { return m_nHeight; }
    bool isUnpacking() const;
    QString lastUnpackError() const { return m_strUnpackError; }
    // The map asked for has been added (the dialog closes) or refused (it stays as it was).
    void addEnded(bool added);
    bool isAdding() const;
    SubmitWait *submitWait() const { return m_pSubmit; }
    QPushButton *confirmButton() const { return m_pButtonConfirm; }

    QComboBox *mapTypeBox() const { return m_pComboMapType; }
    QComboBox *loadTypeBox() const { return m_pComboLoadType; }
    QLineEdit *nameEdit() const { return m_pEditName; }
    QLineEdit *pathEdit() const { return m_pEditPath; }
    QLineEdit *offlinePathEdit() const { return m_pEditOfflinePath; }

    void initForm() override;
    void retranslateTexts() override;
    bool checkLineEditInput(QLineEdit *edit, QString &error) override;
    void doConfirm() override;
    void doCancel() override;

signals:
    void signalMapSelectFinished(QString mapName, QString mapPath);
    void gisMapModeSelected();

public slots:
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonConfirm_clicked();
    void on_pushButtonSelectMap_clicked();
    void slotMapTypeChanged(int index);
    void slotGisMapLoadTypeChanged(int index);
    void on_pushButtonSelectOfflinePath_clicked();
    void unzipFinished(bool ret);

private:
    void buildForm();
    void fillCombos();
    void showRowsFor(bool gis);
    bool isGisChosen() const;
    bool isOffline() const;
    void unzipPackage(const QString &zipPath, const QString &targetFolder);

    QLabel *m_pLabelTitle = nullptr;
    QPushButton *m_pButtonClose = nullptr;
    QLabel *m_pLabelMapType = nullptr;
    QComboBox *m_pComboMapType = nullptr;
    QLabel *m_pLabelDataType = nullptr;
    QComboBox *m_pComboDataType = nullptr;
    QLabel *m_pLabelLoadType = nullptr;
    QComboBox *m_pComboLoadType = nullptr;
    QLabel *m_pLabelOfflinePath = nullptr;
    QLineEdit *m_pEditOfflinePath = nullptr;
    QPushButton *m_pButtonSelectOffline = nullptr;
    QLabel *m_pLabelName = nullptr;
    QLineEdit *m_pEditName = nullptr;
    QLabel *m_pLabelPath = nullptr;
    QLineEdit *m_pEditPath = nullptr;
    QPushButton *m_pButtonSelectMap = nullptr;
    QFrame *m_pLine = nullptr;
    QPushButton *m_pButtonConfirm = nullptr;
    QPushButton *m_pButtonCancel = nullptr;

    int m_nHeight = 280;
    bool m_bTypeChoice = false;
    QThread *m_pThread = nullptr;
    std::unique_ptr<QObject> m_pWorker;
    DevProgressDialog *m_pProgress = nullptr;
    SubmitWait *m_pSubmit = nullptr;
    FileChooser m_fnChooseFile;
    QString m_strCacheRoot;
    QString m_strUnpackError;
};
