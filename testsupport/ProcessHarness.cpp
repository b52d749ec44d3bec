/*
 * Starts child programs for tests, collects their output, and clears away what is left of them at
 * the end. ProcessHarness::start() spawns a child in a process group of its own with private
 * folders in its environment; a reader thread drains its pipe into output_, and mutex_ guards that
 * text, the end mark and the exit code. A started group is entered in a process-wide table until
 * its child is reaped, so that the exit hook and signal handlers can find it. The remaining
 * functions poll /proc and log files, and compare snapshots of sockets, memory and files.
 */
#include "linqora/testing/ProcessHarness.h"

#include "linqora/testing/TestDirs.h"
#include "platform/os/Processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace linqora::testsupport
{

namespace
{
struct ProcessStat
{
    pid_t pid = 0;
    char state = 0;
    pid_t parent = 0;
    pid_t processGroup = 0;
};

// Every process /proc shows, with the first fields of its stat line.
template <typename Visit>
void forEachProcess(Visit&& visit)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end between the listing and this read: the text then stays empty, and the
        // missing parenthesis skips the entry.
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // pid (comm) state ppid pgrp ...; comm may hold spaces and parentheses.
        const size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        // From "42 (a) b) S 1 42" the last parenthesis leaves "S 1 42": state S, parent 1, group
        // 42.
        std::istringstream fields(text.substr(close + 1));
        ProcessStat process;
        process.pid = static_cast<pid_t>(std::stol(name));
        if (fields >> process.state >> process.parent >> process.processGroup)
            visit(entry.path(), process);
    }
}

// The processes whose process group is `group` and whose parent is us.
std::vector<pid_t> childrenInGroup(pid_t group)
{
    std::vector<pid_t> result;
    forEachProcess([&](const std::filesystem::path&, const ProcessStat& process) {
        if (process.parent == ::getpid() && process.processGroup == group)
            result.push_back(process.pid);
    });
    return result;
}

// The process groups of children not yet reaped, with the process that
// started them. A test binary that ends without unwinding (a library calling
// exit(), an abort, a crash) never runs the harness's destructors, and the
// children, in groups of their own, would outlive it; the exit hook and the
// fatal-signal handlers kill these groups instead. Lock-free, so a signal
// handler may walk it; entries of a forked copy's parent are left alone.
constexpr size_t kMaxLiveGroups = 512;
std::atomic<uint64_t> liveGroups[kMaxLiveGroups];

// The owner fills the upper 32 bits and the group the lower: owner 2 and group 5 give 0x200000005.
// The casts through uint32_t keep a sign from spreading into the other half. Zero marks a free
// slot.
uint64_t liveEntry(pid_t owner, pid_t group)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(owner)) << 32) | static_cast<uint32_t>(group);
}

void killLiveGroups() noexcept
{
    const pid_t self = ::getpid();
    for (auto& slot : liveGroups)
    {
        uint64_t entry = slot.load();
        if (entry == 0 || static_cast<pid_t>(entry >> 32) != self)
            continue;
        const pid_t group = static_cast<pid_t>(entry & 0xffffffffu);
        // The slot is claimed before the kill, so that two threads walking the table do not both
        // signal the group, and a slot that removeLiveGroup() has just emptied is passed over.
        if (slot.compare_exchange_strong(entry, 0))
            ::kill(-group, SIGKILL);
    }
}

constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(kFatalSignals)];

// Kills the groups first, then puts the earlier action back and raises the signal again, so that
// the process still ends by that signal and its parent sees the true cause. The signal is blocked
// while its handler runs, so the raised one is delivered on return.
void onFatalSignal(int signalNumber)
{
    killLiveGroups();
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signalNumber)
            ::sigaction(signalNumber, &previousActions[i], nullptr);
    ::raise(signalNumber);
}

void installCleanupHooks()
{
    // The static initialiser runs once per process, however many children are started; a second
    // run would store our own handler as the previous action.
    static const bool installed = [] {
        std::atexit(killLiveGroups);
        for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        {
            struct sigaction current {};
            ::sigaction(kFatalSignals[i], nullptr, &current);
            // A handler of the test's own (or a sanitizer's) keeps its signal.
            if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
                continue;
            // Stored before the handler goes in, because a signal may arrive right after that and
            // the handler reads this entry.
            previousActions[i] = current;
            struct sigaction action {};
            action.sa_handler = onFatalSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            ::sigaction(kFatalSignals[i], &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

void addLiveGroup(pid_t group)
{
    installCleanupHooks();
    const uint64_t entry = liveEntry(::getpid(), group);
    for (auto& slot : liveGroups)
    {
        // A failed exchange overwrites the expected value with what it found, so it has to be zero
        // again for each slot.
        uint64_t empty = 0;
        if (slot.compare_exchange_strong(empty, entry))
            return;
    }
}

void removeLiveGroup(pid_t group)
{
    const uint64_t entry = liveEntry(::getpid(), group);
    for (auto& slot : liveGroups)
    {
        uint64_t expected = entry;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

// The paths below the folder at any depth: only sockets, or everything but directories. Links are
// judged as links, not by their targets, so a link to a directory counts as a file. A folder that
// does not exist gives an empty set.
std::set<std::string> filesOf(const std::filesystem::path& folder, bool socketsOnly)
{
    std::set<std::string> result;
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return result;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (error)
            break;
        const auto status = it->symlink_status(error);
        if (socketsOnly ? status.type() == std::filesystem::file_type::socket
                        : status.type() != std::filesystem::file_type::directory)
            result.insert(it->path().string());
    }
    return result;
}
} // namespace

// ---- ChildProcess ----

ChildProcess::~ChildProcess()
{
    // The kill has to come before the join: the reader ends at the pipe's end of file, which comes
    // only when no process holds a writing end any more. The descriptor is closed last, since the
    // reader uses it without a lock.
    kill();
    if (reader_.joinable())
        reader_.join();
    if (outputFd_ >= 0)
        ::close(outputFd_);
}

void ChildProcess::readOutput()
{
    char chunk[4096];
    while (true)
    {
        // Reads without the lock, so that output() and the waiting functions are not held up while
        // the child is silent.
        const ssize_t count = ::read(outputFd_, chunk, sizeof(chunk));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        {
            std::lock_guard lock(mutex_);
            output_.append(chunk, static_cast<size_t>(count));
        }
        changed_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        // Also set after a read error, so that waitForExit() does not wait for output that can no
        // longer come.
        outputEnded_ = true;
    }
    changed_.notify_all();
}

std::string ChildProcess::output() const
{
    std::lock_guard lock(mutex_);
    return output_;
}

bool ChildProcess::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // Searches the whole output so far, so text that came before the call, or was split between
    // two reads, is found too. The end of the child does not cut the wait short.
    return changed_.wait_for(lock, timeout, [&] { return output_.find(text) != std::string::npos; });
}

bool ChildProcess::hasExited()
{
    std::lock_guard lock(mutex_);
    // A child can be reaped only once, so the first result is kept and answers every later call.
    if (exitCode_)
        return true;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_)
    {
        // Once reaped, the pid may go to a stranger, whose group the exit hook would kill if the
        // entry stayed.
        removeLiveGroup(pid_);
        exitCode_ = os::exitCodeOfWaitStatus(status);
    }
    else if (done < 0 && errno == ECHILD)
    {
        removeLiveGroup(pid_);
        exitCode_ = -1; // reaped elsewhere
    }
    return exitCode_.has_value();
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // No lock is held here, as hasExited() takes the same mutex. An empty result means the child
    // still runs; -1 means that something else reaped it.
    if (!waitFor([this] { return hasExited(); }, timeout))
        return std::nullopt;
    // What the child wrote last may still be in the pipe: the caller reads
    // its output next. A child of its own that keeps the pipe open gets a
    // short grace, not the whole wait.
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(2), [this] { return outputEnded_; });
    return exitCode_;
}

void ChildProcess::signal(int signalNumber) const
{
    // The lock keeps hasExited() from reaping the child between the check and the signal, so the
    // pid still means this child. Unlike kill(), this reaches the child alone and not its group.
    std::lock_guard lock(mutex_);
    if (!exitCode_)
        ::kill(pid_, signalNumber);
}

void ChildProcess::kill()
{
    // With a pid of 0, the group kill below would hit the test's own process group.
    if (pid_ <= 0)
        return;
    {
        std::lock_guard lock(mutex_);
        // A child that has already been reaped skips this block, but its group is still searched
        // for orphans below, since its helpers may have outlived it.
        if (!exitCode_)
        {
            // While the child is unreaped its group id cannot have been reused.
            ::kill(-pid_, SIGKILL);
            int status = 0;
            pid_t done = 0;
            do
                done = ::waitpid(pid_, &status, 0);
            while (done < 0 && errno == EINTR);
            removeLiveGroup(pid_);
            exitCode_ = done == pid_ ? os::exitCodeOfWaitStatus(status) : -1;
        }
    }
    // Orphans of the group came to us (we are a subreaper).
    for (pid_t orphan : childrenInGroup(pid_))
    {
        ::kill(orphan, SIGKILL);
        // Reaped as well as killed, because an ended orphan would otherwise stay in /proc as a
        // zombie child of ours.
        int status = 0;
        while (::waitpid(orphan, &status, 0) < 0 && errno == EINTR)
        {
        }
    }
}

// ---- ProcessHarness ----

ProcessHarness::ProcessHarness() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

ProcessHarness::~ProcessHarness() { killAll(); }

void ProcessHarness::killAll()
{
    // Tests may still hold pointers from start(), so clearing the list need not run the
    // destructors; the children are killed explicitly.
    for (auto& child : children_)
        child->kill();
    children_.clear();
}

std::map<std::string, std::string> ProcessHarness::privateEnvironment()
{
    const auto& dirs = TestDirs::current();
    // Built from nothing instead of copied from the test's environment, so a child sees the user's
    // folders only if the caller passes them; PATH alone is taken over.
    std::map<std::string, std::string> environment{
        {"HOME", dirs.home.string()},
        {"XDG_CONFIG_HOME", dirs.config.string()},
        {"XDG_RUNTIME_DIR", dirs.runtime.string()},
        {"TMPDIR", dirs.temp.string()},
        {"LANG", "C.UTF-8"},
    };
    const char* path = std::getenv("PATH");
    environment["PATH"] = path != nullptr ? path : "/usr/bin:/bin";
    return environment;
}

std::shared_ptr<ChildProcess> ProcessHarness::start(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments,
                                                    const std::map<std::string, std::string>& environment)
{
    auto variables = privateEnvironment();
    // The caller's values are applied last and replace the private ones of the same name.
    for (const auto& [name, value] : environment)
        variables[name] = value;
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : variables)
        environmentTexts.push_back(name + "=" + value);
    // The pointers lead into the strings, so the list of texts has to be complete first: a vector
    // that grows moves its strings. The same order holds for argv.
    std::vector<char*> envp;
    for (auto& text : environmentTexts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    std::vector<std::string> argumentTexts{program.string()};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : argumentTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both ends out of other children, where a stray writing end would hold
    // back the end of file. The copies made as descriptors 1 and 2 do not inherit the flag and
    // stay open in this child.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
    {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Blocked and ignored signals are both inherited through exec, so a test that ignores SIGPIPE,
    // say, would pass that on. The empty mask and these defaults give the child a fresh start.
    for (int signalNumber : {SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 makes the child leader of a new group whose number is its own pid; that is why
    // kill() can signal -pid_ and the table can store the pid as a group.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    // posix_spawn returns its error number instead of setting errno, so the message is made from
    // the result.
    if (result != 0)
    {
        ::close(pipeFds[0]);
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(result);
        return nullptr;
    }
    std::shared_ptr<ChildProcess> child(new ChildProcess());
    child->pid_ = pid;
    addLiveGroup(pid);
    child->outputFd_ = pipeFds[0];
    // The descriptor is set before the thread starts, since the thread reads it at once. The
    // thread gets a raw pointer: a shared one would keep the child alive until its output ends,
    // and the last release could then make the thread join itself.
    child->reader_ = std::thread([raw = child.get()] { raw->readOutput(); });
    children_.push_back(child);
    return child;
}

// ---- children ----

std::vector<pid_t> liveChildrenOf(pid_t parent, std::string_view commandLineText)
{
    std::vector<pid_t> result;
    forEachProcess([&](const std::filesystem::path& folder, const ProcessStat& process) {
        // A zombie has ended and only waits to be reaped, so it does not count as live.
        if (process.parent != parent || process.state == 'Z')
            return;
        if (! commandLineText.empty())
        {
            std::ifstream file(folder / "cmdline", std::ios::binary);
            std::string commandLine((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // The arguments in cmdline are separated by zero bytes; with blanks instead, a text
            // such as "app --flag" matches across two of them.
            std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
            if (commandLine.find(commandLineText) == std::string::npos)
                return;
        }
        result.push_back(process.pid);
    });
    return result;
}

// ---- log lines ----

bool waitForFileLine(const std::filesystem::path& file, std::string_view text, std::chrono::milliseconds timeout)
{
    return waitFor(
        [&] {
            // Opened afresh for each try, so the file may appear, grow or be replaced during the
            // wait. The text has to stand within one line.
            std::ifstream in(file);
            std::string line;
            while (std::getline(in, line))
                if (line.find(text) != std::string::npos)
                    return true;
            return false;
        },
        timeout);
}

std::string familyLogText()
{
    std::string text;
    std::error_code error;
    // The files come in no particular order, so the order of texts from different logs says
    // nothing about time. A folder that cannot be opened gives an empty text.
    for (const auto& entry : std::filesystem::directory_iterator(familyFolder(), error))
    {
        if (entry.path().extension() != ".log")
            continue;
        std::ifstream in(entry.path());
        std::stringstream content;
        content << in.rdbuf();
        text += content.str();
    }
    return text;
}

bool waitForLogLine(std::string_view text, std::chrono::milliseconds timeout)
{
    // Lines logged before the call count too, as the logs are read from their start each time.
    return waitFor([&] { return familyLogText().find(text) != std::string::npos; }, timeout);
}

// ---- what is left behind ----

ResourceSnapshot ResourceSnapshot::take()
{
    ResourceSnapshot snapshot;
    const auto& dirs = TestDirs::current();
    for (const auto& folder : {dirs.runtime, dirs.temp})
        for (const auto& file : filesOf(folder, true))
            snapshot.socketFiles.insert(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
    {
        std::error_code linkError;
        // The link reads like "socket:[12345]" and holds the inode, so a new socket on a reused
        // descriptor number still differs from the old one. A link that cannot be read gives an
        // empty text, which matches neither kind.
        const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
        if (target.rfind("socket:", 0) == 0)
            snapshot.openSockets.insert(target);
        else if (target.rfind("/memfd:", 0) == 0)
        {
            struct stat status{};
            // Two memory files may bear the same name; the inode tells them apart.
            if (::stat(entry.path().c_str(), &status) == 0)
                snapshot.openMemfds.insert(target + " inode " + std::to_string(status.st_ino));
        }
    }
    snapshot.engineBlocks = filesOf(dirs.temp / "Linqora_Engine", false);
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error))
        snapshot.sharedMemory.insert(entry.path().filename().string());
    return snapshot;
}

std::vector<std::string> leftBehind(const ResourceSnapshot& before, const ResourceSnapshot& after,
                                    const std::function<bool(const std::string&)>& sharedMemoryFilter)
{
    std::vector<std::string> result;
    auto add = [&](const std::set<std::string>& was, const std::set<std::string>& is, const char* what,
                   const std::function<bool(const std::string&)>& keep) {
        // Only what is new is listed: {a, b} before and {b, c} after give one entry for c, and the
        // vanished a is not mentioned. An empty filter lets everything through.
        for (const auto& entry : is)
            if (was.count(entry) == 0 && (!keep || keep(entry)))
                result.push_back(std::string(what) + " " + entry);
    };
    add(before.socketFiles, after.socketFiles, "socket file", {});
    add(before.openSockets, after.openSockets, "open socket", {});
    add(before.openMemfds, after.openMemfds, "open", {});
    add(before.engineBlocks, after.engineBlocks, "shared block", {});
    // /dev/shm is machine-wide: other tests running beside this one create
    // entries there, so only the names a test claims as its own are checked.
    if (sharedMemoryFilter)
        add(before.sharedMemory, after.sharedMemory, "/dev/shm entry", sharedMemoryFilter);
    return result;
}
} // namespace linqora::testsupport
