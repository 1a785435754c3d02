#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/LibraryTreeOf.h"
#include "widgets/tree/Node.h"

#include <QString>

// The tree of face libraries on the person-library page, with one extra node for the
// temporary (stranger) library when the user may see it. It keeps the current library,
// restores it after a reload (or its parent when it is gone) and turns the operator's
// right-click choices into signals; the page does the work and reloads the tree.
class LibTreeView : public LibraryTreeOf<ParlexPersonGroup>
{
    Q_OBJECT
public:
    static constexpr int kTempLibId = -99999;

    explicit LibTreeView(QWidget *parent = nullptr);
    ~LibTreeView() override;

    QString getCurrentCode() const { return m_strCurCode; }
    int getCurrentId() const { return m_nCurId; }
    QString getLibPath(int id, int stopId) const;
    bool isTempLibVisible() const { return m_bTempVisible; }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signalEditLib(int LibId, int parentId, QString code, ParlexPersonGroup *group);
    void signalNoGroup();

public slots:
    void initLibTree() override;
    QString organizeLibCode(int parentId) const override;

protected:
    void doAfterWidgetShow() override;
    bool offersMenu(const Node &node) const override;
    bool emitEditLib(int id, int parentId, const QString &code) override;

private:
    Node tempNode() const;

    bool m_bTempVisible = false;
};
