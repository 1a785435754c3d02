#pragma once

#include "platform/parlex/generated/ParlexPersons.h"
#include "widgets/tree/LibraryTreeOf.h"
#include "widgets/tree/Node.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

// The tree of plate libraries on the left of the plate library page. It keeps the current
// library, restores it after a reload (or its parent when it is gone) and turns the
// operator's right-click choices into signals; the page does the work and reloads the tree.
class LicensePlateLibTrreView : public LibraryTreeOf<ParlexArchiveGroup>
{
    Q_OBJECT
public:
    // Loads the libraries: their tree nodes and records; false when the load failed (the
    // error text says why). Tests replace it; by default the request manager reloads them.
    using LibrarySource = std::function<bool(
            QVector<Node> &nodes, std::vector<ParlexArchiveGroup> &groups, QString &error)>;

    explicit LicensePlateLibTrreView(QWidget *parent = nullptr);
    ~LicensePlateLibTrreView() override;

    QString organizeLibCode(int parentId) const override;
    // The names from the top library (the library itself or one of its ancestors) down to
    // the library, joined by "/"; empty when the library is not cached or has no name.
    QString getLibPath(int libId, int topId) const;
    void setLibrarySource(LibrarySource source) { m_fnSource = std::move(source); }

    void initForm() override;
    void retranslateTexts() override;

signals:
    void signalEditLib(int LibId, int parentId, QString code, ParlexArchiveGroup *group);

public slots:
    void initLibTree() override;

protected:
    bool emitEditLib(int id, int parentId, const QString &code) override;

private:
    LibrarySource m_fnSource;
};
