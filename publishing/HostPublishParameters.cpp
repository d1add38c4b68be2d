/*
 * Moves the hosting-service synchronisation options between three forms: the stored settings, the
 * THostSyncChoices that the dialog edits, and the name=value lists that a run starts with. Choices
 * come in through FromSettings or FromParams and go back through Save. Normalize keeps the delete
 * flags in line with the direction. Bits packs the choices into option flags, and SyncParams
 * spells those flags out as list lines. UploadStyleParams lays those lines over a fixed start list
 * through Set, which replaces lines of the same name. The other builders return fixed lists, and
 * TransferTableParams picks a connection and its tables from a verb.
 */
#include "publishing/HostPublishParameters.h"

#include "common/IniSettings.h"
#include "storage/NameValueLines.h"

#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads the whole text as a decimal int. Empty text, trailing characters such as "12kb" or a value
// outside int's range all give 0, and callers read 0 as "no packets".
int NumberOf(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end ? value : 0;
}

// The "=" in the prefix makes the match exact, so "Delete" does not match a "DeleteAll=" line. The
// first matching line is rewritten in place, so a name already in the list keeps its position; a
// new name is appended at the end.
void Set(std::vector<std::string>& params, const std::string& name, const std::string& value)
{
    for (std::string& line : params)
        if (line.rfind(name + "=", 0) == 0) {
            line = name + "=" + value;
            return;
        }
    params.push_back(name + "=" + value);
}

// The in-house word of setting 83.
constexpr const char* kInHouseWord = "zoziva";

}  // namespace

bool IsInHouseMode(const TIniSettings& settings)
{
    // The comparison is exact, so case and surrounding blanks count.
    return settings.ReadValue("Key", "Name", "") == kInHouseWord;
}

THostSyncChoices THostSyncChoices::FromSettings(const TIniSettings& settings)
{
    THostSyncChoices choices;
    // These defaults equal the struct's own initial values. Direction, the delete flags and
    // ForcePageGeneration are never stored, so they always start from their defaults here.
    choices.PacketSizeKb = settings.GetInteger(siPublishOnTolvexPacketSize, 100);
    choices.SendInPackets = settings.GetBool(siPublishOnTolvexBulkSend, true);
    choices.StartPageGeneration = settings.GetBool(siPublishStartPagesGeneration, true);
    choices.ApplyHostImmediately = settings.GetBool(siPublishApplyImmediatelyToHost, true);
    choices.ApplyLocalImmediately = settings.GetBool(siPublishApplyImmediatelyLocally, true);
    return choices;
}

THostSyncChoices THostSyncChoices::FromParams(const std::vector<std::string>& params)
{
    THostSyncChoices choices;
    // Marks the choices so that Save writes only the two packet settings and leaves the user's
    // stored preferences alone.
    choices.FromList = true;
    const std::string direction = ValueOfName(params, "Synchronization");
    const std::string erase = ValueOfName(params, "Delete");
    // Any other direction, including a missing line, keeps Merge. Delete counts only when it names
    // the side this direction writes to, so LocalToHost with "Delete=Local" deletes nothing.
    if (direction == "LocalToHost") {
        choices.Direction = LocalToHost;
        choices.DeleteHost = erase == "Host";
    } else if (direction == "HostToLocal") {
        choices.Direction = HostToLocal;
        choices.DeleteLocal = erase == "Local";
    }
    // Each flag stays on unless its line says exactly "yes"; a missing line leaves it on.
    choices.StartPageGeneration = ValueOfName(params, "DontGeneratePages") != "yes";
    choices.StartPageGenerationEnabled = ValueOfName(params, "DisableGeneratePages") != "yes";
    // "SendPacketSize=50" sends packets of 50 KB. "0", "abc" or a missing line turns packets off
    // and keeps PacketSizeKb at 100, so the dialog still has a size to show.
    const int packet = NumberOf(ValueOfName(params, "SendPacketSize"));
    choices.SendInPackets = packet > 0;
    if (packet > 0)
        choices.PacketSizeKb = packet;
    // Any value other than the exact postponed word, including a missing line, applies the changes
    // at once.
    choices.ApplyHostImmediately = ValueOfName(params, "ChangesHost") != "Posponded";
    choices.ApplyLocalImmediately = ValueOfName(params, "ChangesLocal") != "Posponded";
    return choices;
}

void THostSyncChoices::Normalize()
{
    // Drops a delete flag whose direction is no longer chosen. For example, after switching from
    // LocalToHost to HostToLocal, DeleteHost is cleared instead of waiting for a later switch
    // back.
    if (!DeleteHostEnabled())
        DeleteHost = false;
    if (!DeleteLocalEnabled())
        DeleteLocal = false;
}

void THostSyncChoices::Save(TIniSettings& settings) const
{
    // One write of the settings file for all of them: each write reaches
    // the disk before it returns, on the window's thread.
    std::vector<std::pair<int, std::string>> values{{siPublishOnTolvexPacketSize, std::to_string(PacketSizeKb)},
                                                    {siPublishOnTolvexBulkSend, TIniSettings::BoolText(SendInPackets)}};
    // Values that came from a list are not the user's own choices, so they must not overwrite the
    // stored page-generation and apply settings.
    if (!FromList) {
        values.emplace_back(siPublishStartPagesGeneration, TIniSettings::BoolText(StartPageGeneration));
        values.emplace_back(siPublishApplyImmediatelyToHost, TIniSettings::BoolText(ApplyHostImmediately));
        values.emplace_back(siPublishApplyImmediatelyLocally, TIniSettings::BoolText(ApplyLocalImmediately));
    }
    settings.SetStrings(values);
}

unsigned THostSyncChoices::Bits() const
{
    unsigned bits = 0;
    // Exactly one direction bit is set, and a delete bit only together with its own direction.
    // Example: LocalToHost with DeleteHost, both sides immediate and page generation on gives
    // 0x002|0x008|0x020|0x040 = 0x06A.
    switch (Direction) {
    case Merge:
        bits |= 0x001;
        break;
    case LocalToHost:
        bits |= 0x002 | (DeleteHost ? 0x008 : 0);
        break;
    case HostToLocal:
        bits |= 0x004 | (DeleteLocal ? 0x010 : 0);
        break;
    }
    if (ApplyHostImmediately)
        bits |= 0x020;
    if (ApplyLocalImmediately)
        bits |= 0x040;
    // The bit is inverted: it is set when pages are not to be generated.
    if (!StartPageGeneration)
        bits |= 0x080;
    if (ForcePageGeneration)
        bits |= 0x100;
    return bits;
}

int THostSyncChoices::PacketSizeToSend(const TIniSettings& settings)
{
    const int size = settings.GetInteger(siPublishOnTolvexPacketSize, 100);
    // A size of 5 with packets on gives 0, and so does any size with packets off; 0 means no
    // packet size is sent.
    return settings.GetBool(siPublishOnTolvexBulkSend, true) && size > 5 ? size : 0;
}

namespace host_publish {

// Both the direction checks and the delete checks are else-if chains, so when several bits are
// set, Merge beats LocalToHost, which beats HostToLocal, and "Delete=Local" beats "Delete=Host".
// Cleared apply bits add no line at all. Example: 0x06A with size 0 gives LocalToHost,
// "Delete=Host", "ChangesHost=Immediately" and "ChangesLocal=Immediately".
std::vector<std::string> SyncParams(unsigned bits, int packetSizeKb)
{
    std::vector<std::string> params;
    if (packetSizeKb > 0)
        params.push_back("SendPacketSize=" + std::to_string(packetSizeKb));
    if (bits & 0x001)
        params.push_back("Synchronization=Merge");
    else if (bits & 0x002)
        params.push_back("Synchronization=LocalToHost");
    else if (bits & 0x004)
        params.push_back("Synchronization=HostToLocal");
    if (bits & 0x010)
        params.push_back("Delete=Local");
    else if (bits & 0x008)
        params.push_back("Delete=Host");
    if (bits & 0x020)
        params.push_back("ChangesHost=Immediately");
    if (bits & 0x040)
        params.push_back("ChangesLocal=Immediately");
    if (bits & 0x080)
        params.push_back("DontGeneratePages=yes");
    if (bits & 0x100)
        params.push_back("ForceRegeneratePages=yes");
    return params;
}

std::vector<std::string> UploadStyleStartParams()
{
    return {"SendPacketSize=100",     "Synchronization=Merge",  "Delete=Host",         "DisableGeneratePages=yes",
            "DontGeneratePages=yes", "ChangesHost=Posponded", "ChangesLocal=Posponded"};
}

std::vector<std::string> UploadStyleParams(const THostSyncChoices& choices)
{
    std::vector<std::string> params = UploadStyleStartParams();
    // Uses the same above-5 rule as PacketSizeToSend, but on the dialog's values. The explicit "0"
    // replaces the start list's 100.
    const int packet = choices.SendInPackets && choices.PacketSizeKb > 5 ? choices.PacketSizeKb : 0;
    Set(params, "SendPacketSize", std::to_string(packet));
    // What the dialog sets replaces the start list; what it leaves alone stays.
    for (const std::string& line : SyncParams(choices.Bits(), 0)) {
        const std::size_t equals = line.find('=');
        // Every line from SyncParams contains an "=", so this splits it into name and value.
        Set(params, line.substr(0, equals), line.substr(equals + 1));
    }
    return params;
}

std::vector<std::string> DownloadStyleParams()
{
    return {"SendPacketSize=100", "Synchronization=HostToLocal", "Delete=Local", "DontGeneratePages=yes"};
}

std::vector<std::string> DownloadDatabaseParams(const std::string& catalogCode)
{
    return {"CatalogCode=" + catalogCode,      "DatabaseFromHost=yes",   "Synchronization=HostToLocal",
            "Delete=Local",                    "ChangesLocal=Immediately", "ChangesHost=Immediately",
            "SendPacketSize=50"};
}

std::vector<std::string> TransferTableParams(const std::string& verb, const std::string& catalogCode,
                                             const std::string& userName, const std::string& password)
{
    struct TTransfer {
        const char* connection;
        std::vector<std::string> tables;
    };
    static const std::map<std::string, TTransfer> kTransfers{
        {"Zarivuro", {"zarivuro", {"ZUDICategories"}}},
        {"Ebay", {"ebay", {"EBayCategory"}}},
        {"Unspsc", {"unspsc", {"UNSPSC"}}},
        {"Harmonized", {"harmonized", {"Harmonized"}}},
        {"TolvexReferences",
         {"tolvex",
          {"AllReferences", "Countries", "CountryCurrency", "Currencies", "Languages", "RegionCountry", "Regions",
           "Units"}}},
        {"GlobalTables",
         {"global",
          {"GlobalClasses", "GlobalClassMemberList", "GlobalClassMembers", "GlobalClassMessages", "GlobalItemIds",
           "GlobalItemTypes", "GlobalTables"}}},
    };
    // The 6 and 8 below are the lengths of "Upload" and "Download", so "DownloadEbay" looks up
    // "Ebay". The lookup is case-sensitive.
    const bool upload = verb.rfind("Upload", 0) == 0;
    const bool download = verb.rfind("Download", 0) == 0;
    if (!upload && !download)
        return {};
    const auto found = kTransfers.find(verb.substr(upload ? 6 : 8));
    if (found == kTransfers.end())
        return {};
    std::vector<std::string> params{"Connection=" + std::string(found->second.connection)};
    for (const std::string& table : found->second.tables)
        params.push_back("Table=" + table);
    // Only a download of the Zarivuro table is narrowed to one catalog, through the request field
    // pair carrying catalogCode.
    if (download && found->first == "Zarivuro")
        params.insert(params.end(), {"requestfieldname=CatalogCode", "requestfieldvalue=" + catalogCode});
    params.push_back("SendPacketSize=100");
    if (upload)
        params.insert(params.end(), {"Synchronization=LocalToHost", "Delete=Host"});
    else
        params.insert(params.end(), {"Synchronization=HostToLocal", "Delete=Local"});
    // The final order is: connection, tables, request fields, packet size, direction, delete, page
    // flag, then the account.
    params.insert(params.end(), {"DontGeneratePages=yes", "UserName=" + userName, "Password=" + password});
    return params;
}

}  // namespace host_publish
