#pragma once
// What the editing framework asks of the program around it: the action
// processor, the main window's private messages, help, the language combo,
// editor windows and the "Value for all languages" dialog. The Qt shell
// implements it; headless tests record the calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAbstractDBConnection;
class TEditorWindow;
class TItemEditingContext;

class TEditorShell {
public:
    virtual ~TEditorShell() = default;

    // The action processor: at once, or later through the main window.
    virtual void ExecuteAction(const std::string& action, bool check) = 0;
    virtual void QueueAction(const std::string& action, bool check) = 0;
    // Posts a private message to the main window (MainWindowMessages.h).
    virtual void PostMessage(int message, std::int64_t wParam, std::int64_t lParam) = 0;
    virtual void ShowHelpForAlias(const std::string& alias) = 0;
    // The topic of the first alias that has one, the most specific first.
    virtual void ShowHelpForAliases(const std::vector<std::string>& aliases)
    {
        if (!aliases.empty())
            ShowHelpForAlias(aliases.front());
    }
    // The catalog's languages were read again: the language combo refills.
    virtual void LanguagesReloaded() = 0;
    // A new editor window for a dialog-mode context; null when the program
    // has no windows.
    virtual std::unique_ptr<TEditorWindow> CreateEditorWindow() = 0;
    // The "Value for all languages" dialog over the member of the object of
    // ClassXmlTag of ItemId; Value holds the text of the current language
    // and receives its new text. True when closed with Ok.
    virtual bool EditValueInAllLanguages(TItemEditingContext& context, int itemId, const std::string& classXmlTag,
                                         const std::string& memberXmlTag, std::string& value) = 0;
    // How a fetch from the host ended: its rows stored, not stored (the host
    // answered with none, or there was nothing to fetch), the host not
    // reached (the user went on without it: nothing was checked), cancelled
    // by the user, or refused because another run was running (a note said so).
    enum class TFetchEnd { Stored, NotStored, NotReached, Cancelled, Refused };
    // Fetches the rows of an object of a catalog that lives on the hosting
    // service into the local database (under "c#" and its code) in a runner
    // window, committed on a connection of their own, and waits until the
    // window is gone. NotStored without a program.
    virtual TFetchEnd FetchFromHost(const std::string& /*catalogCode*/, int /*itemId*/, int /*classId*/,
                                    const std::vector<std::string>& /*extraLines*/)
    {
        return TFetchEnd::NotStored;
    }
    // Runs the import of one web page (parameters "URL", "RemoveScripts",
    // "ImportImages") modally in a runner window on Connection: whether it
    // succeeded, with "HtmlData" written back into Params. Nothing when the
    // program has no runner windows.
    virtual std::optional<bool> RunHtmlPageImport(std::vector<std::string>& /*params*/,
                                                  TAbstractDBConnection& /*connection*/)
    {
        return std::nullopt;
    }
};
