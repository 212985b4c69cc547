// Benchmark of the folder scan and of start-up on large folders. Runs every measurement in a
// child process of its own, so that each one's peak memory and start-up cost is its own.
//
//   reravodidaroz_bench [--runs N] [--sizes 1000,10000,100000]
#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "bench_folder.h"
#include "qt/game_list_model.h"
#include "qt/main_window.h"
#include "qt/text.h"
#include "system/platform_system.h"
#include "text/file_name_text.h"

// The process environment, copied by setChildLanguage as the base of every child's environment.
extern char **environ;

namespace
{

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change to the wall clock during a run does not shift a figure.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A child hands its figures to the parent as one line of numbers, written and read in a form no
// locale changes: printf and strtod follow LC_NUMERIC, which QApplication sets to the user's
// ("0,252" in Czech or Russian).
void printFigures(std::initializer_list<double> figures)
{
    // std::to_chars with no format gives the shortest text that reads back exactly, in the same
    // form under any locale.
    std::string line;
    for (const double figure : figures)
    {
        char text[64];
        // On an error nothing is appended, so the line has one figure fewer and figuresOf in the
        // parent rejects it by its count.
        const auto [end, error] = std::to_chars(text, text + sizeof text, figure);
        line.append(text, error == std::errc() ? end : text);
        line.push_back(' ');
    }
    // Turns the trailing space into the line's end; every caller passes at least two figures.
    line.back() = '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The figures of a child's line; false unless there are count of them.
bool figuresOf(const std::string &line, std::size_t count, std::vector<double> &figures)
{
    // Only spaces and newlines separate figures; any other character that from_chars cannot parse
    // fails the whole line. For example "12.5 1000\n" with count 2 gives {12.5, 1000} and true.
    figures.clear();
    const char *at = line.data();
    const char *end = line.data() + line.size();
    while (at < end)
    {
        if (*at == ' ' || *at == '\n')
        {
            ++at;
            continue;
        }
        double figure = 0;
        const auto [next, error] = std::from_chars(at, end, figure);
        if (error != std::errc())
            return false;
        figures.push_back(figure);
        at = next;
    }
    return figures.size() == count;
}

// Kilobytes from a line of /proc/self/status ("VmHWM", "VmRSS").
long statusKb(const char *field)
{
    // Lines read like "VmHWM:   123456 kB"; stol skips the blanks and stops before " kB". The
    // result is -1 when the file or field is absent.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// The floor: read the folder and keep the names ending in the two extensions, nothing else.
int readdirFloor(const char *folder)
{
    // Compares without regard to case, so .SMS, .Sms and .GG count too; "." and ".." never match.
    auto endsWith = [](const char *name, size_t length, const char *suffix)
    {
        const size_t n = std::strlen(suffix);
        return length >= n && strcasecmp(name + length - n, suffix) == 0;
    };
    std::vector<std::string> names;
    DIR *dir = opendir(folder);
    while (const dirent *entry = readdir(dir))
    {
        const size_t length = std::strlen(entry->d_name);
        if (endsWith(entry->d_name, length, ".sms") || endsWith(entry->d_name, length, ".gg"))
            names.emplace_back(entry->d_name, length);
    }
    closedir(dir);
    // For a folder from MakeBenchFolder this equals its image count.
    return int(names.size());
}

// The floor for the list order: the names read and kept as readdirFloor keeps them, each turned
// into UTF-16 and given one ICU sort key in the language of LANG, then sorted by key. A correct
// sort, and nothing else.
int sortFloor(const char *folder)
{
    auto endsWith = [](const char *name, size_t length, const char *suffix)
    {
        const size_t n = std::strlen(suffix);
        return length >= n && strcasecmp(name + length - n, suffix) == 0;
    };
    // "cs_CZ.UTF-8" becomes "cs_CZ" and "ja_JP.UTF-8@x" becomes "ja_JP"; with LANG unset the
    // locale name is empty.
    const char *lang = std::getenv("LANG");
    std::string language = lang ? lang : "";
    language = language.substr(0, language.find_first_of(".@"));
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(language.c_str(), &status);
    // Secondary strength lets accents decide the order but not case, so "sonic" and "SONIC" give
    // equal keys.
    ucol_setStrength(collator, UCOL_SECONDARY);

    std::vector<std::string> keys;
    std::vector<UChar> name;
    // Starts at 1024 bytes and only grows. ucol_getSortKey returns the length it needs, so a
    // longer key is fetched again into the enlarged buffer and later names reuse it.
    std::vector<uint8_t> key(1024);
    DIR *dir = opendir(folder);
    while (const dirent *entry = readdir(dir))
    {
        const size_t length = std::strlen(entry->d_name);
        if (!endsWith(entry->d_name, length, ".sms") && !endsWith(entry->d_name, length, ".gg"))
            continue;
        // UTF-8 never needs fewer bytes than UTF-16 needs units, so length + 1 units always hold
        // the converted name.
        name.resize(length + 1);
        int32_t units = 0;
        status = U_ZERO_ERROR;
        u_strFromUTF8(name.data(), int32_t(name.size()), &units, entry->d_name, int32_t(length),
                      &status);
        int32_t keyLength =
            ucol_getSortKey(collator, name.data(), units, key.data(), int32_t(key.size()));
        if (size_t(keyLength) > key.size())
        {
            key.resize(size_t(keyLength));
            keyLength =
                ucol_getSortKey(collator, name.data(), units, key.data(), int32_t(key.size()));
        }
        // Only the key is kept. std::string compares bytes as unsigned, which is the order ICU
        // sort keys are built to give.
        keys.emplace_back(reinterpret_cast<const char *>(key.data()), size_t(keyLength));
    }
    closedir(dir);
    std::sort(keys.begin(), keys.end());
    ucol_close(collator);
    return int(keys.size());
}

// Child modes: each prints one line of figures and exits.
int runChild(const std::string &mode, const char *folder, int argc, char **argv)
{
    // The two floor modes run before QApplication exists, so their figures carry no toolkit
    // start-up.
    if (mode == "readdir")
    {
        const auto start = Clock::now();
        const int found = readdirFloor(folder);
        printFigures({millisecondsSince(start), double(found)});
        return 0;
    }
    if (mode == "sortfloor")
    {
        const auto start = Clock::now();
        const int found = sortFloor(folder);
        printFigures({millisecondsSince(start), double(found)});
        return 0;
    }
    // Constructing this sets LC_NUMERIC from the child's environment, which is why printFigures
    // avoids printf.
    QApplication app(argc, argv);
    if (mode == "qdir")
    {
        const auto start = Clock::now();
        // QDir name filters ignore case unless told otherwise, so this keeps the same names as
        // readdirFloor.
        const QStringList found =
            QDir(QString::fromLocal8Bit(folder))
                .entryList({QStringLiteral("*.sms"), QStringLiteral("*.gg")}, QDir::Files);
        printFigures({millisecondsSince(start), double(found.size())});
        return 0;
    }
    if (mode == "refresh")
    {
        // The real window on a folder of one image, so that what a start-up with games opens
        // (the collator) is open, as it is when a user right-clicks. Its folder is a link, which
        // then leads to the big folder: a right-click in the list reads that one.
        QTemporaryDir work;
        const QString one = work.filePath(QStringLiteral("one"));
        const QString games = work.filePath(QStringLiteral("games"));
        QDir().mkdir(one);
        // The temporary QFile is closed when it is destroyed, leaving one empty image.
        QFile(one + QStringLiteral("/Castle.sms")).open(QIODevice::WriteOnly);
        // The window is given the link's path, not the folder itself, so the folder behind that
        // path can be swapped later.
        QFile::link(one, games);
        PlatformSystem system;
        MainWindow form(system, U16(games));
        form.show();
        QCoreApplication::processEvents();
        const QString next = work.filePath(QStringLiteral("next"));
        // The swap comes after show and processEvents, so start-up read the one-image folder.
        // rename replaces the "games" link itself, and the window's path then leads to the big
        // folder.
        QFile::link(QString::fromLocal8Bit(folder), next);
        std::rename(QFile::encodeName(next).constData(), QFile::encodeName(games).constData());
        auto *view = form.findChild<QListView *>(QStringLiteral("List1"));
        // Taken just before the click, so peak - rssBefore is what the rescan adds above the
        // resident memory of a started window.
        const long rssBefore = statusKb("VmRSS");
        const auto start = Clock::now();
        // A right-click in the list, as the mouse gives it.
        const QPoint at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        // sendEvent delivers the press at once; the processEvents after it lets the queued work
        // finish before the clock stops.
        QCoreApplication::sendEvent(view->viewport(), &press);
        QCoreApplication::processEvents();  // the view takes in the new lines
        const double elapsed = millisecondsSince(start);
        const long peak = statusKb("VmHWM");
        const QAbstractItemModel *model = view->model();
        // Sums the UTF-16 bytes of every row's LineRole text; a 40-character line counts 80 bytes.
        long long lineBytes = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            lineBytes +=
                (long long)(model->index(row, 0).data(GameListModel::LineRole).toString().size() *
                            qsizetype(sizeof(char16_t)));
        // Five figures in this order; measure and measureLanguages read them by index.
        printFigures({elapsed, double(model->rowCount()), double(peak - rssBefore),
                      double(lineBytes), double(peak)});
        return 0;
    }
    if (mode == "rescans")
    {
        // The real window started on the folder, then three right-clicks in its list: the peak
        // memory after the start against the peak after the rescans.
        PlatformSystem system;
        MainWindow form(system, DecodeFileName(folder));
        form.show();
        QCoreApplication::processEvents();
        // VmHWM never falls, so the figure after the loop is the peak over start-up and all three
        // rescans.
        const long startPeak = statusKb("VmHWM");
        auto *view = form.findChild<QListView *>(QStringLiteral("List1"));
        const QPoint at(5, 5);
        for (int rescan = 0; rescan < 3; ++rescan)
        {
            QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &press);
            QCoreApplication::processEvents();
        }
        printFigures({double(startPeak), double(statusKb("VmHWM"))});
        return 0;
    }
    // An unknown mode exits with 2, which spawn reports as a failure.
    return 2;
}

// This program's path, read from /proc/self/exe; children are launched from it and sibling
// programs are found beside it.
std::string self;

// The environment children get: this one's, and the language being measured.
std::vector<std::string> childEnvironment;

// Drops every variable that could override or add to LANG (LC_ALL outranks it), so the given LANG
// alone sets the child's language. Variables set in this process before the call are copied with
// the rest.
void setChildLanguage(const char *lang)
{
    childEnvironment.clear();
    for (char **variable = environ; *variable; ++variable)
    {
        const std::string_view entry(*variable);
        if (!entry.starts_with("LANG=") && !entry.starts_with("LC_ALL=") &&
            !entry.starts_with("LC_COLLATE=") && !entry.starts_with("LANGUAGE="))
            childEnvironment.emplace_back(entry);
    }
    childEnvironment.push_back(std::string("LANG=") + lang);
}

// Runs this program (or another) as a child and gives its output line and wall time; with
// errorsToo, what it writes to standard error as well.
bool spawn(const std::vector<std::string> &arguments, std::string *output, double *wallMs,
           bool errorsToo = false)
{
    // Points into childEnvironment's strings, so childEnvironment must stay unchanged until
    // posix_spawn returns.
    std::vector<char *> envp;
    for (const std::string &entry : childEnvironment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output, and with errorsToo its standard error, go into the pipe. The
    // child also closes the read end, so the parent sees end of file once the child exits.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (errorsToo)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = Clock::now();
    // posix_spawn does not search PATH, so arguments[0] must be a path: self, a sibling, or the
    // full path from valgrindPath.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed now, or read below would never see end of file.
    close(pipeFds[1]);
    if (spawned != 0)
    {
        close(pipeFds[0]);
        return false;
    }
    output->clear();
    char buffer[512];
    ssize_t got;
    // Reads everything before waitpid, so a child writing more than the pipe holds is not blocked.
    // The wall time covers the child's whole life, start-up and exit included.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    *wallMs = millisecondsSince(start);
    // True only for a normal exit with status 0; a crash or any other status counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Takes a copy, since sorting reorders it. An even count gives the upper middle value, {1,2,3,4}
// gives 3; runs is at least 1, so values is never empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times are in ms and memory in kB; games and lineBytes come from the last run, not from medians.
struct Figures
{
    double refreshMs, readdirMs, qdirMs, startupMs, emptyStartupMs, floorMs, textFloorMs;
    double growthKb, lineBytes, peakKb, startPeakKb, rescanPeakKb;
    int games;
};

// For example self "/a/b/reravodidaroz_bench" and name "x" give "/a/b/x".
std::string siblingProgram(const char *name)
{
    return self.substr(0, self.find_last_of('/') + 1) + name;
}

// An empty folder: the launcher's start-up with no games at all, its window's own cost.
std::string emptyFolder;

// Each run takes every measurement once, in a fixed order. Any failed child or wrong figure count
// ends the whole measurement with false. The start-up and floor programs are timed by spawn's wall
// time, and their output is ignored.
bool measure(const std::string &folder, int runs, Figures *f)
{
    std::vector<double> refresh, readdirs, qdirs, startup, emptyStartup, floor, textFloor, growth,
        peaks, startPeaks, rescanPeaks;
    std::string out;
    double wall;
    for (int run = 0; run < runs; ++run)
    {
        std::vector<double> figures;
        if (!spawn({self, "--child", "refresh", folder}, &out, &wall) ||
            !figuresOf(out, 5, figures))
            return false;
        refresh.push_back(figures[0]);
        f->games = int(figures[1]);
        growth.push_back(figures[2]);
        f->lineBytes = figures[3];
        peaks.push_back(figures[4]);

        if (!spawn({self, "--child", "rescans", folder}, &out, &wall) ||
            !figuresOf(out, 2, figures))
            return false;
        startPeaks.push_back(figures[0]);
        rescanPeaks.push_back(figures[1]);

        if (!spawn({self, "--child", "readdir", folder}, &out, &wall) ||
            !figuresOf(out, 2, figures))
            return false;
        readdirs.push_back(figures[0]);
        if (!spawn({self, "--child", "qdir", folder}, &out, &wall) || !figuresOf(out, 2, figures))
            return false;
        qdirs.push_back(figures[0]);
        if (!spawn({siblingProgram("reravodidaroz_bench_startup"), folder}, &out, &wall))
            return false;
        startup.push_back(wall);
        if (!spawn({siblingProgram("reravodidaroz_bench_startup"), emptyFolder}, &out, &wall))
            return false;
        emptyStartup.push_back(wall);
        if (!spawn({siblingProgram("reravodidaroz_bench_qt_floor")}, &out, &wall))
            return false;
        floor.push_back(wall);
        if (!spawn({siblingProgram("reravodidaroz_bench_qt_floor"), "text"}, &out, &wall))
            return false;
        textFloor.push_back(wall);
    }
    f->refreshMs = median(refresh);
    f->readdirMs = median(readdirs);
    f->qdirMs = median(qdirs);
    f->startupMs = median(startup);
    f->emptyStartupMs = median(emptyStartup);
    f->floorMs = median(floor);
    f->textFloorMs = median(textFloor);
    f->growthKb = median(growth);
    f->peakKb = median(peaks);
    f->startPeakKb = median(startPeaks);
    f->rescanPeakKb = median(rescanPeaks);
    return true;
}

// valgrind's path, where it is installed.
std::string valgrindPath()
{
    // Falls back to /usr/bin when PATH is unset. Empty entries are passed over, and
    // "/usr/local/bin:/usr/bin" tries /usr/local/bin/valgrind before /usr/bin/valgrind.
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin";
    for (std::size_t start = 0; start <= folders.size();)
    {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/valgrind";
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// The instructions a program runs from its start to its end, as callgrind counts them; 0 where
// that could not be had.
double instructionsOf(const std::string &valgrind, std::vector<std::string> arguments)
{
    // Output goes to /dev/null so no profile file is left behind. errorsToo is needed because
    // valgrind writes its summary to standard error.
    arguments.insert(arguments.begin(),
                     {valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null"});
    std::string out;
    double wall;
    if (!spawn(arguments, &out, &wall, true))
        return 0;
    // The last count is the program's own ("Collected : N").
    const std::size_t at = out.rfind("Collected : ");
    if (at == std::string::npos)
        return 0;
    double count = 0;
    // 12 is the length of "Collected : "; from_chars stops at the line's end, and a failed parse
    // leaves 0.
    const char *from = out.data() + at + 12;
    std::from_chars(from, out.data() + out.size(), count);
    return count;
}

// The launcher's start-up against the toolkit's floor that shows text (a list holding one
// line), on an empty folder and at 1,000 images, taking turns run by run: the launcher's own
// cost on top of what any Qt program that shows text pays. Instruction counts beside the times
// where valgrind is installed, which are exact where wall times on a busy machine are not.
bool measureAgainstFloor(int runs)
{
    // mkdtemp replaces the XXXXXX with a fresh unique name and creates the folder.
    char folderTemplate[] = "/tmp/reravodidaroz-bench-XXXXXX";
    const std::string thousand = mkdtemp(folderTemplate);
    MakeBenchFolder(thousand, 1000);
    std::vector<double> floorMs, emptyMs, thousandMs;
    std::string out;
    double wall;
    for (int run = 0; run < runs; ++run)
    {
        if (!spawn({siblingProgram("reravodidaroz_bench_qt_floor"), "text"}, &out, &wall))
            return false;
        floorMs.push_back(wall);
        if (!spawn({siblingProgram("reravodidaroz_bench_startup"), emptyFolder}, &out, &wall))
            return false;
        emptyMs.push_back(wall);
        if (!spawn({siblingProgram("reravodidaroz_bench_startup"), thousand}, &out, &wall))
            return false;
        thousandMs.push_back(wall);
    }
    const std::string valgrind = valgrindPath();
    double floorInstructions = 0, emptyInstructions = 0, thousandInstructions = 0;
    if (!valgrind.empty())
    {
        // A single uncounted run of each program, taken after the timed runs.
        floorInstructions =
            instructionsOf(valgrind, {siblingProgram("reravodidaroz_bench_qt_floor"), "text"});
        emptyInstructions =
            instructionsOf(valgrind, {siblingProgram("reravodidaroz_bench_startup"), emptyFolder});
        thousandInstructions =
            instructionsOf(valgrind, {siblingProgram("reravodidaroz_bench_startup"), thousand});
    }
    QDir(QString::fromStdString(thousand)).removeRecursively();

    std::printf("\nStart-up against the floor with text, times in ms%s.\n\n",
                valgrind.empty() ? " (no valgrind: no instruction counts)"
                                 : ", instructions in millions (callgrind, one run)");
    std::printf("%-12s | %9s %9s %6s | %9s %9s %6s\n", "folder", "start-up", "+text", "ratio",
                "Minstr", "+text", "ratio");
    // Every row is divided by this; for example 120 ms against a floor of 80 gives a ratio of
    // 1.50.
    const double floor = median(floorMs);
    auto row = [&](const char *name, double startup, double instructions)
    {
        std::printf("%-12s | %9.1f %9.1f %6.2f", name, startup, floor, startup / floor);
        // Instruction columns are printed only when both counts are known, and dashes otherwise.
        if (instructions > 0 && floorInstructions > 0)
            std::printf(" | %9.1f %9.1f %6.2f\n", instructions / 1e6, floorInstructions / 1e6,
                        instructions / floorInstructions);
        else
            std::printf(" | %9s %9s %6s\n", "-", "-", "-");
    };
    row("empty", median(emptyMs), emptyInstructions);
    row("1000 images", median(thousandMs), thousandInstructions);
    return true;
}

// The list order in other languages than English, at the largest size: each language's refresh
// against its own sort floor, its start-up against English's. The languages take turns run by
// run, so that whatever else the machine does falls on all of them alike.
bool measureLanguages(int size, int runs)
{
    struct Language
    {
        const char *lang;
        const char *names;
        BenchScript script;
        std::string folder;
        std::vector<double> refresh, floor, startup, growth;
        double lineBytes = 0;
        int games = 0;
    };
    // English and Czech use the same Latin names, so those two rows differ only in LANG.
    Language languages[] = {
        {"en_US.UTF-8", "ASCII", BenchScript::Latin, {}, {}, {}, {}, {}},
        {"cs_CZ.UTF-8", "ASCII", BenchScript::Latin, {}, {}, {}, {}, {}},
        {"ru_RU.UTF-8", "Cyrillic", BenchScript::Cyrillic, {}, {}, {}, {}, {}},
        {"ja_JP.UTF-8", "Japanese", BenchScript::Japanese, {}, {}, {}, {}, {}},
    };
    // Each language's folder is made before any run, so creating it is never timed.
    for (Language &language : languages)
    {
        char folderTemplate[] = "/tmp/reravodidaroz-bench-XXXXXX";
        language.folder = mkdtemp(folderTemplate);
        MakeBenchFolder(language.folder, size, language.script);
    }
    bool measured = true;
    // A failure stops every language and run, and the folders are still removed before false is
    // returned.
    for (int run = 0; run < runs && measured; ++run)
    {
        for (Language &language : languages)
        {
            // Set before each language's children are spawned. It stays at the last language
            // afterwards, and measureLanguages runs last in main.
            setChildLanguage(language.lang);
            std::string out;
            double wall;
            std::vector<double> figures;
            if (!spawn({self, "--child", "refresh", language.folder}, &out, &wall) ||
                !figuresOf(out, 5, figures))
            {
                measured = false;
                break;
            }
            language.refresh.push_back(figures[0]);
            language.games = int(figures[1]);
            language.growth.push_back(figures[2]);
            language.lineBytes = figures[3];
            if (!spawn({self, "--child", "sortfloor", language.folder}, &out, &wall) ||
                !figuresOf(out, 2, figures))
            {
                measured = false;
                break;
            }
            language.floor.push_back(figures[0]);
            if (!spawn({siblingProgram("reravodidaroz_bench_startup"), language.folder}, &out,
                       &wall))
            {
                measured = false;
                break;
            }
            language.startup.push_back(wall);
        }
    }
    for (Language &language : languages)
        QDir(QString::fromStdString(language.folder)).removeRecursively();
    if (!measured)
        return false;

    std::printf("\nThe list order by language, %d images; times in ms.\n\n", size);
    std::printf("%-12s %-9s | %9s %10s %6s | %9s %10s | %8s %8s %6s\n", "language", "names",
                "refresh", "sort floor", "ratio", "start-up", "/ English", "B/game", "line B",
                "ratio");
    // The first row, English, is the start-up baseline for every language.
    const double englishStartup = median(languages[0].startup);
    for (const Language &language : languages)
    {
        const double refresh = median(language.refresh);
        const double floor = median(language.floor);
        const double startup = median(language.startup);
        // For example 12,000 kB of growth over 100,000 games gives 122.88 bytes per game.
        const double bytesPerGame = median(language.growth) * 1024.0 / language.games;
        const double lineBytesPerGame = language.lineBytes / language.games;
        std::printf("%-12s %-9s | %9.2f %10.2f %6.2f | %9.1f %10.2f | %8.0f %8.0f %6.2f\n",
                    language.lang, language.names, refresh, floor, refresh / floor, startup,
                    startup / englishStartup, bytesPerGame, lineBytesPerGame,
                    bytesPerGame / lineBytesPerGame);
    }
    std::printf(
        "\nrefresh: a right-click's scan and fill / the sort floor: readdir, the two extensions, "
        "one ICU sort key per name, sorted by key;\nstart-up: / English with ASCII names; "
        "B/game: peak memory the refresh adds per game, against its line's UTF-16 bytes.\n");
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    char path[4096];
    // readlink does not end the text with a null, so the returned length is used. On failure self
    // stays empty and no child can be launched.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    self.assign(path, length > 0 ? size_t(length) : 0);

    // A child is run as "--child mode folder"; argc and argv pass on so QApplication gets them.
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], argv[3], argc, argv);

    int runs = 5;
    std::vector<int> sizes = {1000, 10000, 100000};
    // Options are read in pairs, and a last option with no value is ignored. runs is at least 1,
    // so a zero or unreadable count still gives one run.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--sizes") == 0)
        {
            sizes.clear();
            // "1000,10000" gives {1000, 10000}; each atoi stops at the comma.
            for (const char *p = argv[i + 1]; *p;)
            {
                sizes.push_back(std::atoi(p));
                p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : p + std::strlen(p);
            }
        }
    }
    // Set before setChildLanguage copies the environment, so every child inherits it and needs no
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // When no runtime folder is set, a fresh one is made here; children inherit it by the same
    // copy.
    if (!getenv("XDG_RUNTIME_DIR"))
    {
        char runtimeTemplate[] = "/tmp/reravodidaroz-bench-runtime-XXXXXX";
        if (const char *runtime = mkdtemp(runtimeTemplate))
            setenv("XDG_RUNTIME_DIR", runtime, 1);
    }

    // The main table and the floor comparison run under English.
    setChildLanguage("en_US.UTF-8");
    char emptyTemplate[] = "/tmp/reravodidaroz-bench-empty-XXXXXX";
    // Shared by measure and measureAgainstFloor. Nothing is written into it, so the rmdir after
    // both succeeds.
    emptyFolder = mkdtemp(emptyTemplate);

    std::printf(
        "Median of %d runs each; times in ms; images and as many other files per folder.\n\n",
        runs);
    std::printf(
        "%8s | %9s %9s %6s %9s | %9s %9s %6s %9s %6s %9s %6s | %8s %8s %8s %6s | %8s %8s %6s\n",
        "images", "refresh", "readdir", "ratio", "QDir", "start-up", "Qt floor", "ratio", "+text",
        "ratio", "empty", "ratio", "peak MB", "B/game", "line B", "ratio", "start MB", "rescan",
        "ratio");
    std::vector<Figures> all;
    for (int size : sizes)
    {
        char folderTemplate[] = "/tmp/reravodidaroz-bench-XXXXXX";
        const std::string folder = mkdtemp(folderTemplate);
        MakeBenchFolder(folder, size);
        // Value-initialized, so every field is zero before measure fills it.
        Figures f{};
        if (!measure(folder, runs, &f))
        {
            std::fprintf(stderr, "measurement failed for %d images\n", size);
            return 1;
        }
        QDir(QString::fromStdString(folder)).removeRecursively();
        const double bytesPerGame = f.growthKb * 1024.0 / f.games;
        const double lineBytesPerGame = f.lineBytes / f.games;
        std::printf(
            "%8d | %9.2f %9.2f %6.2f %9.2f | %9.1f %9.1f %6.2f %9.1f %6.2f %9.1f %6.2f | %8.1f "
            "%8.0f %8.0f %6.2f | %8.1f %8.1f %6.2f\n",
            size, f.refreshMs, f.readdirMs, f.refreshMs / f.readdirMs, f.qdirMs, f.startupMs,
            f.floorMs, f.startupMs / f.floorMs, f.textFloorMs, f.startupMs / f.textFloorMs,
            f.emptyStartupMs, f.startupMs / f.emptyStartupMs, f.peakKb / 1024.0, bytesPerGame,
            lineBytesPerGame, bytesPerGame / lineBytesPerGame, f.startPeakKb / 1024.0,
            f.rescanPeakKb / 1024.0, f.rescanPeakKb / f.startPeakKb);
        all.push_back(f);
    }
    std::printf(
        "\nrefresh: images / readdir floor; start-up: launcher / minimal Qt program "
        "showing an empty list (+text: the same list holding one line; empty: the launcher on an "
        "empty folder, the window's own cost);\n"
        "B/game: peak memory the refresh adds, per game; line B: the UTF-16 bytes of its "
        "line; beyond the line: B/game - line B;\n"
        "start MB: the real window's peak memory once started on the folder; rescan: its peak "
        "after three right-click rescans.\n");
    // Builds and removes its own 1,000-image folder, apart from the sizes given.
    if (!measureAgainstFloor(runs))
    {
        std::fprintf(stderr, "measurement against the floor failed\n");
        return 1;
    }
    rmdir(emptyFolder.c_str());
    // Compares each size with the one given before it. Ten times the images at refresh x9.80 means
    // the refresh took 9.8 times as long.
    for (size_t i = 1; i < all.size(); ++i)
        std::printf("growth %d -> %d images: refresh x%.2f, start-up x%.2f\n", sizes[i - 1],
                    sizes[i], all[i].refreshMs / all[i - 1].refreshMs,
                    all[i].startupMs / all[i - 1].startupMs);
    // Uses the largest size given and is skipped when --sizes left the list empty.
    if (!sizes.empty() && !measureLanguages(*std::max_element(sizes.begin(), sizes.end()), runs))
    {
        std::fprintf(stderr, "measurement by language failed\n");
        return 1;
    }
    return 0;
}
