#pragma once

#include "app/settings/AppConfigRecords.h"
#include "widgets/dialog/KtDialog.h"
#include "widgets/tree/Node.h"

#include <QVector>

class KtTreeView;
class ParlexChannel;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The snapshot settings of the intelligent preview: which cameras' snapshots are shown (a
// checkable tree of organizations, devices and channels; only the intelligent cameras, device
// types 18 and 16, count) and which kinds (cars; persons and non-motor vehicles). OK hands the
// choice to the page.
//
// The tree and the two boxes are filled from the configuration the page hands in, every time
// the dialog is shown: OK and Cancel both close it so that the next showing starts from what
// the page applies, never from ticks a Cancel threw away.
class IntelligentSnapConfigWidget : public KtDialog
{
    Q_OBJECT
public:
    explicit IntelligentSnapConfigWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateTexts() override;
    void doAfterWidgetShow() override;
    void doConfirm() override;
    void doCancel() override;

    void setSnapParam(const IntelligentSnapConfigParam &param) { m_objParam = param; }
    const IntelligentSnapConfigParam &snapParam() const { return m_objParam; }
    void loadCameraTree();
    void readSnapParam();

    // Ticks the nodes of the configuration: all of them for all cameras, else the channels
    // of the intelligent cameras that the configuration lists.
    static void markNodes(QVector<Node> &nodes, const IntelligentSnapConfigParam &param);
    // The configuration the ticked nodes give: all cameras when every channel of an
    // intelligent camera is ticked (the list then empty), else the ticked ones.
    static void readNodes(const QVector<Node> &nodes, IntelligentSnapConfigParam &param);
    // The channel of an intelligent camera (type 18 or 16) a node stands for, else null.
    static const ParlexChannel *intelligentChannelOf(const Node &node);

    KtTreeView *treeView() const { return m_ui.treeView; }
    QCheckBox *carBox() const { return m_ui.CarBox; }
    QCheckBox *personBox() const { return m_ui.PersonBox; }

signals:
    void sendSnapParam(IntelligentSnapConfigParam param);

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    void setupForm();
    void appendDeviceNodes();

    struct Ui
    {
        QLabel *CameraText = nullptr;
        KtTreeView *treeView = nullptr;
        QLabel *SnapTypeText = nullptr;
        QCheckBox *CarBox = nullptr;
        QCheckBox *PersonBox = nullptr;
        QFrame *line = nullptr;
        QPushButton *pushButtonOk = nullptr;
        QPushButton *pushButtonCancel = nullptr;
    };
    Ui m_ui;
    IntelligentSnapConfigParam m_objParam;
};
