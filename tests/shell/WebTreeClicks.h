#pragma once
// Clicking a node of the main window's web tree, as a user does.
#include "ShellFixture.h"

#include "catalog/ui/CatalogTreeView.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTest>

// Clicks the node of the web tree with that caption; false when there is none.
inline bool ClickWebTreeNode(TShellFixture& f, const QString& caption)
{
    TCatalogTreeView* tree = f.Shell().CatalogUI()->WebTreeView();
    QAbstractItemModel* model = tree->model();
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchRecursive | Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    tree->scrollTo(found.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found.front()).center());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return true;
}
