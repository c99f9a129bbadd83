#include "corvane/platform/command_shell/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "corvane/platform/command_shell/console_text.h"
#include "corvane/platform/command_shell/signal_forwarding.h"

extern char** environ;

namespace corvane::command_shell {
namespace {

// sh's own commands and keywords that a user might start a line with.
constexpr std::string_view kShellWords[] = {
    "!",       ".",        ":",      "[",    "{",      "alias",    "break",  "case",
    "command", "continue", "eval",   "exec", "export", "false",    "for",    "getopts",
    "if",      "kill",     "printf", "pwd",  "read",   "readonly", "return", "set",
    "shift",   "test",     "times",  "trap", "true",   "type",     "ulimit", "umask",
    "unalias", "unset",    "until",  "wait", "while"};

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool HasShellSyntax(std::string_view word) {
    return word.find_first_of("=$`\"'()<>;&*?[]~\\{}") != std::string_view::npos;
}

int InputDescriptor(const std::string* input) {
    if (!input) return open("/dev/null", O_RDONLY | O_CLOEXEC);
    int fd = memfd_create("corvane-pipe", MFD_CLOEXEC);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < input->size()) {
        ssize_t n = ::write(fd, input->data() + done, input->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

constexpr int kPollMilliseconds = 50;

// Watches for the stop keys typed while the program runs: the first interrupts the
// program's process group, the next one kills it. Other keys stay typed ahead.
class StopKeys {
  public:
    StopKeys(ShellConsole* console, pid_t group) : console_(console), group_(group) {}

    void Check(ShellOutput& out) {
        if (!console_) return;
        while (console_->TakeStopKey()) {
            kill(-group_, stops_++ == 0 ? SIGINT : SIGKILL);
            out.Write("^C\n");
        }
    }

  private:
    ShellConsole* console_;
    pid_t group_;
    int stops_ = 0;
};

// Passes everything the child writes to `out`; stops passing (but keeps reading, so the
// child is not blocked) once the user has stopped the output.
void CopyOutput(int fd, ShellOutput& out, StopKeys& stopKeys) {
    ConsoleText text;
    bool passing = true;
    char last = '\n';
    char buffer[4096];
    auto nextCheck = std::chrono::steady_clock::now();
    for (;;) {
        if (std::chrono::steady_clock::now() >= nextCheck) {
            stopKeys.Check(out);
            nextCheck =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kPollMilliseconds);
        }
        pollfd ready{fd, POLLIN, 0};
        int events = poll(&ready, 1, kPollMilliseconds);
        if (events == 0 || (events < 0 && errno == EINTR)) continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::string clean = text.Clean(std::string_view(buffer, n));
        if (!clean.empty()) last = clean.back();
        if (passing) passing = out.Write(clean);
    }
    std::string rest = text.Finish();
    if (!rest.empty()) last = rest.back();
    // End an unfinished last line so that what follows starts on a row of its own.
    if (passing) out.Write(last == '\n' ? rest : rest + "\n");
}

// Spawn attributes: a process group of its own (so that a stop reaches every process of
// the line) and the usual signal dispositions, job control's among them, whatever this
// program has changed.
void PrepareAttributes(posix_spawnattr_t& attributes) {
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, sig);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// A path as a program started in `place` sees it.
std::string InPlace(const ProgramPlace* place, const std::string& path) {
    return place && path[0] != '/' ? place->directory + "/" + path : path;
}

// The PATH of `place` (or of this process); nothing when it has none.
std::optional<std::string> PathVariable(const ProgramPlace* place) {
    if (!place) {
        const char* path = std::getenv("PATH");
        return path ? std::optional<std::string>(path) : std::nullopt;
    }
    for (const std::string& variable : place->environment) {
        if (variable.compare(0, 5, "PATH=") == 0) return variable.substr(5);
    }
    return std::nullopt;
}

// The environment block for posix_spawn: that of `place`, or this process's own.
std::vector<char*> EnvironmentPointers(const ProgramPlace* place) {
    std::vector<char*> pointers;
    if (place) {
        for (const std::string& variable : place->environment)
            pointers.push_back(const_cast<char*>(variable.c_str()));
    } else {
        for (char** variable = environ; *variable; ++variable) pointers.push_back(*variable);
    }
    pointers.push_back(nullptr);
    return pointers;
}

ProgramStatus WaitFor(pid_t pid) {
    ProgramStatus status;
    status.started = true;
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) return status;
    }
    if (WIFEXITED(raw)) status.exitCode = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) status.signal = WTERMSIG(raw);
    return status;
}

}  // namespace

int StartShell(const std::string& line, int input, int output, const ProgramPlace* place,
               pid_t* pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    if (place) posix_spawn_file_actions_addchdir_np(&actions, place->directory.c_str());
    std::vector<char*> environment = EnvironmentPointers(place);
    char sh[] = "sh", dashC[] = "-c";
    std::string command = line;
    char* argv[] = {sh, dashC, command.data(), nullptr};
    posix_spawnattr_t attributes;
    PrepareAttributes(attributes);
    int error = posix_spawn(pid, "/bin/sh", &actions, &attributes, argv, environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

bool ProgramExists(std::string_view word, const ProgramPlace* place) {
    if (word.empty()) return false;
    if (HasShellSyntax(word)) return true;
    for (std::string_view shellWord : kShellWords) {
        if (word == shellWord) return true;
    }
    std::string name(word);
    if (name.find('/') != std::string::npos) return IsExecutableFile(InPlace(place, name));
    std::optional<std::string> path = PathVariable(place);
    std::string dirs = path ? *path : "/usr/local/bin:/usr/bin:/bin";
    size_t begin = 0;
    for (;;) {
        size_t end = dirs.find(':', begin);
        std::string dir = dirs.substr(begin, end == std::string::npos ? end : end - begin);
        if (IsExecutableFile(InPlace(place, (dir.empty() ? "." : dir) + "/" + name))) return true;
        if (end == std::string::npos) return false;
        begin = end + 1;
    }
}

ProgramStatus RunProgram(const std::string& line, const std::string* input, ShellOutput& out,
                         ShellConsole* console, const ProgramPlace* place) {
    ProgramStatus status;
    int inFd = InputDescriptor(input);
    int pipeFds[2];
    if (inFd < 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
        status.startError = std::strerror(errno);
        if (inFd >= 0) close(inFd);
        return status;
    }
    pid_t pid = 0;
    SignalForwarding forwarding;
    int error = StartShell(line, inFd, pipeFds[1], place, &pid);
    close(inFd);
    close(pipeFds[1]);
    if (error != 0) {
        close(pipeFds[0]);
        status.startError = std::strerror(error);
        return status;
    }
    forwarding.Follow(pid);
    StopKeys stopKeys(console, pid);
    try {
        CopyOutput(pipeFds[0], out, stopKeys);
    } catch (...) {
        // The run is ending under the program (the console gave up): it must not live on.
        kill(-pid, SIGKILL);
        close(pipeFds[0]);
        WaitFor(pid);
        throw;
    }
    close(pipeFds[0]);
    return WaitFor(pid);
}

}  // namespace corvane::command_shell
