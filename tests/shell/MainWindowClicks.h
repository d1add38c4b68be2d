#pragma once
// Reaching the main window's menu entries and web tree nodes, as a user does.
#include "ShellFixture.h"

#include "catalog/ui/CatalogTreeView.h"
#include "shell/MainWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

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

// The main window's menu entry at the path of captions, "&" ignored; null
// when there is none. Each menu on the way is told it is about to show, as
// opening it does, so that its entries are enabled where possible.
inline QAction* MenuEntry(TfrmMain& window, const std::vector<QString>& path)
{
    QList<QAction*> level = window.menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* entry : level)
            if (entry->text().remove('&') == caption)
                found = entry;
        if (!found)
            return nullptr;
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            level = found->menu()->actions();
        }
    }
    return found;
}

// Chooses the menu or tool bar entry, which must be there and enabled.
inline void Trigger(QAction* action)
{
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    action->trigger();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
