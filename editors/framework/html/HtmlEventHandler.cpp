/*
 * Decides which form events mark the editor modified and calls OnModified once, until the owner
 * clears Fired. Qualifies is the test without side effects; HandleEvent adds the one-shot latch.
 */
#include "editors/framework/html/HtmlEventHandler.h"

#include "common/AsciiText.h"


using ascii_text::UpperCase;

bool THtmlEventHandler::Qualifies(const std::string& eventType, const std::string& tagName,
                                  const std::optional<std::string>& typeAttribute)
{
    if (eventType == "change")
        return true;
    const std::string tag = UpperCase(tagName);
    // The tag and type are compared case-insensitively. A click on an INPUT of type "checkbox"
    // passes, while a click on a DIV, or on an INPUT with no type attribute, does not.
    if ((tag != "INPUT" && tag != "SELECT") || !typeAttribute)
        return false;
    const std::string type = UpperCase(*typeAttribute);
    return type != "TEXT" && type != "PASSWORD";
}

bool THtmlEventHandler::HandleEvent(const std::string& eventType, const std::string& tagName,
                                    const std::optional<std::string>& typeAttribute)
{
    if (fired_ || !Qualifies(eventType, tagName, typeAttribute))
        return false;
    fired_ = true;
    if (onModified_)
        onModified_();
    return true;
}
