#pragma once

#include "app/ui/BaseWidget.h"
#include "widgets/table/KtOperatorType.h"

#include "platform/parlex/generated/ParlexFace.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class AddLicensePlateComp;
class KtMessageDialog;
class KtPageToolView;
class KtTableView;
class PagedListWait;
class QPushButton;
class SubmitWait;

// The licence-plate comparison strategies of the logged-in user, one row per camera: the AI
// strategy page's plate tab. Add opens the strategy editor for a camera without plate
// strategies; a row's Edit opens it on that camera's strategies; Delete (of a row, or of the
// checked rows) takes every plate strategy off the camera after a confirmation.
class LicensePlateComparison : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateComparison(QWidget *parent = nullptr);
    ~LicensePlateComparison() override;

    // `quiet`: a reload after a save, whose own outcome is the message (no "search finished").
    void loadStrategies(int pageIndex, int pageSize, bool quiet = false);
    static QString channelDisplayName(const QString &channelUid);
    static QString getDeviceIp(const QString &channelUid);
    static QString getDeviceTypeName(const QString &channelUid);
    static QString getEnableText(int flag);
    void confirmDeleteCamera(const QList<int> &ids, const std::string &channelUid);

    // For tests.
    KtTableView *table() const { return m_pTable; }
    KtPageToolView *pager() const { return m_pPager; }
    PagedListWait *listWait() const { return m_pListWait; }
    QPushButton *addButton() const { return m_pButtonAdd; }
    QPushButton *deleteButton() const { return m_pButtonDelete; }
    SubmitWait *openWait() const { return m_pOpenWait; }
    KtMessageDialog *deleteDialog() const { return m_pDeleteDialog; }
    AddLicensePlateComp *editor() const;
    const QMap<QString, QList<int>> &cameraStrategyIds() const { return m_mapCameraStrategyIds; }
    const std::vector<ParlexArchiveCompareParam> &strategies() const { return m_vecStrategies; }
    QString lastToast() const { return m_strLastToast; }
    int lastToastKind() const { return m_nLastToastKind; }

public slots:
    void slotGoToPage(int pageIndex, int pageSize);
    void slotOperatorButtonClicked(KtOperatorType type, QString id);
    void slot_AddFaceComp(bool checked = false);
    void slot_DeleteFaceComp(bool checked = false);
    void slot_CloseAddLicensePlateComp();
    void slot_NewAddFaceCompSuccess();
    void slot_ConfirmToDeleteDevs();
    void slot_ConfirmToDeleteDev();

protected:
    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void setTableHeader();
    void openEditor(int mode, const QString &title);
    void toast(const QString &text, int kind);

    // form
    QPushButton *m_pButtonAdd = nullptr;
    QPushButton *m_pButtonDelete = nullptr;
    SubmitWait *m_pDeleteWait = nullptr; // a deletion on its way
    // The editor being opened (it reads the libraries first): a spinner after a moment, no
    // second editor meanwhile.
    SubmitWait *m_pOpenWait = nullptr;
    KtTableView *m_pTable = nullptr;
    KtPageToolView *m_pPager = nullptr;
    PagedListWait *m_pListWait = nullptr;

    // state
    std::string m_strDeleteUid;
    QPointer<AddLicensePlateComp> m_pAddDialog;
    std::vector<ParlexArchiveCompareParam> m_vecStrategies;
    KtMessageDialog *m_pDeleteDialog = nullptr;
    bool m_bLoaded = false;
    bool m_bEditing = false;
    QMap<QString, QList<int>> m_mapCameraStrategyIds;
    QList<int> m_listDeleteIds;
    QString m_strLastToast;
    int m_nLastToastKind = 0;
};
