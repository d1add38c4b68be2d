/*
 * Tests the error handler that turns an exception into one untranslated error box through a
 * scripted GUI. The tests cover the fixed text around the message, the report lines added after
 * it, and which exceptions call the termination callback. They also check that the message is
 * shown as given.
 */
#include "common/Exceptions.h"
#include "common/TolvexException.h"
#include "common/Translation.h"
#include "support/ScriptedGui.h"

#include <gtest/gtest.h>

namespace {
struct Handler {
    TTranslation translation;
    TScriptedGui gui;
    int terminated = 0;
    // Members are built in declaration order, so translation, gui and terminated exist before the
    // handler takes them. The lambda only counts calls of the termination callback.
    TTolvexException handler{translation, gui, [this] { ++terminated; }, "support@example.com"};
};
} // namespace

TEST(ApplicationErrorHandler, ShowsTheFixedTextAroundTheMessage)
{
    Handler h;
    h.handler.HandleException(ECriticalTolvexException("Cannot open the database"));
    ASSERT_EQ(h.gui.Shown().size(), 1u);
    const auto& box = h.gui.Shown()[0];
    EXPECT_EQ(box.kind, "error");
    EXPECT_FALSE(box.translate) << "the text is formatted already and not translated again";
    EXPECT_EQ(box.message,
              "Error occurs while executing Tolvex software\r\nPlease, send a bug report to "
              "support@example.com\r\n\r\nError message: Cannot open the database");
    EXPECT_EQ(h.terminated, 0) << "a critical error leaves the program running";
}

TEST(ApplicationErrorHandler, TheEnvironmentCheckStatusLinesEndTheReport)
{
    Handler h;
    // The report lines follow the message after a blank line, each separated by CRLF.
    h.handler.SetReportLines({"Qt version: \"6.4.2\"", "SQLite installed"});
    h.handler.HandleException(ECriticalTolvexException("Cannot open the database"));
    EXPECT_EQ(h.gui.Shown().at(0).message,
              "Error occurs while executing Tolvex software\r\nPlease, send a bug report to "
              "support@example.com\r\n\r\nError message: Cannot open the database\r\n\r\n"
              "Qt version: \"6.4.2\"\r\nSQLite installed");
}

TEST(ApplicationErrorHandler, OnlyFatalErrorsEndTheProgram)
{
    Handler h;
    h.handler.HandleException(EFatalTolvexException("Cannot open reference database"));
    EXPECT_EQ(h.terminated, 1);
    // A plain standard exception and a developer error are each shown as an error but do not
    // terminate, which makes three boxes in all.
    h.handler.HandleException(std::runtime_error("disk full"));
    h.handler.HandleException(EDeveloperTolvexException("DB Query does not exists"));
    EXPECT_EQ(h.terminated, 1);
    EXPECT_EQ(h.gui.Messages("error").size(), 3u);
}

TEST(ApplicationErrorHandler, MessageIsNotExpandedAgain)
{
    Handler h;
    // The dollar sign and the backslash sequence must come through literally.
    h.handler.HandleException(std::runtime_error("cost $1 \\n done"));
    EXPECT_NE(h.gui.Shown()[0].message.find("Error message: cost $1 \\n done"), std::string::npos);
}
