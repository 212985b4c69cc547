// One save of the options, made by a program of its own (options_saver), with each system call
// of that save failed in turn from outside by strace (--inject=CALL:error=E:when=N), at each of
// its occurrences, with the errors that call really gives. After each such save the test looks
// at what the user would find: the old options or the new ones, whole; nothing else in the
// folders added, changed or removed beyond the launcher's own temporary files, which the next
// save clears; a message that names the cause; a program that ended by itself; and never
// "saved" where a call that the new options rest on failed (the new text's write, its sync, the
// cut, the rename) and was not made again.
//
// The calls are failed by what they do, not by the name one C library gives them: the same
// request made by another call (fstat where another C library makes newfstatat) shares its row
// of the table below, and is failed alike.
//
// The same save is also killed, once at the entry of each of its calls at each occurrence
// (--inject=CALL:signal=KILL:when=N; the call is not made). There the user must find the old
// options or the new ones, whole; a file written in place may also hold the new text followed by
// the line breaks that pad it to the old length, which it holds between the write and the cut and
// which read as the new options. Nothing else is touched beyond the launcher's temporary files,
// which the next save clears.
//
// How strace 6.1 counts when=N, as tried here (and as strace(1) puts it, "per syscall and per
// tracee"): every thread and every process has a count of its own of each call, from one, begun
// when strace first sees it; only traced calls count (a call left out by -e trace is neither
// counted nor failed). So when=N fails the Nth call in each thread that makes N of them. Were the
// saver traced from its start, the dynamic loader's openat, read, mmap and close in the main
// thread would take the low numbers of the very calls that a thread made by the save counts from
// one. The saver therefore waits, once started, until strace has attached to it (-p); the counts
// begin there, with nothing but the wait before the save. A clean traced run gives each thread's
// calls and their numbers; every call is traced, not only those the table below fails, so that a
// call the save makes and the table does not know is caught. when=N is used only where, in every
// thread that makes N of that call, the Nth lies inside the save (between the saver's two markers);
// where it would also fail a call outside the save the case is left out, counted and shown. Where
// the Nth call of two threads both lie inside the save (root's main thread looking the user up
// while the save's own thread works), one run fails both, and a finding names both. Each injected
// run is traced as well, and the calls strace says it failed must be among the ones the clean run
// predicted.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_settings.h"
#include "platform/options_saver_unix.h"
#include "platform/options_store/settings_store.h"
#include "platform/program_start/program_lookup_unix.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "text/file_name_text.h"

namespace
{

// ---------------------------------------------------------------------------------------------
// The errors each call is failed with: those its manual page gives that a file system, the
// kernel or another program can cause while the launcher does nothing wrong. A call whose only
// errors come from a wrong argument has none. strace's error= skips the call and returns the
// error: a close so failed leaves the descriptor open, where Linux would have closed it anyway;
// harmless in a program that ends right after.

struct Fault
{
    int error;  // what the call returns; the cause a message must name
    std::vector<std::string_view> only = {};  // where not empty: the line holds one of these
    std::string_view unless = {};             // where not empty: the line does not hold this
    // Not an error: the call is skipped and returns what it returned in the clean run, as a
    // refused setfsuid does; the caller sees the identity unchanged, and error is the cause.
    bool refusal = false;
    // Where not empty: the causes a message may name instead of error, where the library
    // between the save and the call reports the failure as another.
    std::vector<int> reportedAs = {};
    // A signal that came during the call, or a list or value that grew between the call that
    // sized it and this one: the call is made again, and the save goes on.
    bool retried = false;
    // Only where the call names a path (not "" beside a descriptor, nor a descriptor alone):
    // the error a folder on the way gives, which a descriptor already open never does.
    bool byPath = false;
    // What "saved" rests on: the new text written, on the disk, cut to its length, put in the
    // options' place. A save that says "saved" after this failed says what is not true. A sync
    // of a folder aside: the save only asks for that one, once the new text is in.
    bool promised = false;
};

// A call and the faults it is failed with. The C library makes the same request by one call or
// another (fstat by fstat on Debian 13, by newfstatat on 12): every name it may give the request
// by shares the row, so that it is failed alike, whichever this C library makes.
struct CallFaults
{
    std::vector<std::string_view> calls;  // as strace names them
    std::vector<Fault> faults;
};

const std::vector<CallFaults> &faultTable()
{
    static const std::vector<CallFaults> table = {
        // Any open: no permission, no descriptor left. Making a file: a full disk, a read-only
        // one, and for an unnamed file a file system without them (the save then makes a named
        // one instead).
        {{"openat", "open"},
         {{EACCES},
          {EMFILE},
          {ENOSPC, {"O_CREAT", "O_TMPFILE"}},
          {EROFS, {"O_WRONLY", "O_RDWR"}},
          {EOPNOTSUPP, {"O_TMPFILE"}}}},
        // A disk that fails, a signal.
        {{"read"}, {{EIO}, {EINTR}}},
        {{"pread64"}, {{EIO}, {EINTR, {}, {}, false, {}, true}}},
        {{"pwrite64", "write"},
         {{.error = EIO, .promised = true},
          {.error = ENOSPC, .promised = true},
          {EINTR, {}, {}, false, {}, true}}},
        {{"ftruncate"}, {{.error = EIO, .promised = true}, {EINTR}}},
        {{"fsync", "fdatasync"},
         {{.error = EIO, .promised = true}, {.error = ENOSPC, .promised = true}, {EINTR}}},
        {{"close"}, {{EIO}, {EINTR}}},
        // A folder on the way that may not be searched, no memory.
        {{"newfstatat", "fstat", "statx", "stat", "lstat"},
         {{.error = EACCES, .byPath = true}, {ENOMEM}}},
        {{"readlink", "readlinkat"}, {{EACCES}, {EIO}}},
        {{"faccessat2", "faccessat", "access"}, {{EACCES}, {EROFS}, {EIO}}},
        {{"mkdir", "mkdirat"}, {{EACCES}, {ENOSPC}, {EROFS}}},
        // The folder removed while it is read.
        {{"getdents64"}, {{ENOENT}}},
        // A signal while waiting, a lock held by another, no memory for the lock.
        {{"flock"}, {{EINTR, {}, "LOCK_NB", false, {}, true}, {EWOULDBLOCK, {"LOCK_NB"}}, {ENOLCK}}},
        // Not the owner (or an immutable file), a disk that fails.
        {{"fchmod"}, {{EPERM}, {EIO}}},
        {{"fchown"}, {{EPERM}, {EIO}}},
        {{"linkat"}, {{EACCES}, {EIO}, {ENOSPC}}},
        // EBUSY: the file is mounted on its own, as a container's volume is; the save then writes
        // it in place.
        {{"rename", "renameat", "renameat2"},
         {{.error = EACCES, .promised = true}, {EBUSY}, {.error = ENOSPC, .promised = true}}},
        {{"unlink", "unlinkat"}, {{EACCES}, {EIO}}},
        // Extended attributes: a file system that keeps none (so only where the file has none:
        // one that has some is on a file system that keeps them), a list or value that grew
        // between the call that sizes it and the one that reads it (never a call of size 0,
        // which asks for the size), an attribute removed meanwhile, a disk that fails where
        // they are kept apart from the file; setting one: not allowed, no room, a namespace the
        // file system refuses.
        {{"llistxattr"},
         {{ENOTSUP, {") = 0"}}, {ERANGE, {}, ", 0)", false, {}, true}, {EACCES}, {EIO}}},
        {{"flistxattr"}, {{ENOTSUP, {") = 0"}}, {ERANGE, {}, ", 0)", false, {}, true}, {EIO}}},
        {{"lgetxattr"}, {{ENODATA}, {ERANGE, {}, ", 0)", false, {}, true}, {EIO}}},
        {{"fgetxattr"}, {{ENODATA}, {ERANGE, {}, ", 0)", false, {}, true}, {EIO}}},
        {{"fsetxattr"}, {{EPERM}, {ENOSPC}, {ENOTSUP}}},
        {{"fremovexattr"}, {{EPERM}, {ENOTSUP}}},
        // Taking the user's identity on a thread of its own: setfsuid and setfsgid report no
        // error, a refusal leaves the identity as it was (the query, -1, cannot be refused);
        // dropping root's capabilities, which a security module may refuse.
        {{"setgroups"}, {{EPERM}, {ENOMEM}}},
        {{"capset"}, {{EPERM}}},
        {{"setfsuid"}, {{EPERM, {}, "(-1)", true}}},
        {{"setfsgid"}, {{EPERM, {}, "(-1)", true}}},
        // Making that thread: too many threads or no memory; clone3 missing before Linux 5.3,
        // where the C library falls back to clone.
        // The C library reports every failure to make a thread, its stack's memory too, as
        // EAGAIN (pthread_create).
        {{"clone3"}, {{EAGAIN}, {ENOMEM, {}, {}, false, {EAGAIN}}, {ENOSYS}}},
        {{"clone"}, {{EAGAIN}, {ENOMEM, {}, {}, false, {EAGAIN}}}},
        // Memory for the thread's stack, the C library's heap and loaded libraries.
        {{"mmap"}, {{ENOMEM, {}, {}, false, {EAGAIN}}}},
        {{"mprotect"}, {{ENOMEM, {}, {}, false, {EAGAIN}}}},
        {{"munmap"}, {{ENOMEM}}},
        {{"madvise"}, {{EAGAIN}}},
        {{"getrandom"}, {{EAGAIN, {"GRND_NONBLOCK"}}, {EINTR}, {ENOSYS}}},
        // Waiting for the thread, and the C library's locks: woken by a signal, or the value
        // changed before the wait began.
        {{"futex"}, {{EAGAIN, {"FUTEX_WAIT"}}, {EINTR, {"FUTEX_WAIT"}}}},
        // The user database asks the name service cache first.
        {{"socket"}, {{EACCES}, {EMFILE}}},
        {{"connect"}, {{EACCES}, {ECONNREFUSED}}},
        // A new thread's rseq and set_robust_list: a kernel lacks them for every thread or for
        // none, and the main thread's were made long before the save.
        {{"rseq"}, {}},
        {{"set_robust_list"}, {}},
        // The capability library, loaded for the user database, probes the kernel's highest
        // capability by EINVAL, which is its answer, not a fault.
        {{"prctl"}, {}},
        // Fail only on a wrong argument, or never; exit does not return.
        {{"lseek"}, {}},
        {{"fcntl"}, {}},
        {{"rt_sigprocmask"}, {}},
        {{"rt_sigaction"}, {}},
        {{"geteuid"}, {}},
        {{"getuid"}, {}},
        {{"getgid"}, {}},
        {{"getegid"}, {}},
        {{"getpid"}, {}},
        {{"gettid"}, {}},
        {{"exit"}, {}},
        // The kernel never fails brk with an error number: a refused one returns the old break,
        // which no injection can give, and an error number in its place would be taken for a
        // break by the C library.
        {{"brk"}, {}},
    };
    return table;
}

// The system's texts for what a message may name as the cause of fault.
std::vector<std::string> causesOf(const Fault &fault)
{
    std::vector<std::string> causes = {std::strerror(fault.error)};
    for (const int error : fault.reportedAs)
        causes.emplace_back(std::strerror(error));
    return causes;
}

const CallFaults *faultsOf(std::string_view call)
{
    for (const CallFaults &row : faultTable())
        if (std::find(row.calls.begin(), row.calls.end(), call) != row.calls.end())
            return &row;
    return nullptr;
}

// Whether the call names a path of its own: a string that is not empty among its arguments.
bool namesPath(std::string_view line)
{
    const std::size_t quote = line.find('"');
    return quote != std::string_view::npos && quote + 1 < line.size() && line[quote + 1] != '"';
}

bool appliesTo(const Fault &fault, std::string_view line)
{
    if (fault.byPath && !namesPath(line))
        return false;
    if (!fault.unless.empty() && line.find(fault.unless) != std::string_view::npos)
        return false;
    if (fault.only.empty())
        return true;
    return std::any_of(fault.only.begin(), fault.only.end(),
                       [&](std::string_view flag)
                       { return line.find(flag) != std::string_view::npos; });
}

std::string errorName(int error)
{
    const char *name = strerrorname_np(error);
    return name ? name : std::to_string(error);
}

// ---------------------------------------------------------------------------------------------
// Running the saver, with strace or without, each with a deadline far beyond what a save takes:
// a run still going then has hung.

constexpr auto Deadline = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    return int(std::max<long long>(0, left.count()));
}

struct Child
{
    pid_t pid = -1;
    int pidfd = -1;
    bool ended = false;
    bool hung = false;  // killed at the deadline
    int status = 0;
};

using Variables = std::vector<std::pair<std::string, std::string>>;

Child spawn(const std::vector<std::string> &arguments, const Variables &environment, int out,
            int err)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    Child child;
    child.pid = fork();
    if (child.pid == 0)
    {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(out >= 0 ? out : nothing, STDOUT_FILENO);
        dup2(err >= 0 ? err : nothing, STDERR_FILENO);
        for (const auto &[name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child.pid > 0)
        child.pidfd = int(syscall(SYS_pidfd_open, child.pid, 0));
    return child;
}

// Reaps child if it has ended.
bool reap(Child &child)
{
    if (child.ended)
        return true;
    if (waitpid(child.pid, &child.status, WNOHANG) != child.pid)
        return false;
    child.ended = true;
    close(child.pidfd);
    return true;
}

void killAndReap(Child &child, bool hung)
{
    if (child.ended || child.pid <= 0)
        return;
    child.hung = hung;
    kill(child.pid, SIGKILL);
    waitpid(child.pid, &child.status, 0);
    child.ended = true;
    close(child.pidfd);
}

bool endedWell(const Child &child)
{
    return child.ended && WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0;
}

// Waits for child to end, reading what it prints to out meanwhile (until its end, where out is
// not -1); kills it where the deadline comes first. Where the child is traced, a tracer that ends
// with an error first never attached (or died), and the child, which waits for it, is killed then.
void waitFor(Child &child, int out, std::string &printed, Clock::time_point end,
             Child *tracer = nullptr)
{
    bool tracerFailed = false;
    const auto take = [&]
    {
        char buffer[4096];
        const ssize_t got = read(out, buffer, sizeof buffer);
        if (got > 0)
            printed.append(buffer, std::size_t(got));
        else
            out = -1;  // its end: all printed
    };
    while (!reap(child) || out >= 0)
    {
        std::vector<pollfd> watched;
        if (!child.ended)
            watched.push_back({child.pidfd, POLLIN, 0});
        if (tracer && !tracer->ended)
            watched.push_back({tracer->pidfd, POLLIN, 0});
        if (out >= 0)
            watched.push_back({out, POLLIN, 0});
        const int ready = poll(watched.data(), watched.size(), millisecondsUntil(end));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        if (tracer && !tracer->ended && reap(*tracer) && !endedWell(*tracer))
        {
            tracerFailed = true;
            break;
        }
        if (out >= 0 && watched.back().revents)
            take();
    }
    if (!reap(child))
        killAndReap(child, !tracerFailed);
    // Whatever is left to read: the child has ended.
    while (out >= 0)
        take();
}

std::string endShown(const Child &child)
{
    if (child.hung)
        return "still running after " + std::to_string(Deadline.count()) + " s (hung), killed";
    if (WIFSIGNALED(child.status))
        return std::string("killed by ") + sigabbrev_np(WTERMSIG(child.status)) + " (" +
               strsignal(WTERMSIG(child.status)) + ")";
    return "exit status " + std::to_string(WEXITSTATUS(child.status));
}

struct Run
{
    Child saver;
    std::string printed;        // its standard output, without the "ready" line
    std::string said;           // its standard error
    std::string straceProblem;  // where strace itself failed: what it said
};

// The saver run with saverArguments: traced where strace is given (strace attaches once it has
// started, with injections; its trace is files/trace) or plain. files: a folder for the trace and
// what the programs say on their standard error.
Run runSaver(const std::vector<std::string> &saverArguments, const Variables &environment,
             const std::string &strace, const std::vector<std::string> &injections,
             const std::string &files)
{
    const std::string traceFile = files + "/trace";
    const std::string straceErrors = files + "/strace errors";
    const std::string saverErrors = files + "/saver errors";
    const Clock::time_point end = Clock::now() + Deadline;
    const bool traced = !strace.empty();
    std::vector<std::string> arguments = {OPTIONS_SAVER_PATH};
    if (traced)
        arguments.push_back("--traced");
    arguments.insert(arguments.end(), saverArguments.begin(), saverArguments.end());

    Run run;
    int out[2];
    REQUIRE(pipe2(out, O_CLOEXEC) == 0);
    const int said = open(saverErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    run.saver = spawn(arguments, environment, out[1], said);
    close(out[1]);
    close(said);
    REQUIRE(run.saver.pid > 0);

    // Attached only once the saver is past its own start: strace's counts begin there.
    while (traced && run.printed.find('\n') == std::string::npos)
    {
        pollfd watched = {out[0], POLLIN, 0};
        char buffer[256];
        if (poll(&watched, 1, millisecondsUntil(end)) <= 0)
            break;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        run.printed.append(buffer, std::size_t(got));
    }
    if (traced && run.printed.rfind("ready\n", 0) != 0)
        run.straceProblem = "the saver never got ready: printed \"" + run.printed + "\"";
    if (!traced || !run.straceProblem.empty())
    {
        waitFor(run.saver, out[0], run.printed, end);
        close(out[0]);
        run.said = contentsOf(saverErrors);
        return run;
    }
    run.printed.erase(0, 6);

    // -y: each descriptor with the path it stands for, which tells a folder's sync from a file's.
    std::vector<std::string> straceArguments = {strace, "-f", "-qq", "-y", "-o", traceFile};
    straceArguments.push_back("--inject=sched_yield:retval=" + std::to_string(TracedProbe));
    straceArguments.insert(straceArguments.end(), injections.begin(), injections.end());
    straceArguments.push_back("-p");
    straceArguments.push_back(std::to_string(run.saver.pid));
    const int errors = open(straceErrors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Child tracer = spawn(straceArguments, {}, -1, errors);
    close(errors);
    REQUIRE(tracer.pid > 0);

    waitFor(run.saver, out[0], run.printed, end, &tracer);
    close(out[0]);
    run.said = contentsOf(saverErrors);
    std::string ignored;
    waitFor(tracer, -1, ignored, Clock::now() + Deadline);
    if (tracer.hung)
        run.straceProblem = "strace went on after the saver ended";
    else if (!endedWell(tracer))
        run.straceProblem =
            "strace ended with " + endShown(tracer) + ": " + contentsOf(straceErrors);
    return run;
}

// ---------------------------------------------------------------------------------------------
// A trace, by thread: each call with its number among the thread's calls of that name (as strace
// counts for when=), and where it lies: before the save, in it, or after it.

enum class Region
{
    Before,
    Marker,
    Save,
    After,
};

struct Call
{
    std::string name;
    std::string line;  // the call and its result, as strace wrote it
    int number = 0;
    Region region = Region::Before;
    bool injected = false;
};

struct Thread
{
    pid_t tid = 0;
    std::vector<Call> calls;
    std::map<std::string, int> counts;
};

struct Trace
{
    std::vector<Thread> threads;  // the saver's main thread first, then in the order they came
    std::vector<std::string> problems;
};

Trace parseTrace(const std::string &text, pid_t main)
{
    Trace trace;
    trace.threads.push_back({main, {}, {}});
    int markers = 0;
    std::map<pid_t, std::size_t> pending;  // an unfinished call's index, by thread
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        const std::size_t digits = line.find_first_not_of("0123456789");
        if (digits == 0 || digits == std::string_view::npos)
            continue;
        const pid_t tid = pid_t(std::atol(std::string(line.substr(0, digits)).c_str()));
        std::string_view rest = line.substr(digits);
        rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
        auto found = std::find_if(trace.threads.begin(), trace.threads.end(),
                                  [&](const Thread &thread) { return thread.tid == tid; });
        if (found == trace.threads.end())
        {
            trace.threads.push_back({tid, {}, {}});
            found = trace.threads.end() - 1;
        }
        Thread &thread = *found;
        if (rest.starts_with("<... "))
        {
            if (const auto open = pending.find(tid); open != pending.end())
            {
                // Joined into the line strace writes for a call it was not interrupted in.
                Call &call = thread.calls[open->second];
                constexpr std::string_view unfinished = " <unfinished ...>";
                if (call.line.ends_with(unfinished))
                    call.line.resize(call.line.size() - unfinished.size());
                const std::size_t resumed = rest.find("resumed>");
                call.line += rest.substr(resumed == std::string_view::npos ? 0 : resumed + 8);
                call.injected = rest.find("(INJECTED)") != std::string_view::npos;
                pending.erase(open);
            }
            continue;
        }
        if (rest.starts_with("---") || rest.starts_with("+++"))
            continue;
        const std::size_t paren = rest.find('(');
        if (paren == std::string_view::npos)
            continue;
        Call call;
        call.name = std::string(rest.substr(0, paren));
        call.line = std::string(rest);
        call.number = ++thread.counts[call.name];
        call.injected = rest.find("(INJECTED)") != std::string_view::npos;
        const bool isMain = tid == main;
        if (isMain && call.name == SaveMarker)
        {
            ++markers;
            call.region = Region::Marker;
        }
        else if (markers == 1)
            call.region = Region::Save;
        else
        {
            call.region = markers == 0 ? Region::Before : Region::After;
            if (!isMain && call.name != "sched_yield")
                trace.problems.push_back("a thread made by the save calls " + call.name +
                                         " outside it");
        }
        if (!isMain && call.name == SaveMarker)
            trace.problems.push_back("the save itself calls the marker, " + call.name);
        if (rest.find("<unfinished ...>") != std::string_view::npos)
            pending[tid] = thread.calls.size();
        thread.calls.push_back(std::move(call));
    }
    if (markers != 2)
        trace.problems.push_back("the main thread called the marker " + std::to_string(markers) +
                                 " times, not twice");
    return trace;
}

std::string threadName(std::size_t index)
{
    return index == 0 ? "main thread" : "thread " + std::to_string(index + 1);
}

// ---------------------------------------------------------------------------------------------
// What the user finds: every name under the scenario's folder, what it is and holds.

struct Entry
{
    char type = '?';  // f file, d folder, l link, o other
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
    std::string content;  // a file's bytes, a link's text
    ino_t inode = 0;
    std::string attributes;  // extended attributes, name=value;...

    bool operator==(const Entry &other) const
    {
        return type == other.type && mode == other.mode && user == other.user &&
               group == other.group && content == other.content && attributes == other.attributes;
    }
};

using Snapshot = std::map<std::string, Entry>;  // by path under the scenario's folder

std::string attributesOf(const std::string &path)
{
    std::string names(4096, '\0');
    const ssize_t size = llistxattr(path.c_str(), names.data(), names.size());
    if (size <= 0)
        return {};
    names.resize(std::size_t(size));
    std::string shown;
    for (std::size_t at = 0; at < names.size();)
    {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        std::string value(4096, '\0');
        const ssize_t got = lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(std::size_t(std::max<ssize_t>(got, 0)));
        shown += name + "=" + value + ";";
    }
    return shown;
}

void snapshotInto(Snapshot &snapshot, const std::string &root, const std::string &relative)
{
    const std::string folder = relative.empty() ? root : root + "/" + relative;
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (const dirent *entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    closedir(dir);
    for (const std::string &name : names)
    {
        const std::string inside = relative.empty() ? name : relative + "/" + name;
        const std::string path = root + "/" + inside;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        Entry entry;
        entry.mode = st.st_mode & 07777;
        entry.user = st.st_uid;
        entry.group = st.st_gid;
        entry.inode = st.st_ino;
        entry.attributes = attributesOf(path);
        if (S_ISREG(st.st_mode))
        {
            entry.type = 'f';
            entry.content = contentsOf(path);
        }
        else if (S_ISDIR(st.st_mode))
            entry.type = 'd';
        else if (S_ISLNK(st.st_mode))
        {
            entry.type = 'l';
            std::string text(4096, '\0');
            const ssize_t length = readlink(path.c_str(), text.data(), text.size());
            text.resize(std::size_t(std::max<ssize_t>(length, 0)));
            entry.content = text;
        }
        else
            entry.type = 'o';
        snapshot[inside] = entry;
        if (entry.type == 'd')
            snapshotInto(snapshot, root, inside);
    }
}

Snapshot snapshotOf(const std::string &root)
{
    Snapshot snapshot;
    snapshotInto(snapshot, root, "");
    return snapshot;
}

constexpr std::string_view TemporaryStem = ".Reravodidaroz-saving-";

std::string_view nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
}

bool isTemporary(const std::string &path)
{
    return nameOf(path).starts_with(TemporaryStem);
}

std::string shownBytes(std::string_view bytes, std::size_t most = 90)
{
    std::string shown;
    for (const char c : bytes.substr(0, most))
    {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '"' || c == '\\')
            shown += std::string("\\") + c;
        else
            shown += c;
    }
    if (bytes.size() > most)
        shown += "...";
    return "\"" + shown + "\"";
}

std::string shownEntry(const Entry *entry)
{
    if (!entry)
        return "nothing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(entry->mode));
    std::string shown = entry->type == 'f'   ? "a file"
                        : entry->type == 'd' ? "a folder"
                        : entry->type == 'l' ? "a link to " + shownBytes(entry->content)
                                             : "something else";
    shown += std::string(" ") + mode + " " + std::to_string(entry->user) + ":" +
             std::to_string(entry->group);
    if (entry->type == 'f')
        shown += " holding " + shownBytes(entry->content);
    if (!entry->attributes.empty())
        shown += " with attributes " + shownBytes(entry->attributes);
    return shown;
}

const Entry *entryAt(const Snapshot &snapshot, const std::string &path)
{
    const auto found = snapshot.find(path);
    return found == snapshot.end() ? nullptr : &found->second;
}

bool sameEntry(const Entry *a, const Entry *b)
{
    return a == b || (a && b && *a == *b);
}

// ---------------------------------------------------------------------------------------------
// The scenarios: each one's start, made anew in an empty folder before every run.

constexpr std::string_view OldOptions =
    "[Options]\nAltCmdCheck=0\nAltCmdText=Joywedge Zelvo /a\nOptionsText=-joy\n";
constexpr std::string_view UsersSection =
    "\n[Mine]\n; kept by hand\nnote=Kept by the user, \xC3\xB6 and all\n";
// More of the user's, so that a file also has the size options files have: a few hundred bytes.
constexpr std::string_view UsersNotes =
    "\n; The emulators moved to the second disk in the spring; the old folder stays\n"
    "; listed for the backup script, which still looks there first.\n"
    "[Paths]\nold=/mnt/old disk/emulators\nnew=/mnt/second disk/emulators\n"
    "saves=/mnt/second disk/emulators/saves\nshots=/home/shared/pictures/emulators\n";
// What the saver writes: the three values, one of them beyond ASCII.
const std::vector<std::string> NewValues = {"1", "Other \xC3\xA9mulator %f", "-fullscreen"};

bool makeFolder(const std::string &path, bool users = false)
{
    return mkdir(path.c_str(), 0755) == 0 && (!users || handToTheUser(path));
}

struct Scenario
{
    std::string name;
    std::string store;  // the store's folder under the scenario's folder; empty: the user's own
    std::vector<std::string> optionsFiles;  // every name the options text is read under
    bool oneFile = false;                   // those names are one file and stay so
    std::vector<std::string> foldersMade;   // folders a save may make
    bool usersHome = false;  // root in the unprivileged user's home: the folder is HOME
    // Makes the start in base (which is empty); says what could not be made.
    std::function<std::string(const std::string &base)> prepare;
};

std::vector<Scenario> scenarios()
{
    return {
        {"no options file yet in an existing folder",
         "store",
         {"store/Reravodidaroz.conf"},
         false,
         {},
         false,
         [](const std::string &base)
         {
             if (!makeFolder(base + "/store") ||
                 !writeFile(base + "/store/another program.conf", "[General]\nkept=1\n"))
                 return std::string("could not make the folder");
             return std::string();
         }},
        {"an options file that also holds a section of the user's",
         "store",
         {"store/Reravodidaroz.conf"},
         false,
         {},
         false,
         [](const std::string &base)
         {
             const std::string file = base + "/store/Reravodidaroz.conf";
             if (!makeFolder(base + "/store") ||
                 !writeFile(file, std::string(OldOptions) + std::string(UsersSection), 0640))
                 return std::string("could not write the file");
             // An attribute of the user's, which the new file must carry too, and a folder whose
             // new files get an access control list the options file lacks; left out where the
             // file system keeps none.
             const std::string value = "kept";
             if (setxattr(file.c_str(), "user.origin", value.data(), value.size(), 0) != 0 &&
                 errno != ENOTSUP)
                 return std::string("could not set an attribute: ") + std::strerror(errno);
             const std::string inherited = aclBytes(
                 {{0x01, 7}, {0x02, 7, UnprivilegedUser}, {0x04, 5}, {0x10, 7}, {0x20, 0}});
             if (setxattr((base + "/store").c_str(), "system.posix_acl_default", inherited.data(),
                          inherited.size(), 0) != 0 &&
                 errno != ENOTSUP)
                 return std::string("could not set a default access control list: ") +
                        std::strerror(errno);
             return std::string();
         }},
        {"an options file with a second name (a hard link), written in place",
         "store",
         {"store/Reravodidaroz.conf", "dotfiles/Reravodidaroz.conf"},
         true,
         {},
         false,
         [](const std::string &base)
         {
             if (!makeFolder(base + "/store") || !makeFolder(base + "/dotfiles") ||
                 !writeFile(base + "/dotfiles/Reravodidaroz.conf", std::string(OldOptions) +
                                                                       std::string(UsersSection) +
                                                                       std::string(UsersNotes)) ||
                 link((base + "/dotfiles/Reravodidaroz.conf").c_str(),
                      (base + "/store/Reravodidaroz.conf").c_str()) != 0)
                 return std::string("could not make the file and its second name");
             return std::string();
         }},
        {"the options file a symbolic link to a file in another folder",
         "store",
         {"dotfiles/Reravodidaroz.conf"},
         false,
         {},
         false,
         [](const std::string &base)
         {
             if (!makeFolder(base + "/store") || !makeFolder(base + "/dotfiles") ||
                 !writeFile(base + "/dotfiles/Reravodidaroz.conf", std::string(OldOptions)) ||
                 !writeFile(base + "/dotfiles/README", "my dotfiles\n") ||
                 symlink((base + "/dotfiles/Reravodidaroz.conf").c_str(),
                         (base + "/store/Reravodidaroz.conf").c_str()) != 0)
                 return std::string("could not make the file and the link");
             return std::string();
         }},
        {"the store's folder not there yet",
         "config/Reravodidaroz",
         {"config/Reravodidaroz/Reravodidaroz.conf"},
         false,
         {"config", "config/Reravodidaroz"},
         false,
         [](const std::string &) { return std::string(); }},
        {"root saving in an unprivileged user's home, over the user's options file",
         "",
         {".config/Reravodidaroz.conf"},
         false,
         {},
         true,
         [](const std::string &base)
         {
             if (!makeFolder(base + "/.config", true) ||
                 !writeFile(base + "/.config/Reravodidaroz.conf", std::string(OldOptions)) ||
                 !handToTheUser(base + "/.config/Reravodidaroz.conf") ||
                 !writeFile(base + "/.profile", "# the user's\n") ||
                 !handToTheUser(base + "/.profile"))
                 return std::string("could not make the user's files");
             return std::string();
         }},
        // Where a new file is made: whose it is shows whose rights made it.
        {"root saving in an unprivileged user's home, no options file yet",
         "",
         {".config/Reravodidaroz.conf"},
         false,
         {},
         true,
         [](const std::string &base)
         {
             if (!makeFolder(base + "/.config", true) ||
                 !writeFile(base + "/.profile", "# the user's\n") ||
                 !handToTheUser(base + "/.profile"))
                 return std::string("could not make the user's files");
             return std::string();
         }},
    };
}

bool emptyFolder(const std::string &base)
{
    // Children first, so that each folder is empty when removed.
    const Snapshot all = snapshotOf(base);
    for (auto entry = all.rbegin(); entry != all.rend(); ++entry)
    {
        const std::string path = base + "/" + entry->first;
        if ((entry->second.type == 'd' ? rmdir(path.c_str()) : unlink(path.c_str())) != 0)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The checks, the same for every run.

struct Problem
{
    std::string kind;    // what went wrong, the same for every run it happens in
    std::string detail;  // what was seen
};

struct Outcome
{
    bool saved = false;
    bool failed = false;
    std::string reason;
};

Outcome outcomeOf(const std::string &printed)
{
    Outcome outcome;
    if (printed == "saved\n")
        outcome.saved = true;
    else if (printed.rfind("failed\t", 0) == 0 && printed.ends_with("\n"))
    {
        const std::size_t tab = printed.find('\t', 7);
        if (tab != std::string::npos)
        {
            outcome.failed = true;
            outcome.reason = printed.substr(tab + 1, printed.size() - tab - 2);
        }
    }
    return outcome;
}

// The three values as the next start reads them, before the save, after a clean one, and now.
struct Reading
{
    std::string before;
    std::string after;
    std::string now;
};

bool isOptionsFile(const Scenario &scenario, const std::string &path)
{
    return std::find(scenario.optionsFiles.begin(), scenario.optionsFiles.end(), path) !=
           scenario.optionsFiles.end();
}

bool isFolderMade(const Scenario &scenario, const std::string &path)
{
    return std::find(scenario.foldersMade.begin(), scenario.foldersMade.end(), path) !=
           scenario.foldersMade.end();
}

// What the next start reads through the store: the old options or the new ones.
void judgeReading(const Reading &reading, std::vector<Problem> &problems)
{
    if (reading.now != reading.before && reading.now != reading.after)
        problems.push_back({"the next start reads neither the old options nor the new ones",
                            "it reads " + reading.now + "; the old ones: " + reading.before +
                                "; the new ones: " + reading.after});
}

// What an options file holds now.
enum class Held
{
    Old,
    New,
    NewPadded,  // the new text, shorter than the old, not yet cut to its length
    Neither,
};

// now against the old file and the one a clean save leaves; NewPadded only where padded is
// allowed: a file written in place holds its new text followed by line breaks until it is cut.
Held heldBy(const Entry *now, const Entry *old, const Entry *fresh, bool padded)
{
    if (sameEntry(now, old))
        return Held::Old;
    if (sameEntry(now, fresh))
        return Held::New;
    if (padded && now && fresh && now->content.size() > fresh->content.size() &&
        now->content.starts_with(fresh->content) &&
        now->content.find_first_not_of('\n', fresh->content.size()) == std::string::npos)
    {
        Entry cut = *now;
        cut.content.resize(fresh->content.size());
        if (cut == *fresh)
            return Held::NewPadded;
    }
    return Held::Neither;
}

// The options: the old text or the new one, whole, under every name, the same under each (where
// padded, the new text may be followed by line breaks). What the first name holds.
Held judgeOptions(const Scenario &scenario, const Snapshot &before, const Snapshot &after,
                  const Snapshot &seen, bool padded, std::vector<Problem> &problems)
{
    Held first = Held::New;
    for (const std::string &path : scenario.optionsFiles)
    {
        const Entry *now = entryAt(seen, path);
        const Entry *fresh = entryAt(after, path);
        const Held held = heldBy(now, entryAt(before, path), fresh, padded);
        if (path == scenario.optionsFiles.front())
            first = held;
        if (held == Held::Neither)
            problems.push_back(
                {"the options file holds neither the old options nor the new ones",
                 path + " is " + shownEntry(now) + "; the new one is " + shownEntry(fresh)});
    }
    if (scenario.optionsFiles.size() > 1)
    {
        const Entry *front = entryAt(seen, scenario.optionsFiles.front());
        for (const std::string &path : scenario.optionsFiles)
        {
            const Entry *other = entryAt(seen, path);
            if (!front || !other)
                continue;
            if (front->content != other->content)
                problems.push_back({"the options file's names show different options",
                                    scenario.optionsFiles.front() + " holds " +
                                        shownBytes(front->content) + ", " + path + " holds " +
                                        shownBytes(other->content)});
            else if (scenario.oneFile && front->inode != other->inode)
                problems.push_back({"the options file's second name is no longer the same file",
                                    path + " was split from " + scenario.optionsFiles.front()});
        }
    }
    return first;
}

// Nothing else added, changed or removed; the launcher's temporary files aside.
void judgeOthers(const Scenario &scenario, const Snapshot &before, const Snapshot &after,
                 const Snapshot &seen, std::vector<Problem> &problems)
{
    std::set<std::string> names;
    for (const Snapshot *snapshot : {&before, &after, &seen})
        for (const auto &[path, entry] : *snapshot)
            names.insert(path);
    for (const std::string &path : names)
    {
        if (isOptionsFile(scenario, path) || isTemporary(path))
            continue;
        const Entry *now = entryAt(seen, path);
        const Entry *old = entryAt(before, path);
        if (sameEntry(now, old))
            continue;
        if (isFolderMade(scenario, path) && sameEntry(now, entryAt(after, path)))
            continue;
        const std::string what = !old ? "added" : !now ? "removed" : "changed";
        problems.push_back({"something else was " + what,
                            path + " is " + shownEntry(now) + ", was " + shownEntry(old)});
    }
}

// What the user finds after a save that printed printed: against the start (before) and the end
// of a clean save (after), seen now. causes: the system's texts that a failure may name.
std::vector<Problem> judge(const Scenario &scenario, const Snapshot &before, const Snapshot &after,
                           const Snapshot &seen, const Run &run,
                           const std::vector<std::string> &causes, const Reading &reading)
{
    std::vector<Problem> problems;
    judgeReading(reading, problems);
    if (!run.straceProblem.empty())
        problems.push_back({"strace itself failed", run.straceProblem});
    if (!endedWell(run.saver))
        problems.push_back({"the saver did not end by itself with status 0",
                            endShown(run.saver) + "; printed " + shownBytes(run.printed)});
    const Outcome outcome = outcomeOf(run.printed);
    if (endedWell(run.saver) && !outcome.saved && !outcome.failed)
        problems.push_back(
            {"printed neither \"saved\" nor \"failed\"", "printed " + shownBytes(run.printed)});

    // A save that ended by itself never leaves the new text uncut.
    judgeOptions(scenario, before, after, seen, false, problems);
    const bool allNew = std::all_of(scenario.optionsFiles.begin(), scenario.optionsFiles.end(),
                                    [&](const std::string &path) {
                                        return sameEntry(entryAt(seen, path), entryAt(after, path));
                                    });
    if (outcome.saved && !allNew)
        problems.push_back({"printed \"saved\" but the new options are not there",
                            scenario.optionsFiles.front() + " is " +
                                shownEntry(entryAt(seen, scenario.optionsFiles.front()))});
    judgeOthers(scenario, before, after, seen, problems);

    // A failure names its cause.
    if (outcome.failed && std::none_of(causes.begin(), causes.end(),
                                       [&](const std::string &cause)
                                       { return outcome.reason.find(cause) != std::string::npos; }))
    {
        std::string expected;
        for (const std::string &cause : causes)
            expected += (expected.empty() ? "\"" : " or \"") + cause + "\"";
        problems.push_back({"failed without naming the cause " + expected,
                            "the reason given: " + shownBytes(outcome.reason, 200)});
    }
    return problems;
}

// Where two files' texts part, which their openings shown cut short may not show: "; they part at
// byte 398 of 412 and 398: \"\n\n...\" where the other has nothing".
std::string contentsParted(const Entry *one, const Entry *other)
{
    if (!one || !other || one->type != 'f' || other->type != 'f' || one->content == other->content)
        return {};
    const auto [at, ignored] = std::mismatch(one->content.begin(), one->content.end(),
                                             other->content.begin(), other->content.end());
    const std::size_t from = std::size_t(at - one->content.begin());
    auto rest = [&](const std::string &content)
    {
        return from < content.size() ? shownBytes(std::string_view(content).substr(from), 40)
                                     : std::string("nothing");
    };
    return "; they part at byte " + std::to_string(from) + " of " +
           std::to_string(one->content.size()) + " and " + std::to_string(other->content.size()) +
           ": " + rest(one->content) + " where the other has " + rest(other->content);
}

// After the run, a clean save: it succeeds, leaves no temporary file, and the whole folder is as
// a clean save leaves it.
// Whether now is wanted but for line breaks at its end: the padding a kill between an in-place
// write and the cut leaves, which reads as nothing, and which the next save keeps with the
// rest of what the file holds beyond the options.
bool paddedOnly(const Entry *now, const Entry *wanted)
{
    if (!now || !wanted || now->type != 'f' || wanted->type != 'f' ||
        !now->content.starts_with(wanted->content))
        return false;
    Entry unpadded = *now;
    unpadded.content = wanted->content;
    return sameEntry(&unpadded, wanted) &&
           now->content.find_first_not_of('\n', wanted->content.size()) == std::string::npos;
}

std::vector<Problem> judgeNextSave(const Snapshot &after, const Snapshot &seen, const Run &run,
                                   bool paddingKept = false)
{
    std::vector<Problem> problems;
    const Outcome outcome = outcomeOf(run.printed);
    if (!endedWell(run.saver) || !outcome.saved)
        problems.push_back({"the clean save that followed did not succeed",
                            endShown(run.saver) + "; printed " + shownBytes(run.printed)});
    std::set<std::string> names;
    for (const Snapshot *snapshot : {&after, &seen})
        for (const auto &[path, entry] : *snapshot)
            names.insert(path);
    for (const std::string &path : names)
    {
        const Entry *now = entryAt(seen, path);
        const Entry *wanted = entryAt(after, path);
        if (sameEntry(now, wanted) || (paddingKept && paddedOnly(now, wanted)))
            continue;
        if (isTemporary(path) && !wanted)
            problems.push_back({"the clean save that followed left a temporary file behind", path});
        else
            problems.push_back(
                {"after the clean save that followed, the folder differs from "
                 "what a clean save leaves",
                 path + " is " + shownEntry(now) + ", a clean save leaves " + shownEntry(wanted) +
                     contentsParted(now, wanted)});
    }
    return problems;
}

// ---------------------------------------------------------------------------------------------
// The sweep.

// A call of the save failed by one strace run: when=number of name, and the calls it hits, one
// per thread that makes that many.
struct Target
{
    std::string name;
    int number = 0;
    std::vector<std::pair<std::size_t, const Call *>> hits;  // thread index, call
};

// The trace line shown in a finding: the scenario's folder left out, cut short.
// A path as strace writes it: the bytes beyond ASCII in octal.
std::string straceEscaped(const std::string &path)
{
    std::string escaped;
    for (const unsigned char c : path)
    {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            escaped += char(c);
        else
        {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
            escaped += octal;
        }
    }
    return escaped;
}

std::string shownCall(const std::string &line, const std::string &base)
{
    const std::string escaped = straceEscaped(base);
    std::string shown = line;
    for (std::size_t at; !escaped.empty() && (at = shown.find(escaped)) != std::string::npos;)
        shown.replace(at, escaped.size(), "$DIR");
    if (shown.size() > 150)
        shown = shown.substr(0, 150) + "...";
    return shown;
}

// One kind of problem in one scenario, with the call and error it came with: the occurrences of
// the call it came at (true where the run failed two threads' calls), and what was seen.
struct Finding
{
    std::map<int, bool> numbers;
    std::vector<std::string> details;
};

struct Tally
{
    int runs = 0;
    int saved = 0;
    int failed = 0;
    int leftOut = 0;
};

// What a scenario's runs have in common.
struct Sweep
{
    const Scenario &scenario;
    std::string base;
    std::string strace;
    std::string files;  // a folder of the test's own for the trace and what the programs say
    std::vector<std::string> values;  // what the saver writes
    std::vector<std::string> saverArguments;
    Variables environment;
    Snapshot before;
    Snapshot after;

    std::string prepare() const
    {
        if (!emptyFolder(base))
            return "could not empty " + base;
        if (const std::string problem = scenario.prepare(base); !problem.empty())
            return problem;
        if (!before.empty() && snapshotOf(base) != before)
            return "the scenario's start came out different";
        return {};
    }

    Run run(const std::vector<std::string> &injections) const
    {
        return runSaver(saverArguments, environment, strace, injections, files);
    }

    Run runPlain() const { return runSaver(saverArguments, environment, {}, {}, files); }

    Trace trace(pid_t main) const { return parseTrace(contentsOf(files + "/trace"), main); }

    // The three values, read here as the launcher's next start reads them.
    std::string readBack() const
    {
        std::optional<Environment> home, config;
        if (scenario.usersHome)
        {
            home.emplace("HOME", base);
            config.emplace("XDG_CONFIG_HOME", "");
        }
        const platform::SettingsStore store =
            scenario.store.empty()
                ? platform::SettingsStore()
                : platform::SettingsStore(DecodeFileName(base + "/" + scenario.store));
        const std::array<std::u16string_view, 3> keys = {UseOtherKey, OtherCommandKey, OptionsKey};
        std::string shown;
        for (const auto &value : store.read(SettingsSection, keys))
            shown += (shown.empty() ? "" : ", ") +
                     (value ? shownBytes(EncodeFileName(*value)) : std::string("none"));
        return shown;
    }
};

// The clean traced run: the save's calls, by thread. Where the addresses are random, it is made
// until two in a row make the same calls, so that an odd one (a thread's heap that came out
// aligned and was trimmed with one munmap instead of two) does not decide the runs; a few times
// at most.
Trace cleanRun(const Sweep &sweep, bool fixedLayout)
{
    constexpr int Tries = 8;
    std::string previous;
    for (int tried = 1;; ++tried)
    {
        {
            const std::string problem = sweep.prepare();
            REQUIRE_MESSAGE(problem.empty(), problem);
        }
        const Run clean = sweep.run({});
        REQUIRE_MESSAGE(clean.straceProblem.empty(), clean.straceProblem);
        REQUIRE_MESSAGE(endedWell(clean.saver), endShown(clean.saver) << " " << clean.said);
        REQUIRE_MESSAGE(clean.printed == "saved\n", "the clean save printed " << clean.printed);
        Trace trace = sweep.trace(clean.saver.pid);
        std::string calls;
        for (const Thread &thread : trace.threads)
        {
            calls += "|";
            for (const Call &call : thread.calls)
                if (call.region == Region::Save)
                    calls += call.name + " ";
        }
        if (fixedLayout || calls == previous)
            return trace;
        REQUIRE_MESSAGE(tried < Tries, "the clean save made other calls in each of "
                                           << Tries << " runs in a row: " << calls);
        previous = calls;
    }
}

// A clean save itself: the new values, the old file's other section, owner, permissions and
// attributes kept, nothing of the launcher's left.
void checkCleanSave(const Sweep &sweep)
{
    for (const auto &entry : sweep.after)
        REQUIRE_MESSAGE(!nameOf(entry.first).starts_with(".Reravodidaroz-"), entry.first);
    for (const std::string &path : sweep.scenario.optionsFiles)
    {
        const Entry *saved = entryAt(sweep.after, path);
        REQUIRE(saved);
        for (const std::string &value : sweep.values)
            CHECK_MESSAGE(saved->content.find("=" + value + "\n") != std::string::npos,
                          path << " lacks " << value);
        const Entry *old = entryAt(sweep.before, path);
        for (const std::string_view users : {UsersSection, UsersNotes})
            if (old && old->content.find(users) != std::string::npos)
                CHECK(saved->content.find(users) != std::string::npos);
        if (old)
        {
            CHECK(saved->user == old->user);
            CHECK(saved->mode == old->mode);
            CHECK(saved->attributes == old->attributes);
        }
    }
}

// "; main thread: 0 calls before the save, 26 in it", for each thread.
std::string threadsShown(const Trace &trace)
{
    std::string shown;
    for (std::size_t index = 0; index < trace.threads.size(); ++index)
    {
        int before = 0, in = 0;
        for (const Call &call : trace.threads[index].calls)
            if (call.region == Region::Before && call.name != "sched_yield")
                ++before;
            else if (call.region == Region::Save)
                ++in;
        shown += "; " + threadName(index) + ": " + std::to_string(before) +
                 " calls before the save, " + std::to_string(in) + " in it";
    }
    return shown;
}

// How many of each call the save makes, in all its threads: "close x7, fsync x2".
std::string callsShown(const Trace &trace)
{
    std::map<std::string, int> made;
    for (const Thread &thread : trace.threads)
        for (const Call &call : thread.calls)
            if (call.region == Region::Save)
                ++made[call.name];
    std::string calls;
    for (const auto &[name, count] : made)
        calls += (calls.empty() ? "" : ", ") + name + " x" + std::to_string(count);
    return calls;
}

// The save's calls named by wanted, at each of their numbers: one target per (call, number),
// with the calls when=number hits, one per thread that makes that many. One that would also hit
// a call outside the save is left out, and shown in leftOut instead.
std::vector<Target> targetsOf(const Trace &trace, const std::string &base,
                              const std::function<bool(const std::string &)> &wanted,
                              std::vector<std::string> &leftOut)
{
    std::map<std::pair<std::string, int>, Target> targets;
    for (const Thread &thread : trace.threads)
        for (const Call &call : thread.calls)
            if (call.region == Region::Save && wanted(call.name))
                targets[{call.name, call.number}] = {call.name, call.number, {}};
    std::vector<Target> kept;
    for (auto &[key, target] : targets)
    {
        bool outside = false;
        for (std::size_t index = 0; index < trace.threads.size(); ++index)
            for (const Call &call : trace.threads[index].calls)
                if (call.name == target.name && call.number == target.number)
                {
                    if (call.region == Region::Save)
                        target.hits.push_back({index, &call});
                    else
                    {
                        outside = true;
                        leftOut.push_back(
                            target.name + " #" + std::to_string(target.number) +
                            " would also hit the " + threadName(index) +
                            "'s call outside the save: " + shownCall(call.line, base));
                    }
                }
        if (!outside)
            kept.push_back(std::move(target));
    }
    return kept;
}

// The calls target hits, as a finding shows them.
std::string whereShown(const Target &target, const std::string &base)
{
    std::string where;
    for (const auto &[index, call] : target.hits)
        where += std::string(where.empty() ? "" : " and ") + threadName(index) + "'s " +
                 shownCall(call->line, base);
    return where;
}

std::string occurrenceOf(const Target &target)
{
    return target.name + " #" + std::to_string(target.number);
}

// Keeps problems, those of a run at target, as findings under what (the call, and the fault).
void record(std::map<std::string, Finding> &findings, const std::string &what, const Target &target,
            const std::string &where, const Run &run, const std::vector<Problem> &problems)
{
    for (const Problem &problem : problems)
    {
        Finding &finding = findings[what + ": " + problem.kind];
        finding.numbers[target.number] = target.hits.size() > 1;
        std::string detail = "at " + occurrenceOf(target) + " (" + where + "): " + problem.detail;
        if (!run.said.empty())
            detail += "; the saver said " + shownBytes(run.said, 200);
        if (finding.details.size() < 2)
            finding.details.push_back(detail);
    }
}

void report(const std::string &name, const std::map<std::string, Finding> &findings)
{
    for (const auto &[what, finding] : findings)
    {
        std::string numbers;
        for (const auto &[number, both] : finding.numbers)
            numbers += (numbers.empty() ? "#" : ", #") + std::to_string(number) +
                       (both ? " (two threads)" : "");
        std::string details;
        for (const std::string &detail : finding.details)
            details += "\n    e.g. " + detail;
        FAIL_CHECK(name << ": " << what << "\n  at " << numbers << details);
    }
}

// strace's option that fails target with fault.
std::string injectionOf(const Target &target, const Fault &fault)
{
    std::string injection = "--inject=" + target.name;
    if (fault.refusal)
    {
        // What the call returned in the clean run, now without it having been made.
        const std::string &line = target.hits.front().second->line;
        const std::size_t equals = line.rfind(" = ");
        injection += ":retval=" + std::to_string(std::atol(line.c_str() + equals + 3));
    }
    else
        injection += ":error=" + errorName(fault.error);
    return injection + ":when=" + std::to_string(target.number);
}

// strace's option that kills the saver at the entry of target, before the call is made: the
// kernel makes no call a fatal signal is pending for.
std::string killOf(const Target &target)
{
    return "--inject=" + target.name + ":signal=KILL:when=" + std::to_string(target.number);
}

enum class Strike
{
    Fail,  // the call returns an error, or a value, without being made
    Kill,  // the saver is killed at the call's entry
};

bool killedByKill(const Child &child)
{
    return child.ended && !child.hung && WIFSIGNALED(child.status) &&
           WTERMSIG(child.status) == SIGKILL;
}

// The calls of trace that strace struck: those it failed, which it marks; for a kill, a
// thread's last call where it is of target's name and number and never returned (every
// thread's last call is cut short by the kill, but only the struck one can be target's).
std::vector<std::pair<std::size_t, const Call *>> struck(const Trace &trace, const Target &target,
                                                         Strike strike)
{
    std::vector<std::pair<std::size_t, const Call *>> calls;
    for (std::size_t index = 0; index < trace.threads.size(); ++index)
    {
        const std::vector<Call> &made = trace.threads[index].calls;
        if (strike == Strike::Fail)
        {
            for (const Call &call : made)
                if (call.injected && call.name != "sched_yield")
                    calls.push_back({index, &call});
        }
        else if (!made.empty() && made.back().name == target.name &&
                 made.back().number == target.number &&
                 (made.back().line.ends_with("= ?") ||
                  made.back().line.ends_with("<unfinished ...>")))
            calls.push_back({index, &made.back()});
    }
    return calls;
}

struct Injected
{
    Run run;
    bool landed = false;               // strace struck one of the calls predicted
    std::vector<Problem> unpredicted;  // and those it struck that were not
};

// A run with injection, from the scenario's start. Where the addresses are random, the predicted
// call may not be made (see cleanRun); and on a busy machine strace may now and then name another
// thread for the call it struck as a process dies, beside the call it really struck or in its
// place. Such a run is made again, a few times: a strike that misses, or strays, every time is a
// finding.
Injected runInjected(const Sweep &sweep, const Target &target, const std::string &injection,
                     Strike strike)
{
    Injected made;
    for (int attempt = 0; attempt < 5 && !(made.landed && made.unpredicted.empty()); ++attempt)
    {
        {
            const std::string problem = sweep.prepare();
            REQUIRE_MESSAGE(problem.empty(), problem);
        }
        made.run = sweep.run({injection});
        made.landed = false;
        made.unpredicted.clear();
        const Trace injected = sweep.trace(made.run.saver.pid);
        for (const auto &[index, call] : struck(injected, target, strike))
        {
            const bool predicted =
                call->name == target.name && call->number == target.number &&
                std::any_of(target.hits.begin(), target.hits.end(),
                            [&, thread = index](const auto &hit) { return hit.first == thread; });
            made.landed = made.landed || predicted;
            if (!predicted)
                made.unpredicted.push_back(
                    {strike == Strike::Fail ? "strace failed a call the clean run did not predict"
                                            : "strace killed at a call the clean run did not "
                                              "predict",
                     threadName(index) + "'s " + occurrenceOf({call->name, call->number, {}})});
        }
        if (strike == Strike::Kill && !killedByKill(made.run.saver))
            made.landed = false;
    }
    return made;
}

// The start of a sweep of scenario in base, whose save writes values.
Sweep sweepOf(const Scenario &scenario, const std::string &base, const std::string &strace,
              const std::string &files, const std::vector<std::string> &values)
{
    Sweep sweep{scenario, base, strace, files, values, {}, {}, {}, {}};
    sweep.saverArguments = {scenario.store.empty() ? std::string() : base + "/" + scenario.store};
    sweep.saverArguments.insert(sweep.saverArguments.end(), values.begin(), values.end());
    if (scenario.usersHome)
        sweep.environment = {{"HOME", base}, {"XDG_CONFIG_HOME", ""}};
    return sweep;
}

// The start and the end of a clean save, as found and as read, and the calls it makes; none
// where the trace cannot be followed (each problem failed).
std::optional<Trace> beginSweep(Sweep &sweep, Reading &reading, bool fixedLayout)
{
    {
        const std::string problem = sweep.prepare();
        REQUIRE_MESSAGE(problem.empty(), problem);
    }
    sweep.before = snapshotOf(sweep.base);
    reading.before = sweep.readBack();
    Trace trace = cleanRun(sweep, fixedLayout);
    sweep.after = snapshotOf(sweep.base);
    reading.after = sweep.readBack();
    checkCleanSave(sweep);
    for (const std::string &problem : trace.problems)
        FAIL_CHECK(sweep.scenario.name << ": " << problem);
    if (!trace.problems.empty())
        return std::nullopt;
    return trace;
}

// The next save, as the user's next Play makes it, after a run; paddingKept: after a kill that
// left the file padded.
std::vector<Problem> nextSave(const Sweep &sweep, bool paddingKept = false)
{
    const Run next = sweep.runPlain();
    return judgeNextSave(sweep.after, snapshotOf(sweep.base), next, paddingKept);
}

// Whether the call in line acts on a folder of the scenario's: the descriptor it names first,
// with the path strace gives it (-y), is the scenario's folder or one in it.
bool onFolder(const Sweep &sweep, const std::string &line)
{
    const std::size_t open = line.find('<');
    const std::size_t close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos)
        return false;
    const std::string path = line.substr(open + 1, close - open - 1);
    if (path == straceEscaped(sweep.base))
        return true;
    return std::any_of(sweep.after.begin(), sweep.after.end(),
                       [&](const auto &entry) {
                           return entry.second.type == 'd' &&
                                  path == straceEscaped(sweep.base + "/" + entry.first);
                       });
}

void sweepScenario(const Scenario &scenario, const std::string &strace, bool fixedLayout,
                   Tally &tally)
{
    TestFolder folder;
    TestFolder files;
    const std::string base = bytesOf(folder.path());
    if (scenario.usersHome)
        REQUIRE(handToTheUser(base));
    Sweep sweep = sweepOf(scenario, base, strace, bytesOf(files.path()), NewValues);
    Reading reading;
    const std::optional<Trace> trace = beginSweep(sweep, reading, fixedLayout);
    if (!trace)
        return;

    std::set<std::string> unlisted;
    for (const Thread &thread : trace->threads)
        for (const Call &call : thread.calls)
            if (call.region == Region::Save && !faultsOf(call.name))
                unlisted.insert(call.name);
    for (const std::string &name : unlisted)
        FAIL_CHECK(scenario.name << ": the save calls " << name
                                 << ", which the table of faults does not list");

    std::map<std::string, Finding> findings;
    std::vector<std::string> leftOut;
    std::set<std::string> failedYetNew;
    int twoThreads = 0;
    const int runsBefore = tally.runs;
    const std::vector<Target> targets = targetsOf(
        *trace, base, [](const std::string &name) { return faultsOf(name) != nullptr; }, leftOut);
    tally.leftOut += int(leftOut.size());
    for (const Target &target : targets)
    {
        twoThreads += target.hits.size() > 1 ? 1 : 0;
        const std::string where = whereShown(target, base);
        for (const Fault &fault : faultsOf(target.name)->faults)
        {
            if (std::none_of(target.hits.begin(), target.hits.end(),
                             [&](const auto &hit) { return appliesTo(fault, hit.second->line); }))
                continue;
            const Injected injected =
                runInjected(sweep, target, injectionOf(target, fault), Strike::Fail);
            const Run &run = injected.run;
            ++tally.runs;
            const Outcome outcome = outcomeOf(run.printed);
            tally.saved += outcome.saved ? 1 : 0;
            tally.failed += outcome.failed ? 1 : 0;
            reading.now = sweep.readBack();
            std::vector<Problem> problems = judge(scenario, sweep.before, sweep.after,
                                                  snapshotOf(base), run, causesOf(fault), reading);
            problems.insert(problems.end(), injected.unpredicted.begin(),
                            injected.unpredicted.end());
            if (!injected.landed && run.straceProblem.empty())
                problems.push_back(
                    {"strace failed none of the calls the clean run predicted", where});
            if (outcome.saved && injected.landed && fault.promised &&
                std::any_of(target.hits.begin(), target.hits.end(),
                            [&](const auto &hit) { return !onFolder(sweep, hit.second->line); }))
                problems.push_back(
                    {"printed \"saved\" though a call that the new options rest on failed",
                     where});
            if (fault.retried && outcome.failed)
                problems.push_back({"gave up on a call that is made again (one a signal interrupted, "
                                    "or one whose list or value grew meanwhile)",
                                    "the reason given: " + shownBytes(outcome.reason, 200)});
            // Not wrong in itself (a folder that could not be synced after the rename), but
            // worth knowing: the user is told the save failed while the new options are in.
            if (outcome.failed && reading.now == reading.after && reading.now != reading.before)
                failedYetNew.insert(occurrenceOf(target) + " " + errorName(fault.error));

            for (Problem &problem : nextSave(sweep))
                problems.push_back(std::move(problem));
            record(findings,
                   target.name + " " + errorName(fault.error) + (fault.refusal ? " (refused)" : ""),
                   target, where, run, problems);
        }
    }

    report(scenario.name, findings);
    std::string shown = scenario.name + ": " + std::to_string(tally.runs - runsBefore) +
                        " runs of (call, occurrence, error)" + threadsShown(*trace) +
                        "; the save's calls: " + callsShown(*trace);
    if (twoThreads > 0)
        shown += "; " + std::to_string(twoThreads) +
                 " (call, occurrence) fail a call in each of two threads at once";
    if (!failedYetNew.empty())
    {
        shown += "; said \"failed\" while the next start reads the new options:";
        for (const std::string &one : failedYetNew)
            shown += " " + one + ";";
    }
    if (!leftOut.empty())
        shown += "; left out, as strace cannot fail only the save's call:";
    for (const std::string &one : leftOut)
        shown += "\n  " + one;
    MESSAGE(shown);
}

// ---------------------------------------------------------------------------------------------
// The kill sweep: the saver killed at the entry of each call of the save, at each occurrence,
// where a crash of the launcher or the user's kill -9 may stop it.

// A file with several names is written in place; every other one is replaced by a new file.
bool writtenInPlace(const Scenario &scenario)
{
    return scenario.oneFile;
}

// What a killed save leaves: the old options or the new ones, whole (where the file is written in
// place, the new text may still be followed by the line breaks that pad it to the old length);
// the next start reads the one or the other; nothing else in the folders touched but the
// launcher's temporary files. The saver ended by the kill at the predicted call, else the kill
// did not land where it was meant to. held: what the options file holds.
std::vector<Problem> judgeKilled(const Scenario &scenario, const Snapshot &before,
                                 const Snapshot &after, const Snapshot &seen,
                                 const Injected &injected, const std::string &where,
                                 const Reading &reading, Held &held)
{
    std::vector<Problem> problems;
    const Run &run = injected.run;
    if (!run.straceProblem.empty())
        problems.push_back({"strace itself failed", run.straceProblem});
    else if (!killedByKill(run.saver))
        problems.push_back({"the saver was not killed: the kill did not land",
                            endShown(run.saver) + "; printed " + shownBytes(run.printed) +
                                "; meant for " + where});
    else if (!injected.landed)
        problems.push_back({"the saver was killed, but at none of the calls predicted", where});
    problems.insert(problems.end(), injected.unpredicted.begin(), injected.unpredicted.end());
    judgeReading(reading, problems);
    held = judgeOptions(scenario, before, after, seen, writtenInPlace(scenario), problems);
    judgeOthers(scenario, before, after, seen, problems);
    return problems;
}

// How the new text's length compares with the old one's.
enum class NewLength
{
    Any,      // no old text, or the comparison does not matter
    Longer,   // written in place, nothing to cut
    Shorter,  // written in place: padded with line breaks, then cut
};

// A scenario swept with kills, and the values its save writes.
struct KillRow
{
    std::string_view scenario;  // a scenario's name
    std::vector<std::string> values;
    NewLength length = NewLength::Any;
};

// Values whose text is shorter than the old options': "zelvo" for "Joywedge Zelvo /a".
const std::vector<std::string> ShorterValues = {"1", "zelvo", "-f"};

const std::vector<KillRow> &killRows()
{
    static const std::vector<KillRow> rows = {
        {"no options file yet in an existing folder", NewValues},
        {"an options file that also holds a section of the user's", NewValues},
        {"an options file with a second name (a hard link), written in place", NewValues,
         NewLength::Longer},
        {"an options file with a second name (a hard link), written in place", ShorterValues,
         NewLength::Shorter},
        {"the options file a symbolic link to a file in another folder", NewValues},
        {"the store's folder not there yet", NewValues},
        {"root saving in an unprivileged user's home, over the user's options file", NewValues},
        {"root saving in an unprivileged user's home, no options file yet", NewValues},
    };
    return rows;
}

struct KillTally
{
    int runs = 0;
    std::map<Held, int> held;  // what the options file held after each run
    int temporaries = 0;       // runs that left a temporary file of the launcher's
};

std::string lengthShown(const Snapshot &before, const Snapshot &after, const std::string &path)
{
    const Entry *old = entryAt(before, path);
    const Entry *fresh = entryAt(after, path);
    if (!old || !fresh)
        return "a new file of " + std::to_string(fresh ? fresh->content.size() : 0) + " bytes";
    return std::to_string(old->content.size()) + " bytes, then " +
           std::to_string(fresh->content.size());
}

void killScenario(const KillRow &row, const Scenario &scenario, const std::string &strace,
                  bool fixedLayout, KillTally &tally, std::string &shown)
{
    const auto started = Clock::now();
    TestFolder folder;
    TestFolder files;
    const std::string base = bytesOf(folder.path());
    if (scenario.usersHome)
        REQUIRE(handToTheUser(base));
    Sweep sweep = sweepOf(scenario, base, strace, bytesOf(files.path()), row.values);
    Reading reading;
    const std::optional<Trace> trace = beginSweep(sweep, reading, fixedLayout);
    if (!trace)
        return;

    // The row sweeps what it says it does: a text that grows, or one that shrinks and is cut.
    const std::string &path = scenario.optionsFiles.front();
    if (row.length != NewLength::Any)
    {
        const Entry *old = entryAt(sweep.before, path);
        const Entry *fresh = entryAt(sweep.after, path);
        REQUIRE(old);
        REQUIRE(fresh);
        REQUIRE(writtenInPlace(scenario));
        REQUIRE_MESSAGE(
            (row.length == NewLength::Shorter ? fresh->content.size() < old->content.size()
                                              : fresh->content.size() > old->content.size()),
            scenario.name << ": " << lengthShown(sweep.before, sweep.after, path));
    }

    std::map<std::string, Finding> findings;
    std::vector<std::string> leftOut;
    const std::vector<Target> targets = targetsOf(
        *trace, base, [](const std::string &) { return true; }, leftOut);
    for (const Target &target : targets)
    {
        const std::string where = whereShown(target, base);
        const Injected injected =
            runInjected(sweep, target, killOf(target), Strike::Kill);
        ++tally.runs;
        reading.now = sweep.readBack();
        const Snapshot seen = snapshotOf(base);
        Held held = Held::Neither;
        std::vector<Problem> problems =
            judgeKilled(scenario, sweep.before, sweep.after, seen, injected, where, reading, held);
        ++tally.held[held];
        if (std::any_of(seen.begin(), seen.end(),
                        [](const auto &entry) { return isTemporary(entry.first); }))
            ++tally.temporaries;
        for (Problem &problem : nextSave(sweep, held == Held::NewPadded))
            problems.push_back(std::move(problem));
        record(findings, target.name + " killed", target, where, injected.run, problems);
    }
    // Only a kill between the write and the cut shows the padding: the row is there for it.
    if (row.length == NewLength::Shorter)
        CHECK_MESSAGE(tally.held[Held::NewPadded] > 0,
                      scenario.name << ": no kill fell between the write of the shorter text "
                                       "and the cut");

    const std::string name =
        scenario.name + " (" + lengthShown(sweep.before, sweep.after, path) + ")";
    report(name, findings);
    shown +=
        "\n  " + name + ": " + std::to_string(tally.runs) +
        " kill runs; left the options as they were " + std::to_string(tally.held[Held::Old]) +
        " times, the new text " + std::to_string(tally.held[Held::New]) +
        ", the new followed by line breaks " + std::to_string(tally.held[Held::NewPadded]) +
        "; a temporary file left in " + std::to_string(tally.temporaries) + "; in " +
        std::to_string(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()) +
        " ms";
    if (!leftOut.empty())
        shown += "; left out, as strace cannot kill only at the save's call:";
    for (const std::string &one : leftOut)
        shown += "\n    " + one;
}

// ---------------------------------------------------------------------------------------------
// What both sweeps need of the machine.

// The sanitizer's runtime maps and unmaps memory of its own in the middle of the save, and stops
// the program where an allocation fails: the calls would no longer be the save's. GCC says so by
// a macro, clang by a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPTIONS_SWEEP_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(OPTIONS_SWEEP_SANITIZED)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// strace, where the saver can be traced with it here; empty, and said why, where not.
std::string usableStrace()
{
    if (Sanitized)
    {
        MESSAGE("skipped: built with AddressSanitizer, whose own system calls mix with the save's");
        return {};
    }
    const std::string strace = platform::FindOnSearchPath("strace").path;
    if (strace.empty())
    {
        MESSAGE("skipped: strace is not installed (Debian package strace)");
        return {};
    }
    // A trivial traced run first: ptrace may be refused here (a container's seccomp profile,
    // Yama's ptrace_scope 3, a tracer already attached).
    TestFolder files;
    const Run probe = runSaver({"--probe"}, {}, strace, {}, bytesOf(files.path()));
    if (!probe.straceProblem.empty() || probe.printed != "traced\n")
    {
        MESSAGE("skipped: strace cannot trace here (ptrace not permitted?): "
                << probe.straceProblem << " " << probe.printed);
        return {};
    }
    return strace;
}

// The same addresses in every run of the saver, so that every run makes the same calls: the C
// library trims a new thread's heap with one munmap or two, by where it lies. Inherited by the
// programs started from here on; put back at the end.
struct FixedLayout
{
    const int before = personality(0xffffffff);
    const bool fixed = before != -1 && personality(unsigned(before) | ADDR_NO_RANDOMIZE) != -1 &&
                       (personality(0xffffffff) & ADDR_NO_RANDOMIZE) != 0;
    FixedLayout()
    {
        if (!fixed)
            MESSAGE(
                "the system keeps addresses random here (personality refused): a run whose "
                "call was not made is made again");
    }
    ~FixedLayout()
    {
        if (before != -1)
            personality(unsigned(before));
    }
    FixedLayout(const FixedLayout &) = delete;
    FixedLayout &operator=(const FixedLayout &) = delete;
};

const Scenario *scenarioNamed(const std::vector<Scenario> &all, std::string_view name)
{
    for (const Scenario &scenario : all)
        if (scenario.name == name)
            return &scenario;
    return nullptr;
}

}  // namespace

TEST_CASE("each system call of a save, failed in turn, leaves old or new options and says why")
{
    const std::string strace = usableStrace();
    if (strace.empty())
        return;
    const FixedLayout layout;

    const auto started = Clock::now();
    Tally total;
    std::string perScenario;
    for (const Scenario &scenario : scenarios())
    {
        if (scenario.usersHome && geteuid() != 0)
        {
            MESSAGE("skipped \"" << scenario.name << "\": only root saves in another's home");
            continue;
        }
        if (scenario.usersHome && !theUserReachesTheTests())
            continue;
        Tally tally;
        sweepScenario(scenario, strace, layout.fixed, tally);
        perScenario +=
            "\n  " + scenario.name + ": " + std::to_string(tally.runs) + " runs (" +
            std::to_string(tally.saved) + " saved, " + std::to_string(tally.failed) + " failed)" +
            (tally.leftOut ? ", " + std::to_string(tally.leftOut) + " (call, occurrence) left out"
                           : std::string());
        total.runs += tally.runs;
        total.leftOut += tally.leftOut;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    MESSAGE("runs of (call, occurrence, error) per scenario:"
            << perScenario << "\n  in all: " << total.runs << " runs, "
            << (total.leftOut ? std::to_string(total.leftOut) + " (call, occurrence) left out, "
                              : std::string())
            << "in " << seconds << " s");
}

TEST_CASE("a save killed at the entry of each of its system calls leaves old or new options")
{
    const std::string strace = usableStrace();
    if (strace.empty())
        return;
    const FixedLayout layout;

    const auto started = Clock::now();
    const std::vector<Scenario> all = scenarios();
    int runs = 0;
    std::string perRow;
    for (const KillRow &row : killRows())
    {
        const Scenario *scenario = scenarioNamed(all, row.scenario);
        REQUIRE_MESSAGE(scenario, "no scenario named " << row.scenario);
        if (scenario->usersHome && geteuid() != 0)
        {
            MESSAGE("skipped \"" << scenario->name << "\": only root saves in another's home");
            continue;
        }
        if (scenario->usersHome && !theUserReachesTheTests())
            continue;
        KillTally tally;
        killScenario(row, *scenario, strace, layout.fixed, tally, perRow);
        runs += tally.runs;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    MESSAGE("kill runs, one per (call, occurrence), per scenario:"
            << perRow << "\n  in all: " << runs << " kill runs in " << seconds << " s");
}
