// Builds the tree of 10,000 channels in 500 organizations, then checks and unchecks
// its root, printing the time of each step.
#include "tests/widgets/tree/KtFakeDeviceDirectory.h"
#include "widgets/tree/KtStandardItemModel.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

// Seeds a device directory and a node list, hands the list to a checkable model already attached
// to a shown view, and times the append, a first toggle of the root and a second one. The change
// list signal feeds one counter that both toggles overwrite. The exit code is 0 when the second
// toggle leaves the root unchecked, so the run also checks the result.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KtFakeDeviceDirectory directory;
    QVector<Node> nodes {KtTreeSeed::org("001", "Root")};
    for (int o = 0; o < 500; ++o) {
        // Two levels: 20 regions of 25 organizations each, so 001 + 20 + 480 = 501 organizations.
        const QString region = QStringLiteral("001%1").arg(o / 25, 3, 10, QChar('0'));
        // A region goes into the list once, ahead of the 25 organizations below it.
        if (o % 25 == 0)
            nodes << KtTreeSeed::org(region, QStringLiteral("Region %1").arg(o / 25));
        // Each level adds three zero-padded digits to its parent's code: o = 30 gives region
        // 001001 and code 001001006.
        const QString code = region + QStringLiteral("%1").arg(o % 25 + 1, 3, 10, QChar('0'));
        nodes << KtTreeSeed::org(code, QStringLiteral("Org %1").arg(o));
        for (int d = 0; d < 20; ++d) {
            // Ids run without gaps or repeats from 1 (o = 0, d = 0) to 10000 (o = 499, d = 19).
            const int id = o * 20 + d + 1;
            directory.states[id] = id % 3 == 0 ? 0 : 1;
            nodes << KtTreeSeed::device(code, id) << KtTreeSeed::channel(code, id, 1);
        }
    }

    QTreeView view;
    auto *model = new KtStandardItemModel(&view);
    model->setCheckable(true);
    // Higher than the number of nodes in the list, so the limit can't cut the cascade short.
    model->setMaxCheckedCount(50000);
    view.setModel(model);
    view.resize(400, 600);
    view.show();

    QElapsedTimer timer;
    timer.start();
    model->appendItemData(nodes, true);
    const qint64 buildMs = timer.elapsed();

    QStandardItem *root = model->findItemByUid("001");
    int changed = 0;
    QObject::connect(model, &KtStandardItemModel::stateChangedItems,
                     [&changed](const QVector<Node> &list) { changed = list.size(); });
    timer.restart();
    model->toggleItemCheck(root);
    const qint64 checkMs = timer.elapsed();
    // Saved here because the second toggle overwrites the counter through the same lambda.
    const int checkedCount = changed;
    timer.restart();
    model->toggleItemCheck(root);
    const qint64 uncheckMs = timer.elapsed();

    std::printf("build %d nodes: %lld ms\ncheck root (%d changed): %lld ms\nuncheck root (%d "
                "changed): %lld ms\n",
                int(nodes.size()), static_cast<long long>(buildMs), checkedCount,
                static_cast<long long>(checkMs), changed, static_cast<long long>(uncheckMs));
    return root->checkState() == Qt::Unchecked ? 0 : 1;
}
