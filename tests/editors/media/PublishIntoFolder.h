/*
 * Runs a Publish Locally job for the fixture's open catalog into the given folder, inside a
 * process window built and started on the window's thread. The call returns the window's log only
 * when the publisher is missing or did not succeed, and "" otherwise. The publisher works on a
 * second connection of its own, which stays alive until after the window is deleted.
 */
#pragma once
// Publishes the open catalog's site into a folder through the publishing
// window, as the user starts it.
#include "../framework/MainWindowFixture.h"

#include "publishing/AbstractPublisher.h"
#include "publishing/PublishLocally.h"
#include "publishing/ui/frmDetailProcess.h"
#include "storage/AbstractDBConnectionFactory.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The publishing log when it fails, else "".
inline std::string PublishIntoFolder(TMainWindowFixture& f, const std::string& folder)
{
    std::unique_ptr<TAbstractDBConnection> connection = f.Data().GetConnectionFactory().OpenSecondConnection();
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &f.Boxes();
    QPointer<TfrmDetailProcess> window = new TfrmDetailProcess(environment);
    window->CreatePublisher(
        {"Path=" + folder, "LangCode=", "IndexFileName=index.html"},
        [&](std::vector<std::string>& params, TAbstractDBConnection* on, TPublisherRunner& runner) {
            return std::make_unique<TPublishLocally>(params, *on,
                                                     TPublisherEnvironment{f.Boxes(), nullptr, &runner, &f.Root()});
        },
        connection.get());
    window->StartProcess();
    // qWaitFor keeps the event loop turning for up to 60 seconds; a timeout only fails this
    // expectation, and the result and log are still read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->IsFinished(); }, 60000));
    const bool succeeded = window->GetPublisher() && window->GetPublisher()->Succeeded();
    const std::string log = window->LogView()->toPlainText().toStdString();
    // The window is deleted here, before the connection it used goes at the end of the function.
    delete window.data();
    return succeeded ? "" : log;
}
