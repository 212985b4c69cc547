#pragma once

// What the recording program (recorder_unix.cpp, recorder_win.cpp) was started with: it stands in
// for the emulator and for the programs the desktop opens documents and links with, and writes
// down how it was started into a folder of the test's own.

#include <string>
#include <string_view>
#include <vector>

struct Recording
{
    // Its arguments, its own name first: argv on Linux, as CommandLineToArgvW splits the
    // command line on Windows.
    std::vector<std::u16string> arguments;
    std::vector<std::string> argumentBytes;  // Linux: the very bytes it was given
    std::u16string workingFolder;
    std::vector<std::string> environment;  // Linux: its entries ("NAME=value")
    std::u16string line;                   // Windows: the command line as the program received it
    unsigned long flags = 0;               // Windows: STARTUPINFO's dwFlags and wShowWindow
    unsigned long show = 0;
};

class Recordings
{
public:
    // Programs started from now on record themselves here (RECORDER_DIR).
    Recordings();
    ~Recordings();
    Recordings(const Recordings &) = delete;
    Recordings &operator=(const Recordings &) = delete;

    // In the order they were started.
    std::vector<Recording> all() const;
    // Waits until count programs have recorded themselves; false when that many never come. For
    // what happens only: that nothing was started is the fake system's to tell.
    bool waitFor(std::size_t count, unsigned timeoutMs = 10000) const;

    // The recording program's path, to copy or to name in a command line.
    static std::u16string recorderPath();
    // The recording program as name in folder ("ZELVO": ZELVO.EXE on Windows).
    static bool install(std::u16string_view folder, std::u16string_view name);

    // From now on the desktop's opener records what it is given: an xdg-open of the test's own
    // first on the search path, or, in the test's own wine prefix, the shell's associations for
    // text documents, web pages and mail links. False where that would take over the user's own
    // associations (a real Windows): the caller then skips.
    bool recordShellOpens();

private:
    std::u16string folder_;
    std::string savedPath_;
    bool pathChanged_ = false;
};
