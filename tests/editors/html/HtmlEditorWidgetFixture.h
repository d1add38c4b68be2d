#pragma once
// The visual HTML editor widget offscreen over insertion commands whose
// dialogs are answered with the lines of `answers` ("Name=Value"), loaded
// with two parts and ready before the test runs.
#include "editors/QtTestApplication.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "support/ScriptedGui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class THtmlEditorWidgetFixture : public ::testing::Test {
protected:
    THtmlEditorWidgetFixture(const std::string& top, const std::string& bottom, const std::string& css)
    {
        EnsureQtApplication();
        THtmlInsertionCommands::TServices services;
        services.RunDialog = [this](const std::string& name, TDialogParams& pairs) {
            opened = name;
            sent = pairs;
            for (const std::string& line : answers)
                pairs.Set(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
            return true;
        };
        services.CatalogOption = [](int) { return std::string("400"); };
        services.PageFileName = [](int id, int) { return std::to_string(id) + ".html"; };
        services.Gui = &gui;
        commands = std::make_unique<THtmlInsertionCommands>(services);
        editor = std::make_unique<THtmlEditorWidget>(gui, commands.get());
        editor->resize(720, 420);
        editor->show();
        QSignalSpy ready(editor.get(), &THtmlEditorWidget::Ready);
        editor->LoadParts(top, bottom, css, "", "EN");
        EXPECT_TRUE(editor->IsReady() || ready.wait(60000));
    }
    ~THtmlEditorWidgetFixture() override
    {
        // The pages go with the widget's deferred deletions, as in the program.
        editor.reset();
        FinishDeferredDeletions();
    }
    // Both parts' HTML as the editor reads them.
    std::pair<std::string, std::string> Parts()
    {
        std::pair<std::string, std::string> parts;
        bool done = false;
        editor->ReadParts([&](const std::string& top, const std::string& bottom) {
            parts = {top, bottom};
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return parts;
    }

    TScriptedGui gui;
    std::vector<std::string> answers;
    // The last dialog asked for and what it was given.
    std::string opened;
    TDialogParams sent;
    std::unique_ptr<THtmlInsertionCommands> commands;
    std::unique_ptr<THtmlEditorWidget> editor;
};
