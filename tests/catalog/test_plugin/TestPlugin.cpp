// A plug-in library for the tests, built in several variants:
//  - default: a database module library (kind 2) with the class list
//    "TestDb&TestDbPattern*&WrongKind&NoObject" and FileExt "tdb";
//  - TEST_PLUGIN_MIXED: a mixed library (kind 1) naming each class's kind,
//    with a UI editor "MixedEditor" and an item manager "MixedManager";
//  - TEST_PLUGIN_NO_INFO: without the "GetPluginInfo" export;
//  - TEST_PLUGIN_NO_CLASS: without the "GetPluginClass" export.
// Its objects are counted, so tests can see that the host frees them.
#include "catalog/AbstractItemManager.h"
#include "storage/AbstractPluginClass.h"
#include "catalog/AbstractUIEditor.h"
#include "catalog/PluginInfo.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"

#include <cstring>
#include <string>

namespace {

// Counts the live objects of all three classes: each constructor adds one and each destructor
// takes one away, so TestPluginLiveObjects returns to its earlier value only once the host has
// deleted every object it got from GetPluginClass.
int liveObjects = 0;

// A database factory that never does anything: open, create, delete and rename return false,
// compact returns true, backups and restore do nothing, every name counts as free, and
// GetConnection throws. Its kind is pkDatabase, the same kind the default library declares.
class TTestDbFactory : public TAbstractDBConnectionFactory {
public:
    explicit TTestDbFactory(std::string name) : name_(std::move(name)) { ++liveObjects; }
    ~TTestDbFactory() override { --liveObjects; }

    std::uint8_t GetKind() const override { return pkDatabase; }
    std::string GetName() const override { return name_; }
    std::string GetParams() const override { return {}; }

    bool OpenDatabase(const std::string&, const std::string&, const std::string&,
                      const std::string&) override { return false; }
    // The method must return a reference and this module has no connection to refer to, so it
    // throws EDeveloperTolvexException instead.
    TAbstractDBConnection& GetConnection() override
    {
        throw EDeveloperTolvexException("The test module has no connection");
    }
    std::unique_ptr<TAbstractDBConnection> OpenSecondConnection() override { return nullptr; }
    bool CreateDatabase(const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, int) override { return false; }
    // Whatever it is given, this leaves an empty message and a code of 0.
    void CheckNewDatabase(const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, std::string& message,
                          int& code) override
    {
        message.clear();
        code = 0;
    }
    std::string GetOpenWarning() const override { return {}; }
    bool DeleteDatabase(const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) override { return false; }
    void BackupDatabase(const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&) override {}
    void AutoBackup(const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) override {}
    void RestoreDatabase(const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&, const TRestoreCheck&) override {}
    bool CompactDatabase(const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override { return true; }
    bool IsNameFree(const std::string&) const override { return true; }
    // Appends the extension that GetPluginInfo publishes as FileExt, so "Shop" becomes "Shop.tdb".
    std::string GetDatabaseFileName(const std::string& name) const override { return name + ".tdb"; }
    bool RenameDatabase(const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
    // Returns 0 for every sequence, and nothing is counted up between calls.
    int NextSequenceId(const std::string&, const std::string&) override { return 0; }

private:
    std::string name_;
};

// A UI editor: in the database library, an object of another kind than its
// library claims.
class TTestEditor : public TAbstractUIEditor {
public:
    explicit TTestEditor(std::string name) : name_(std::move(name)) { ++liveObjects; }
    ~TTestEditor() override { --liveObjects; }
    std::uint8_t GetKind() const override { return pkItemEditor; }
    std::string GetName() const override { return name_; }
    std::string GetParams() const override { return {}; }

private:
    std::string name_;
};

// Overrides only the name and the parameters, and takes everything else from TAbstractItemManager.
class TTestItemManager : public TAbstractItemManager {
public:
    explicit TTestItemManager(std::string name) : name_(std::move(name)) { ++liveObjects; }
    ~TTestItemManager() override { --liveObjects; }
    std::string GetName() const override { return name_; }
    std::string GetParams() const override { return {}; }

private:
    std::string name_;
};

}  // namespace

extern "C" {

// How many objects of this library are alive.
__attribute__((visibility("default"))) int TestPluginLiveObjects()
{
    // A test can read this before and after the host frees a library's objects; it should get the
    // same count both times.
    return liveObjects;
}

#ifndef TEST_PLUGIN_NO_INFO
// Builds a new TPluginInfo on every call and keeps no pointer to it, so the caller owns it and
// must free it. It is not counted in liveObjects.
__attribute__((visibility("default"))) TAbstractPluginInfo* GetPluginInfo()
{
    auto* info = new TPluginInfo;
#ifdef TEST_PLUGIN_MIXED
    // Entries are separated by '&' and by "\r\n", and each names "Class=Kind". "Odd=Gadget" has a
    // kind word no class here has, and "NoWord" has no kind at all. GetPluginClass returns nullptr
    // for both "Odd" and "NoWord".
    info->SetName("MixedDb=Database&MixedEditor=ItemEditor&Odd=Gadget&NoWord\r\n"
                  "MixedManager=ItemManager");
    info->SetKind(pkMixed);
#else
    // The starred entry goes with the prefix test in GetPluginClass. Any name that begins with
    // "TestDb", such as "TestDbPatternA", gets a factory. "WrongKind" gets an editor, and
    // "NoObject" gets nothing.
    info->SetName("TestDb&TestDbPattern*&WrongKind&NoObject");
    info->SetKind(pkDatabase);
#endif
    info->SetDescription("Test databases");
    info->AddParam("FileExt", "tdb");
    info->AddParam("DeleteDatabase", "yes");
    return info;
}
#endif

#ifndef TEST_PLUGIN_NO_CLASS
__attribute__((visibility("default"))) TAbstractPluginClass* GetPluginClass(const char* name)
{
    // Only the first 6 or 7 characters are compared, so "TestDb", "TestDbPattern" and "TestDbX"
    // all create a factory that carries the full name. name must be a non-null, NUL-terminated
    // string.
    if (std::strncmp(name, "TestDb", 6) == 0 || std::strncmp(name, "MixedDb", 7) == 0)
        return new TTestDbFactory(name);
    // These are exact comparisons: "WrongKindX" falls through to nullptr.
    if (std::strcmp(name, "WrongKind") == 0 || std::strcmp(name, "MixedEditor") == 0)
        return new TTestEditor(name);
    if (std::strcmp(name, "MixedManager") == 0)
        return new TTestItemManager(name);
    // Every other name gets nullptr, for example "NoObject", "Odd" or "NoWord".
    return nullptr;
}
#endif

}  // extern "C"
