/*
 * Runs an embedded pyftpdlib script as a child Python process and exchanges everything with it
 * through files in the private folder state_. The constructor writes the script and spawns the
 * interpreter with stdout and stderr going to server.out. It then polls for the "port" file that
 * the script renames into place once it is listening. Tests steer the server by writing "refuse"
 * and "norename", which the script checks on every relevant command. They read back commands.log,
 * where the script appends one "COMMAND relative/path" line per command. The destructor terminates
 * the child and reaps it.
 */
#include "support/FtpTestServer.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The port goes to port.tmp and is then renamed, so the C++ side never reads a half-written
// number. Binding to port 0 lets the system pick a free port. The watch thread exits the server
// once its parent pid changes, meaning the test process has gone. STOR is logged before the
// refusal check, so refused uploads appear in the log, whereas a refused RNTO is not logged.
const char* kScript = R"PY(
import os, re, sys, threading, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, state, user, password = sys.argv[1:5]
log = os.path.join(state, 'commands.log')
refuse = os.path.join(state, 'refuse')
norename = os.path.join(state, 'norename')
parent = os.getppid()

def note(command, path):
    with open(log, 'a') as f:
        f.write(command + ' ' + os.path.relpath(path, root) + '\n')

class Handler(FTPHandler):
    def ftp_STOR(self, file, mode='w'):
        note('STOR', file)
        refused = open(refuse).read().split('\n') if os.path.exists(refuse) else []
        # A file is refused under its own name and under its upload name.
        name = os.path.basename(file)
        upload = re.match(r'^\.(.+)\.tolvex-tmp-upload$', name)
        if name in refused or (upload and upload.group(1) in refused):
            self.respond('550 Refused by the test.')
            return
        return FTPHandler.ftp_STOR(self, file, mode)
    def ftp_RNTO(self, path):
        if os.path.exists(norename):
            self.respond('550 Renaming is refused by the test.')
            return
        note('RNTO', path)
        return FTPHandler.ftp_RNTO(self, path)
    def ftp_RETR(self, file):
        note('RETR', file)
        return FTPHandler.ftp_RETR(self, file)
    def ftp_MKD(self, path):
        note('MKD', path)
        return FTPHandler.ftp_MKD(self, path)
    def ftp_DELE(self, path):
        note('DELE', path)
        return FTPHandler.ftp_DELE(self, path)

def watch():
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elradfmwMT')
Handler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), Handler)
threading.Thread(target=watch, daemon=True).start()
with open(os.path.join(state, 'port.tmp'), 'w') as f:
    f.write(str(server.socket.getsockname()[1]))
os.rename(os.path.join(state, 'port.tmp'), os.path.join(state, 'port'))
server.serve_forever(timeout=0.2)
)PY";

std::string Python()
{
    // The system's interpreter has the Debian package; another one first on
    // the path may not.
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

}  // namespace

TFtpTestServer::TFtpTestServer(const std::string& rootFolder, const std::string& user, const std::string& password)
{
    const std::string script = state_.Write("server.py", kScript);
    const std::string python = Python();
    const std::string logFile = state_.File("server.out");
    // The order after the script path must match sys.argv[1:5]: root, state folder, user,
    // password.
    std::vector<std::string> args = {python, script, rootFolder, state_.Path(), user, password};
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawnp returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptor 1 is opened on server.out and then copied to 2, so Python tracebacks
    // land in the same file that the exceptions below quote.
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawnp returns an error number instead of setting errno; any nonzero value means no
    // child exists.
    const int spawned = posix_spawnp(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start the FTP test server");
    // A minute at most for the server to tell its port (a busy machine
    // starts Python slowly).
    for (int attempt = 0; attempt < 1200 && port_ == 0; ++attempt) {
        // Reading fails while the port file does not exist yet; 1200 attempts of 50 ms give the
        // minute.
        std::ifstream in(state_.File("port"));
        if (!(in >> port_)) {
            port_ = 0;
            int status = 0;
            // If the child has already exited, it is reaped here. pid_ becomes -1 so that the kill
            // below is not needed.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("the FTP test server ended: " + TTempFolder::Read(logFile));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (port_ == 0) {
        // A throwing constructor runs no destructor, so the child must be killed and reaped here
        // or it would be left running.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("the FTP test server did not start: " + TTempFolder::Read(logFile));
    }
}

TFtpTestServer::~TFtpTestServer()
{
    if (pid_ <= 0)
        return;
    // SIGTERM first, polled 100 times at 20 ms (about two seconds), then SIGKILL and a blocking
    // wait so the child is always reaped.
    kill(pid_, SIGTERM);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

std::vector<std::string> TFtpTestServer::PlacedPaths() const
{
    std::vector<std::string> placed;
    for (const std::string& line : Commands()) {
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space), path = line.substr(space + 1);
        // The name is the last path segment, or the whole path when it has no '/'.
        const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        // Uploads go to ".<name>.tolvex-tmp-upload" and are then renamed. A STOR of
        // "css/.1.css.tolvex-tmp-upload" is skipped, and the following RNTO "css/1.css" counts. A
        // direct STOR "css/1.css" counts itself.
        const bool upload = name.size() > 1 && name.front() == '.' && name.ends_with(".tolvex-tmp-upload");
        if (command == "RNTO" || (command == "STOR" && !upload))
            placed.push_back(path);
    }
    return placed;
}

void TFtpTestServer::RefuseRenames(bool refuse) const
{
    // The script checks for the file's existence on each RNTO, so the change applies to the next
    // rename. Removing an absent file just returns false.
    if (refuse)
        state_.Write("norename", "yes");
    else
        std::filesystem::remove(state_.File("norename"));
}

std::vector<std::string> TFtpTestServer::Commands() const
{
    std::vector<std::string> lines;
    std::istringstream in(TTempFolder::Read(state_.File("commands.log")));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TFtpTestServer::PathsOf(const std::string& command) const
{
    std::vector<std::string> paths;
    for (const std::string& line : Commands())
        if (line.rfind(command + " ", 0) == 0)
            paths.push_back(line.substr(command.size() + 1));
    return paths;
}

void TFtpTestServer::ClearCommands() const
{
    // The script opens the log in append mode, so the next command simply starts a new file.
    std::filesystem::remove(state_.File("commands.log"));
}

void TFtpTestServer::Refuse(const std::vector<std::string>& fileNames) const
{
    std::string text;
    for (const std::string& name : fileNames)
        text += name + "\n";
    // The whole list is replaced on each call, and the script rereads it on every STOR.
    state_.Write("refuse", text);
}
