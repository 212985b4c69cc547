#pragma once

// What the recording program (win_recorder.exe) was started with, collected from the folder it
// writes to.

#include <string>
#include <vector>

struct Recording
{
    std::u16string line;                    // the command line as the program received it
    std::vector<std::u16string> arguments;  // as CommandLineToArgvW splits it
    unsigned long flags = 0;                // STARTUPINFO's dwFlags and wShowWindow
    unsigned long show = 0;
    std::u16string workingFolder;
};

class Recordings
{
public:
    // Sets RECORDER_DIR for programs started from now on.
    Recordings();
    ~Recordings();

    std::vector<Recording> all() const;
    // Waits until count programs have recorded themselves; false when that many never come.
    bool waitFor(std::size_t count, unsigned timeoutMs = 10000) const;

    // The recording program's path, to copy or to name in a command line.
    static std::u16string recorderPath();

private:
    std::u16string folder_;
};

// In the test's own wine prefix, the recording program opens text documents, web pages and mail
// links, so that the shell really runs it. Never on a real Windows, where it would take over the
// user's own associations.
void RegisterRecorderWithTheShell();
