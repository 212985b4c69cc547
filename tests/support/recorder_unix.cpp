// Stands in for a program the launcher starts (the emulator, xdg-open): writes the folder it was
// started in, the number of its arguments, the arguments and its environment, each ended by a NUL
// byte, to a new file in $RECORDER_DIR.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char **environ;

int main(int argc, char *argv[])
{
    const char *dir = std::getenv("RECORDER_DIR");
    if (!dir)
        return 2;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return 3;

    std::string record(cwd);
    record.push_back('\0');
    record.append(std::to_string(argc));
    record.push_back('\0');
    for (int i = 0; i < argc; ++i)
    {
        record.append(argv[i]);
        record.push_back('\0');
    }
    for (char **entry = environ; *entry; ++entry)
    {
        record.append(*entry);
        record.push_back('\0');
    }

    const std::string name = std::string(dir) + "/" + std::to_string(getpid()) + ".rec";
    const std::string partial = name + ".part";
    FILE *file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return 4;
    const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    if (std::fclose(file) != 0 || !written)
        return 5;
    // Appears whole or not at all.
    return std::rename(partial.c_str(), name.c_str()) == 0 ? 0 : 6;
}
