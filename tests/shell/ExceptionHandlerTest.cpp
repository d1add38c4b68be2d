// Exceptions that escape an event handler reach the program's handler, as
// the shell hands it to the application, which shows one error box; the
// event loop goes on.
#include "ShellFixture.h"
#include "editors/QtTestApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User + 99)
            throw std::runtime_error("The disk is full");
        return QObject::event(e);
    }
};

TEST(ExceptionHandler, AnExceptionInAnEventHandlerShowsOneErrorBox)
{
    TShellFixture f(true, {}, false, {}, {.Application = true});
    TThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(static_cast<QEvent::Type>(QEvent::User + 99)));
    ASSERT_TRUE(FinishPostedEvents());
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The disk is full"), std::string::npos);
}

}  // namespace
