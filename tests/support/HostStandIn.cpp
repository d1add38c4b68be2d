#include "support/HostStandIn.h"

#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlContext.h"
#include "storage/RecordsetXmlDocument.h"
#include "storage/RecordsetXmlInput.h"
#include "storage/RecordsetXmlOutput.h"
#include "storage/SQLiteModule.h"
#include "storage/SqlIdentifier.h"
#include "storage/XmlToRecordset.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <set>
#include <sstream>
#include <thread>

using ascii_text::LowerCase;
using ascii_text::SameText;

namespace {

// One row per catalog code, matched case-insensitively. LockDate holds Unix seconds (compared with
// std::time below), and NextId holds the next global id that requestglobalids hands out.
const char* const kHostSchema[] = {
    "CREATE TABLE HostCatalogs (CatalogCode TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, Registered INTEGER, "
    "UniqId TEXT, UserName TEXT, Password TEXT, LockDate INTEGER, SessionId TEXT, ComputerId TEXT, NextId INTEGER)",
};

// Nulls become empty strings, so Rows and CatalogField show them as empty. Lock then reads an
// empty LockDate as 0.
std::string ValueText(const TVariant& value)
{
    return value.IsNull() ? std::string() : TCommonFunctions::VariantToString(value);
}

// Only definitions whose DataType is "table" count. ApplyPacket uses this to choose between
// catalog import and global import.
bool IsCatalogTable(const std::string& table)
{
    for (const TCatalogTableDefinition& definition : TCatalogTables::Definitions())
        if (definition.DataType == "table" && SameText(definition.TableName, table))
            return true;
    return false;
}

std::string PrimaryKeyOf(const std::string& table)
{
    for (const TCatalogTableDefinition& definition : TCatalogTables::Definitions())
        if (SameText(definition.TableName, table))
            return definition.PrimaryKeyInfo;
    return {};
}

}  // namespace

std::string CompressedRecordset(const std::string& xml)
{
    std::ostringstream out;
    TRecordsetXmlOutput output(out, true);
    output.Write(xml.data(), xml.size());
    output.Finish();
    return out.str();
}

// Returns the first field with exactly this name (case-sensitive); a missing field and an empty
// one both give "".
std::string THostStandIn::TRequest::Field(const std::string& name) const
{
    for (const auto& [fieldName, value] : Fields)
        if (fieldName == name)
            return value;
    return {};
}

// ---- state ----------------------------------------------------------------------------------------

struct THostStandIn::TState {
    TCommonFunctions functions;
    std::unique_ptr<TAbstractDBConnectionFactory> store;
    std::vector<TRequest> requests;
    // The longest time from a request body's end to its answer (seconds).
    double longestAnswer = 0;
    // The pending key uses the lowercased catalog code, so codes differing only in case share one
    // queue.
    std::map<std::string, std::pair<TFailure, int>> failures;  // by action: failure, times left (0: always)
    // Postponed packets by catalog code and session.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> pending;
    // Read without mutex_ by reading threads and content providers, hence atomic.
    std::atomic<bool> stopping{false};
    // Above 0: request bodies are read at this many bytes a second.
    std::atomic<std::int64_t> readBytesPerSecond{0};
    bool refuseHeldLocks = false;

    TAbstractDBConnection& Db() { return store->GetConnection(); }

    // The primary-key callback looks tables up in the catalog table definitions and gives "" for
    // any other table.
    TRecordsetXmlContext Context(const std::string& code)
    {
        TRecordsetXmlContext context;
        context.functions = &functions;
        context.catalogCode = code;
        context.primaryKeyInfo = [](const std::string& table) { return PrimaryKeyOf(table); };
        return context;
    }

    void Exec(const std::string& sql, const std::vector<std::pair<std::string, TVariant>>& params = {})
    {
        TQueryGuard query(Db());
        query->SetSQL(sql);
        for (const auto& [name, value] : params)
            query->SetParam(name, value);
        query->ExecSQL();
    }

    std::vector<std::vector<TVariant>> Select(const std::string& sql,
                                              const std::vector<std::pair<std::string, TVariant>>& params = {})
    {
        std::vector<std::vector<TVariant>> rows;
        TQueryGuard query(Db());
        query->SetSQL(sql);
        for (const auto& [name, value] : params)
            query->SetParam(name, value);
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next()) {
            std::vector<TVariant> row;
            for (int i = 0; i < found.FieldCount(); ++i)
                row.push_back(found.Field(i));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void EnsureCatalog(const std::string& code)
    {
        // INSERT OR IGNORE makes this idempotent. A code never seen before reads as unregistered,
        // unlocked, and with NextId 1.
        Exec("INSERT OR IGNORE INTO HostCatalogs (CatalogCode, Registered, NextId, LockDate) VALUES (:Code, 0, 1, 0)",
             {{"Code", code}});
    }

    std::string CatalogField(const std::string& code, const std::string& field)
    {
        EnsureCatalog(code);
        // The field name is pasted into the SQL while the code is bound, so only column names from
        // this file's callers belong here.
        const auto rows = Select("SELECT " + field + " FROM HostCatalogs WHERE CatalogCode = :Code", {{"Code", code}});
        return rows.empty() ? std::string() : ValueText(rows.front().front());
    }

    void SetCatalogField(const std::string& code, const std::string& field, const TVariant& value)
    {
        EnsureCatalog(code);
        Exec("UPDATE HostCatalogs SET " + field + " = :Value WHERE CatalogCode = :Code",
             {{"Value", value}, {"Code", code}});
    }
};

// ---- the server -------------------------------------------------------------------------------------

class THostStandIn::TServer {
public:
    TServer(THostStandIn& host, TLine line) : host_(host)
    {
        if (line == TLine::Narrow)
            server_.set_socket_options([](socket_t socket) {
                httplib::default_socket_options(socket);
                // Taken over by every connection accepted: segments and a
                // small window of a real line, so that what the client counts
                // as sent stays a few kilobytes ahead of what the host has
                // read, however slowly it reads.
                const int segment = 1460;
                const int window = 8 * 1024;
                setsockopt(socket, IPPROTO_TCP, TCP_MAXSEG, &segment, sizeof segment);
                setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
            });
        // The body is read through the content reader so that ReadParts can throttle it. The
        // "xmldata" part is decoded into Packet, and PacketBytes keeps its raw size even when
        // decoding fails and leaves Packet empty. All other parts become fields.
        server_.Post(kProcessScript, [this](const httplib::Request& request, httplib::Response& response,
                                            const httplib::ContentReader& reader) {
            TRequest recorded;
            recorded.Method = "POST";
            recorded.Path = request.path;
            for (const auto& [name, content] : ReadParts(request, reader, recorded.BodySeconds)) {
                if (name == "xmldata") {
                    recorded.PacketBytes = content.size();
                    try {
                        std::istringstream in(content);
                        recorded.Packet = ReadRecordsetXmlInput(in, true, std::size_t{1} << 30);
                    } catch (const ETolvexException&) {
                        recorded.Packet.clear();
                    }
                } else {
                    recorded.Fields.emplace_back(name, content);
                }
            }
            recorded.Action = recorded.Field("action");
            // The measured time covers Handle, including any hook or Stall, but not a trickled or
            // dropped body. httplib runs content providers only after this handler returns.
            const auto read = std::chrono::steady_clock::now();
            Respond(recorded, response);
            const double answer = std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
            // The lock is taken only after Respond, because Handle locks mutex_ itself.
            std::lock_guard lock(host_.mutex_);
            host_.state_->longestAnswer = std::max(host_.state_->longestAnswer, answer);
        });
        // Both GET scripts read query parameters as fields. Requests to the CoC script are always
        // recorded as "cocmanagement", whatever their parameters.
        for (const char* path : {kGetXmlDataScript, kCoCManagementScript}) {
            server_.Get(path, [this](const httplib::Request& request, httplib::Response& response) {
                TRequest recorded;
                recorded.Method = "GET";
                recorded.Path = request.path;
                for (const auto& [name, value] : request.params)
                    recorded.Fields.emplace_back(name, value);
                recorded.Action = request.path == kGetXmlDataScript ? recorded.Field("action") : "cocmanagement";
                Respond(recorded, response);
            });
        }
        // Binding before the thread starts means Port is known once the constructor returns, and
        // requests can arrive from then on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TServer()
    {
        // stop makes listen_after_bind return. The join must finish before host_ and the state are
        // destroyed, because handlers use them.
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    int Port() const { return port_; }

private:
    // The parts of a multipart body, read at the rate the stand-in was given;
    // Seconds gets the time the reading took.
    std::vector<std::pair<std::string, std::string>> ReadParts(const httplib::Request& request,
                                                               const httplib::ContentReader& reader, double& seconds)
    {
        // The rate is read once per request, so a change takes effect from the next request.
        const std::int64_t rate = host_.state_->readBytesPerSecond;
        const auto start = std::chrono::steady_clock::now();
        std::int64_t read = 0;
        std::vector<std::pair<std::string, std::string>> parts;
        const auto receive = [&](const char* data, std::size_t length) {
            // Data arriving before any part header makes the callback return false, which ends the
            // read.
            if (parts.empty())
                return false;
            parts.back().second.append(data, length);
            read += static_cast<std::int64_t>(length);
            // Steady: never ahead of the rate, so each moment brings a little more.
            if (rate > 0 && !host_.state_->stopping)
                std::this_thread::sleep_until(start + std::chrono::microseconds(read * 1'000'000 / rate));
            return true;
        };
        // A POST that is not multipart yields no parts, so its Action is empty and Answer replies
        // "Error: Unknown action ".
        if (request.is_multipart_form_data())
            reader(
                [&parts](const httplib::MultipartFormData& header) {
                    parts.emplace_back(header.name, std::string());
                    return true;
                },
                receive);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return parts;
    }

    void Respond(const TRequest& request, httplib::Response& response)
    {
        TDelivery delivery;
        const std::string body = host_.Handle(request, delivery);
        response.status = delivery.Status;
        if (delivery.TrickleMs > 0) {
            // A piece every tenth of a second or so (at least twenty pieces,
            // at most one a byte), spread over the whole time: the gaps stay
            // far below any time-out a test sets, even on a busy machine.
            const std::size_t wanted = std::max<std::size_t>(20, static_cast<std::size_t>(delivery.TrickleMs / 100));
            // Example: TrickleMs 5000 with a 1000-byte body gives wanted 50, piece 20 and pieces
            // 50, so pause is 100 ms. With TrickleMs 1000 and a 10-byte body: wanted 20, piece 1,
            // pieces 10, pause 100 ms.
            const std::size_t piece = std::max<std::size_t>(1, (body.size() + wanted - 1) / wanted);
            const std::size_t pieces = std::max<std::size_t>(1, (body.size() + piece - 1) / piece);
            const int pause = delivery.TrickleMs / static_cast<int>(pieces);
            const std::atomic<bool>* stopping = &host_.state_->stopping;
            // The provider runs after Respond has returned, while httplib writes the response. It
            // therefore captures the body by value and reaches stopping through a pointer into the
            // state.
            response.set_content_provider(
                body.size(), "application/octet-stream",
                [body, piece, pause, stopping](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (!*stopping)
                        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                    // httplib passes the offset already sent; each call writes at most one piece,
                    // and the last piece may be shorter.
                    sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                    return true;
                });
            return;
        }
        if (delivery.Drop) {
            // Headers promise more than ever comes: the client sees the connection end early.
            response.set_content_provider(body.size() + 1000, "application/octet-stream",
                                          [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0)
                                                  sink.write(body.data(), body.size());
                                              return offset == 0;
                                          });
            return;
        }
        response.set_content(body, "application/octet-stream");
    }

    THostStandIn& host_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// ---- set-up -------------------------------------------------------------------------------------------

THostStandIn::THostStandIn(TLine line) : state_(std::make_unique<TState>())
{
    // The store is a SQLite database named "host" in folder_.
    state_->store = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    if (!state_->store->CreateDatabase(folder_.Path(), "", "host", "", "", 0) ||
        !state_->store->OpenDatabase(folder_.Path(), "host", "", ""))
        throw ECriticalTolvexException("Cannot create the store of the hosting stand-in");
    // The catalog tables come first, then the host-only HostCatalogs table.
    CreateCatalogTables(state_->Db());
    for (const char* statement : kHostSchema)
        state_->Exec(statement);
    // The server comes last, since TServer starts listening in its constructor and requests need a
    // finished store.
    server_ = std::make_unique<TServer>(*this, line);
}

THostStandIn::~THostStandIn()
{
    // Set before the reset so that every sleep ends early and stop can join the server thread
    // quickly.
    state_->stopping = true;
    server_.reset();
}

std::string THostStandIn::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(server_->Port());
}

void THostStandIn::PointSettingsHere(TIniSettings& settings) const
{
    settings.SetString(siPublishOnTolvexHost, BaseUrl());
    settings.SetString(siPublishOnTolvexProcessScript, kProcessScript);
    settings.SetString(siPublishOnTolvexGetXmlDataScript, kGetXmlDataScript);
    settings.SetString(siPublishCoCManagementScript, kCoCManagementScript);
}

void THostStandIn::RegisterCatalog(const std::string& code, const std::string& uniqueId)
{
    std::lock_guard lock(mutex_);
    state_->SetCatalogField(code, "Registered", TVariant(std::int64_t{1}));
    state_->SetCatalogField(code, "UniqId", TVariant(uniqueId));
}

void THostStandIn::SetAccount(const std::string& code, const std::string& user, const std::string& password)
{
    std::lock_guard lock(mutex_);
    state_->SetCatalogField(code, "UserName", TVariant(user));
    state_->SetCatalogField(code, "Password", TVariant(password));
}

void THostStandIn::SetLock(const std::string& code, const TLock& value)
{
    std::lock_guard lock(mutex_);
    state_->SetCatalogField(code, "LockDate", TVariant(value.Date));
    state_->SetCatalogField(code, "SessionId", TVariant(value.Session));
    state_->SetCatalogField(code, "ComputerId", TVariant(value.Computer));
}

// An empty LockDate reads as 0; std::stoll throws on any other non-numeric text.
THostStandIn::TLock THostStandIn::Lock(const std::string& code)
{
    std::lock_guard lock(mutex_);
    TLock value;
    const std::string date = state_->CatalogField(code, "LockDate");
    value.Date = date.empty() ? 0 : std::stoll(date);
    value.Session = state_->CatalogField(code, "SessionId");
    value.Computer = state_->CatalogField(code, "ComputerId");
    return value;
}

void THostStandIn::SetNextGlobalId(const std::string& code, std::int64_t next)
{
    std::lock_guard lock(mutex_);
    state_->SetCatalogField(code, "NextId", TVariant(next));
}

void THostStandIn::RefuseHeldLocks(bool refuse)
{
    std::lock_guard lock(mutex_);
    state_->refuseHeldLocks = refuse;
}

// Takes no mutex (the field is atomic); 0 or below reads at full speed.
void THostStandIn::ReadRequestsSlowly(std::int64_t bytesPerSecond)
{
    state_->readBytesPerSecond = bytesPerSecond;
}

void THostStandIn::Fail(const std::string& action, const TFailure& failure, int times)
{
    std::lock_guard lock(mutex_);
    // Replaces any earlier failure for the same action. times counts matching requests, with 0
    // meaning every request.
    state_->failures[action] = {failure, times};
}

void THostStandIn::ClearFailures()
{
    std::lock_guard lock(mutex_);
    state_->failures.clear();
}

std::vector<THostStandIn::TRequest> THostStandIn::Requests()
{
    std::lock_guard lock(mutex_);
    return state_->requests;
}

std::vector<std::string> THostStandIn::Actions()
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> actions;
    for (const TRequest& request : state_->requests)
        actions.push_back(request.Action);
    return actions;
}

void THostStandIn::ClearRequests()
{
    std::lock_guard lock(mutex_);
    state_->requests.clear();
    // The longest answer time resets with the log, so it reflects only the requests made since.
    state_->longestAnswer = 0;
}

double THostStandIn::LongestAnswerSeconds()
{
    std::lock_guard lock(mutex_);
    return state_->longestAnswer;
}

int THostStandIn::Count(const std::string& table, const std::string& condition)
{
    // The condition is pasted into the SQL as written; a null count reads as 0.
    const TVariant value =
        Scalar("SELECT COUNT(*) FROM " + table + (condition.empty() ? std::string() : " WHERE " + condition));
    return value.IsNull() ? 0 : static_cast<int>(value.AsInteger());
}

TVariant THostStandIn::Scalar(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    const auto rows = state_->Select(sql);
    // Returns the first column of the first row, or a null TVariant when there are no rows.
    return rows.empty() || rows.front().empty() ? TVariant() : rows.front().front();
}

void THostStandIn::Exec(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    state_->Exec(sql);
}

std::vector<std::string> THostStandIn::Rows(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const std::vector<TVariant>& row : state_->Select(sql)) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i == 0 ? "" : "|") + ValueText(row[i]);
        lines.push_back(line);
    }
    return lines;
}

// ---- answering --------------------------------------------------------------------------------------

void THostStandIn::OnRequest(std::function<void(const TRequest&)> hook)
{
    // Kept in a shared_ptr so that Handle can copy the pointer and run the hook unlocked.
    // Replacing the hook meanwhile does not destroy a function that is still running. An empty
    // hook clears it.
    auto kept = hook ? std::make_shared<const std::function<void(const TRequest&)>>(std::move(hook)) : nullptr;
    std::lock_guard lock(mutex_);
    onRequest_ = std::move(kept);
}

std::string THostStandIn::Handle(const TRequest& request, TDelivery& delivery)
{
    std::unique_lock lock(mutex_);
    if (const auto hook = onRequest_) {
        lock.unlock();
        (*hook)(request);
        lock.lock();
    }
    // Every request is recorded, including those answered with a failure.
    state_->requests.push_back(request);
    const auto found = state_->failures.find(request.Action);
    if (found != state_->failures.end()) {
        const TFailure failure = found->second.first;
        // Counted failures run out: with times 2, the first request leaves 1 and the second erases
        // the entry, so the third is answered normally. With times 0, the entry is never erased.
        if (found->second.second > 0 && --found->second.second == 0)
            state_->failures.erase(found);
        switch (failure.Kind) {
        case TFailure::HttpStatus:
            delivery.Status = failure.Status;
            return "failed";
        case TFailure::ErrorReply:
            return "Error: " + failure.Text;
        case TFailure::ShortBody:
            return "OK";
        case TFailure::DamagedZlib:
            return std::string("x\x9c") + "this is not a zlib stream at all";
        case TFailure::Reply:
            return failure.Text;
        case TFailure::Drop:
            delivery.Drop = true;
            return "partial";
        // Trickle and Stall break out of the switch and fall through to Answer, so the real reply
        // still comes, only slowly or late.
        case TFailure::Trickle:
            delivery.TrickleMs = failure.StallMs;
            break;
        case TFailure::Stall:
            // Unlocked so that other requests and the test's calls proceed meanwhile. The wait is
            // taken in 50 ms steps, so a StallMs of 120 waits 150 ms, and it ends early once
            // stopping is set.
            lock.unlock();
            for (int waited = 0; waited < failure.StallMs && !state_->stopping; waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            lock.lock();
            break;
        }
    }
    // Exceptions from Answer, such as std::stoll on a missing number field, become an "Error: "
    // reply instead of an HTTP failure.
    try {
        return Answer(request);
    } catch (const std::exception& error) {
        return std::string("Error: ") + error.what();
    }
}

namespace {

// A record-set writer's document as compressed bytes.
std::string Compressed(const TRecordsetToXml& writer)
{
    std::ostringstream out;
    writer.SaveToStream(out, true);
    return out.str();
}

}  // namespace

struct THostStandIn::TPacketAction {
    std::string table;
    std::string method;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string Field(const std::string& name) const
    {
        for (const auto& [fieldName, value] : fields)
            if (SameText(fieldName, name))
                return value;
        return {};
    }
};

// Only "Action" children of the root that carry both Table and Method are kept; others are skipped
// silently. Fields are the action's child elements as name and text, in document order.
std::vector<THostStandIn::TPacketAction> THostStandIn::ReadActions(const std::string& xml)
{
    std::vector<TPacketAction> actions;
    const TRecordsetXmlDocument document = TRecordsetXmlDocument::Parse(xml);
    for (xmlNodePtr element : TRecordsetXmlDocument::ChildElements(document.Root())) {
        TPacketAction action;
        if (TRecordsetXmlDocument::Name(element) != "Action" ||
            !TRecordsetXmlDocument::GetAttribute(element, "Table", action.table) ||
            !TRecordsetXmlDocument::GetAttribute(element, "Method", action.method))
            continue;
        for (xmlNodePtr field : TRecordsetXmlDocument::ChildElements(element))
            action.fields.emplace_back(TRecordsetXmlDocument::Name(field), TRecordsetXmlDocument::Text(field));
        actions.push_back(std::move(action));
    }
    return actions;
}

namespace {

bool IsRequest(const std::string& method)
{
    return method == "requestupdate" || method == "requestdelete" || method == "requestinsert";
}

}  // namespace

std::string THostStandIn::Answer(const TRequest& request)
{
    TState& s = *state_;
    const std::string action = request.Action;
    const std::string code = request.Field("catalogcode");
    // These two actions are answered before the catalog row and account check below.
    if (action == "cocmanagement")
        return "OK";
    // For each object table, emits a delete on ItemId followed by the item's rows of that class. A
    // missing or non-numeric itemid or classid throws, which Handle turns into an error reply.
    if (action == "tabledata") {
        // The rows of the item's objects of the class, in the remote catalog's code.
        TRecordsetToXml writer(s.Db(), s.Context(code));
        const std::string item = request.Field("itemid");
        const std::string classId = request.Field("classid");
        for (const char* table : kObjectTables) {
            writer.AddKeyAction(table, "delete", "ItemId", item);
            TQueryGuard query(s.Db());
            query->SetSQL(std::string("SELECT * FROM ") + table +
                          " WHERE CatalogCode = :Code AND ItemId = :Item AND ClassId = :Class");
            query->SetParam("Code", code);
            query->SetParam("Item", TVariant(static_cast<std::int64_t>(std::stoll(item))));
            query->SetParam("Class", TVariant(static_cast<std::int64_t>(std::stoll(classId))));
            writer.AddRecordset(table, "insert", query->Open(true));
        }
        return Compressed(writer);
    }

    s.EnsureCatalog(code);
    // The account is checked only once a user name has been set for the code.
    const std::string user = s.CatalogField(code, "UserName");
    if (!user.empty() &&
        (request.Field("username") != user || request.Field("passwd") != s.CatalogField(code, "Password")))
        return "Error: Wrong user name or password";

    // Replies like "Registered=yes&CatalogUniqId=<UniqId>".
    if (action == "checkcatalog")
        return "Registered=" + std::string(s.CatalogField(code, "Registered") == "1" ? "yes" : "no") +
               "&CatalogUniqId=" + s.CatalogField(code, "UniqId");
    if (action == "registercatalog") {
        s.SetCatalogField(code, "Registered", TVariant(std::int64_t{1}));
        return "Registered=yes";
    }
    // Three lines separated by CRLF; LockDate is in Unix seconds, and 0 means unlocked.
    if (action == "checkcataloglock")
        return "LockDate=" + s.CatalogField(code, "LockDate") + "\r\nSessionId=" + s.CatalogField(code, "SessionId") +
               "\r\nComputerId=" + s.CatalogField(code, "ComputerId");
    if (action == "lockcatalog") {
        const std::string holder = s.CatalogField(code, "SessionId");
        const std::string date = s.CatalogField(code, "LockDate");
        const std::int64_t age = static_cast<std::int64_t>(std::time(nullptr)) - (date.empty() ? 0 : std::stoll(date));
        // Refused only when refusing is switched on, another session holds the lock, and the lock
        // is under 1800 seconds old. A 10-minute-old lock of another session gives an error, while
        // a 31-minute-old one is taken over.
        if (s.refuseHeldLocks && !holder.empty() && holder != request.Field("sessionid") && age < 30 * 60)
            return "Error: locked by " + s.CatalogField(code, "ComputerId");
        s.SetCatalogField(code, "LockDate", TVariant(static_cast<std::int64_t>(std::time(nullptr))));
        s.SetCatalogField(code, "SessionId", TVariant(request.Field("sessionid")));
        s.SetCatalogField(code, "ComputerId", TVariant(request.Field("computerid")));
        return "OK";
    }
    if (action == "unlockcatalog") {
        s.SetCatalogField(code, "LockDate", TVariant(std::int64_t{0}));
        s.SetCatalogField(code, "SessionId", TVariant(std::string()));
        s.SetCatalogField(code, "ComputerId", TVariant(std::string()));
        return "OK";
    }
    if (action == "requestglobalids") {
        const std::int64_t number = std::stoll(request.Field("number"));
        const std::int64_t above = std::stoll(request.Field("maxclientitemid"));
        const std::int64_t next = std::stoll(s.CatalogField(code, "NextId"));
        // Example: NextId 100, maxclientitemid 149 and number 10 give StartId 150 and EndId 159,
        // and NextId becomes 160.
        const std::int64_t start = std::max(next, above + 1);
        s.SetCatalogField(code, "NextId", TVariant(start + number));
        return "StartId=" + std::to_string(start) + "&EndId=" + std::to_string(start + number - 1);
    }
    if (action == "getprimarykeyanddatemodified") {
        // Key rows built by hand: the record-set writer writes only field actions.
        TRecordsetXmlDocument document;
        xmlNodePtr keys = TRecordsetXmlDocument::AddElement(document.Root(), "Action");
        TRecordsetXmlDocument::SetAttribute(keys, "Table", request.Field("table"));
        TRecordsetXmlDocument::SetAttribute(keys, "Method", "primarykey");
        // The table name is quoted as an identifier, and keys come in ItemId order; a null
        // DateModified is sent as "0".
        for (const auto& row : s.Select("SELECT ItemId, DateModified FROM " +
                                            QuoteSqlIdentifier(request.Field("table")) +
                                            " WHERE CatalogCode = :Code ORDER BY ItemId",
                                        {{"Code", code}})) {
            xmlNodePtr key = TRecordsetXmlDocument::AddElement(keys, "Key");
            TRecordsetXmlDocument::SetText(TRecordsetXmlDocument::AddElement(key, "ItemId"), ValueText(row[0]));
            const std::string date =
                row[1].IsNull() ? "0" : s.functions.DateTimeToUnixTime(row[1].AsDateTime().days);
            TRecordsetXmlDocument::SetText(TRecordsetXmlDocument::AddElement(key, "DateModified"), date);
        }
        std::string xml;
        document.Save([&xml](const char* data, std::size_t size) { xml.append(data, size); });
        return CompressedRecordset(xml);
    }
    if (action == "getitemsizes") {
        TRecordsetToXml writer(s.Db(), s.Context(code));
        TQueryGuard query(s.Db());
        // For each item of the catalog, the summed length of its CBinary blobs (0 when it has
        // none) and its number of CText rows.
        query->SetSQL("SELECT i.CatalogCode, i.ItemId, (SELECT COALESCE(SUM(LENGTH(b.DataBlob)), 0) FROM CBinary AS b "
                      "WHERE b.CatalogCode = i.CatalogCode AND b.ItemId = i.ItemId) AS BinarySize, (SELECT COUNT(*) "
                      "FROM CText AS t WHERE t.CatalogCode = i.CatalogCode AND t.ItemId = i.ItemId) AS TextCount "
                      "FROM Items AS i WHERE i.CatalogCode = :Code");
        query->SetParam("Code", code);
        writer.AddRecordset("ItemSizes", "insert", query->Open(true));
        return Compressed(writer);
    }
    if (action == "gettable") {
        TRecordsetToXml writer(s.Db(), s.Context(code));
        TQueryGuard query(s.Db());
        // Every row of the named table that belongs to this catalog code.
        query->SetSQL("SELECT * FROM " + QuoteSqlIdentifier(request.Field("table")) + " WHERE CatalogCode = :Code");
        query->SetParam("Code", code);
        writer.AddRecordset(request.Field("table"), "insert", query->Open(true));
        return Compressed(writer);
    }
    if (action == "commitchanges") {
        const auto key = std::make_pair(LowerCase(code), request.Field("sessionid"));
        // The packets are copied and the queue erased before they are applied, in arrival order. A
        // session with nothing queued still gets "OK".
        const std::vector<std::string> packets = s.pending[key];
        s.pending.erase(key);
        for (const std::string& packet : packets)
            ApplyPacket(code, packet);
        return "OK";
    }
    if (action == "startpublish")
        return "OK";
    if (action == "xmldata") {
        const std::vector<TPacketAction> actions = ReadActions(request.Packet);
        bool asks = false;
        for (const TPacketAction& packetAction : actions)
            asks = asks || IsRequest(packetAction.method);
        // A single request method turns the whole packet into a download request answered with
        // data; nothing in it is applied.
        if (asks)
            return AnswerRequests(code, actions);
        // The packet is applied at once only when the field is exactly "no". If the field is
        // missing or holds anything else, the packet is queued for commitchanges.
        if (request.Field("postponded") == "no")
            ApplyPacket(code, request.Packet);
        else
            s.pending[{LowerCase(code), request.Field("sessionid")}].push_back(request.Packet);
        return "OK";
    }
    return "Error: Unknown action " + action;
}

std::string THostStandIn::AnswerRequests(const std::string& code, const std::vector<TPacketAction>& actions)
{
    TState& s = *state_;
    // Global-table mode is used as soon as any action is something other than requestupdate.
    bool global = false;
    for (const TPacketAction& action : actions)
        global = global || action.method != "requestupdate";
    TRecordsetToXml writer(s.Db(), s.Context(code));
    if (global)
        writer.SetMode(kRecordsetWriteGlobalTables);
    for (const TPacketAction& action : actions) {
        const std::string table = QuoteSqlIdentifier(action.table);
        // Each requested item is replaced as a whole: a delete on its ItemId, then its current
        // rows.
        if (action.method == "requestupdate") {
            const std::string item = action.Field("ItemId");
            writer.AddKeyAction(action.table, "delete", "ItemId", item);
            TQueryGuard query(s.Db());
            query->SetSQL("SELECT * FROM " + table + " WHERE CatalogCode = :Code AND ItemId = :Item");
            query->SetParam("Code", code);
            query->SetParam("Item", TVariant(static_cast<std::int64_t>(std::stoll(item))));
            writer.AddRecordset(action.table, "insert", query->Open(true));
            continue;
        }
        // Table downloads: the rows whose key field holds the value, or every row.
        std::string keyField;
        std::string keyValue;
        // The key is the action's last field; with no fields, the whole table is sent.
        for (const auto& [name, value] : action.fields) {
            keyField = name;
            keyValue = value;
        }
        if (action.method == "requestdelete") {
            // Only the delete goes out, with no rows after it.
            writer.AddKeyAction(action.table, "delete", keyField, keyValue);
            continue;
        }
        // Tables the host lacks are skipped, so asking for them yields nothing instead of an SQL
        // error.
        if (!HasTable(action.table))
            continue;
        TQueryGuard query(s.Db());
        query->SetSQL("SELECT * FROM " + table +
                      (keyField.empty() ? std::string() : " WHERE " + QuoteSqlIdentifier(keyField) + " = :Value"));
        if (!keyField.empty())
            query->SetParam("Value", keyValue);
        writer.AddRecordset(action.table, "insert", query->Open(true));
    }
    return Compressed(writer);
}

bool THostStandIn::HasTable(const std::string& table)
{
    // The name is matched case-insensitively against the tables in sqlite_master.
    return !state_->Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :Name COLLATE NOCASE",
                           {{"Name", table}})
                .empty();
}

void THostStandIn::ApplyPacket(const std::string& code, const std::string& xml)
{
    TState& s = *state_;
    const std::vector<TPacketAction> actions = ReadActions(xml);
    // The packet is imported as catalog data only if every action names a catalog table; one other
    // table switches the whole packet to global import.
    bool catalogTables = true;
    std::map<std::string, std::set<std::string>> columns;  // of global tables, by table
    for (const TPacketAction& action : actions) {
        if (IsCatalogTable(action.table))
            continue;
        catalogTables = false;
        for (const auto& [name, value] : action.fields)
            columns[action.table].insert(name);
    }
    for (const auto& [table, names] : columns) {
        // Global tables the host lacks are created with a TEXT column for every field name seen in
        // the packet. Existing tables are not altered.
        if (HasTable(table) || names.empty())
            continue;
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ", ") + QuoteSqlIdentifier(name) + " TEXT";
        s.Exec("CREATE TABLE " + QuoteSqlIdentifier(table) + " (" + list + ")");
    }
    std::istringstream in(xml);
    TXmlToRecordset reader(s.Db(), s.Context(code));
    // The tables now exist, so the packet can be applied in the mode chosen above.
    reader.ApplyStream(in, false, catalogTables ? kRecordsetReadCatalog : kRecordsetReadGlobalExport);
    if (!catalogTables)
        return;

    // Deleted items leave a tombstone; items inserted again lose theirs.
    std::set<std::string> deleted;
    std::set<std::string> inserted;
    std::set<std::string> tombstoned;
    for (const TPacketAction& action : actions) {
        // Only deletes on Items that carry an ItemId leave a tombstone.
        if (SameText(action.table, "Items") && action.method == "delete" && !action.Field("ItemId").empty())
            deleted.insert(action.Field("ItemId"));
        if (SameText(action.table, "Items") && action.method == "insert")
            inserted.insert(action.Field("ItemId"));
        // Items whose tombstone the packet itself carries are left to the import.
        if (SameText(action.table, "HostDeletedItems"))
            tombstoned.insert(action.Field("ItemId"));
    }
    const std::string now = std::to_string(std::time(nullptr));
    for (const std::string& item : deleted) {
        // An item deleted and inserted in the same packet gets no tombstone, and the loop below
        // removes any old one.
        if (inserted.count(item) || tombstoned.count(item))
            continue;
        // INSERT OR REPLACE refreshes an existing tombstone's date to now.
        s.Exec("INSERT OR REPLACE INTO HostDeletedItems (CatalogCode, ItemId, DateModified) VALUES (:Code, :Item, "
               ":Date)",
               {{"Code", code},
                {"Item", TVariant(static_cast<std::int64_t>(std::stoll(item)))},
                {"Date", TVariant(TDateTime{s.functions.UnixTimeToDateTime(now)})}});
    }
    for (const std::string& item : inserted)
        s.Exec("DELETE FROM HostDeletedItems WHERE CatalogCode = :Code AND ItemId = :Item",
               {{"Code", code}, {"Item", TVariant(static_cast<std::int64_t>(std::stoll(item)))}});
}
