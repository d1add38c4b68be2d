#pragma once
// TTypedValues: one value of an item that more than one tab edits (a
// member's catalog code on its information tab and on its link tab, an
// item's name on its properties tab and on a tab that names it by a code).
// What the user typed last is what the save keeps, whatever the order in
// which the tabs store: each typing takes a turn, and a tab stores its
// value only when its turn is the last one (or when no tab typed the value
// at all). A tab shown again takes the value typed on another tab since,
// so that no tab shows a value the save will not keep.
//
// One set serves an opened item and its nested editors (the root context
// owns it); Cancel forgets the turns.
#include <map>
#include <string>

class TTypedValues {
public:
    struct TTurn {
        int Ticket = 0;
        std::string Value;
    };

    // The user typed Value for Key on one tab: the turn's ticket, which the tab keeps.
    int Typed(const std::string& key, const std::string& value)
    {
        TTurn& turn = turns_[key];
        turn.Ticket = ++lastTicket_;
        turn.Value = value;
        return turn.Ticket;
    }
    // The last typing of Key; null when no tab typed it.
    const TTurn* Last(const std::string& key) const
    {
        const auto found = turns_.find(key);
        return found == turns_.end() ? nullptr : &found->second;
    }
    // Whether a tab whose last typing of Key had Ticket (0: it typed none)
    // stores its value of Key: its typing is the last, or nobody typed it.
    bool MayStore(const std::string& key, int ticket) const
    {
        const TTurn* last = Last(key);
        return !last || last->Ticket == ticket;
    }
    // A tab whose last typing of Key had Ticket takes the value another tab
    // typed since: Ticket moves to that typing, and Value becomes its value;
    // true when Value changed.
    bool TakeTypedElsewhere(const std::string& key, int& ticket, std::string& value) const
    {
        const TTurn* last = Last(key);
        if (!last || last->Ticket <= ticket)
            return false;
        ticket = last->Ticket;
        if (last->Value == value)
            return false;
        value = last->Value;
        return true;
    }
    void Forget() { turns_.clear(); }

    // The key of an item's name in a language.
    static std::string NameKey(const std::string& lang) { return "CommonNames.ItemName." + lang; }

private:
    std::map<std::string, TTurn> turns_;
    int lastTicket_ = 0;
};
