/*
 * On Linux, records collect in a temporary folder named by RECORDER_DIR. all reads them back,
 * split at NUL bytes and ordered by modification time. install and recordShellOpens copy the
 * recorder's binary; the latter copies it as xdg-open into a bin folder placed first on PATH. The
 * destructor restores PATH and then deletes the folder with what it holds.
 */
#include "support/recordings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "text/file_name_text.h"

namespace
{

std::string bytesOf(std::u16string_view text)
{
    return EncodeFileName(text);
}

bool copyProgram(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    out.close();
    // True only if both streams stayed good and the copy could be made executable.
    return in && out && chmod(to.c_str(), 0755) == 0;
}

}  // namespace

Recordings::Recordings()
{
    const char *base = std::getenv("TMPDIR");
    // TMPDIR when set and not empty, else /tmp. The space in the name puts a blank in every path
    // inside the folder.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/recordings XXXXXX";
    // mkdtemp fills in the XXXXXX within pattern itself.
    if (mkdtemp(pattern.data()))
        folder_ = DecodeFileName(pattern);
    setenv("RECORDER_DIR", pattern.c_str(), 1);
}

Recordings::~Recordings()
{
    if (pathChanged_)
        setenv("PATH", savedPath_.c_str(), 1);
    unsetenv("RECORDER_DIR");
    const std::string folder = bytesOf(folder_);
    // xdg-open goes before bin so that bin is empty when it is removed.
    for (const char *name : {"/bin/xdg-open", "/bin"})
        ::remove((folder + name).c_str());
    if (DIR *dir = opendir(folder.c_str()))
    {
        while (const dirent *entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ::remove((folder + "/" + entry->d_name).c_str());
        closedir(dir);
    }
    rmdir(folder.c_str());
}

std::vector<Recording> Recordings::all() const
{
    std::vector<std::pair<timespec, Recording>> written;
    const std::string folder = bytesOf(folder_);
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return {};
    while (const dirent *entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        // Skips ".part" files, which are still being written.
        if (!name.ends_with(".rec"))
            continue;
        const std::string path = folder + "/" + name;
        std::ifstream file(path, std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(file), {}};
        struct stat st;
        if (stat(path.c_str(), &st) != 0)
            continue;
        // The working folder, the number of arguments, each argument, then each entry of the
        // environment, every one ended by a NUL byte.
        std::vector<std::string> parts;
        for (std::size_t start = 0; start < content.size();)
        {
            const std::size_t end = content.find('\0', start);
            // Text after the last NUL is incomplete and is dropped.
            if (end == std::string::npos)
                break;
            parts.push_back(content.substr(start, end - start));
            start = end + 1;
        }
        if (parts.size() < 2)
            continue;
        const std::size_t count = std::stoul(parts[1]);
        // Incomplete records are skipped: a count of 2 needs at least 4 parts (folder, count, two
        // arguments).
        if (parts.size() < count + 2)
            continue;
        Recording recording;
        recording.workingFolder = DecodeFileName(parts.front());
        recording.argumentBytes.assign(parts.begin() + 2,
                                       parts.begin() + 2 + std::ptrdiff_t(count));
        recording.environment.assign(parts.begin() + 2 + std::ptrdiff_t(count), parts.end());
        for (const std::string &argument : recording.argumentBytes)
            recording.arguments.push_back(DecodeFileName(argument));
        written.emplace_back(st.st_mtim, std::move(recording));
    }
    closedir(dir);
    // A stable sort, so records with the same time keep their directory order.
    std::stable_sort(written.begin(), written.end(),
                     [](const auto &a, const auto &b)
                     {
                         return a.first.tv_sec != b.first.tv_sec
                                    ? a.first.tv_sec < b.first.tv_sec
                                    : a.first.tv_nsec < b.first.tv_nsec;
                     });
    std::vector<Recording> result;
    for (auto &entry : written)
        result.push_back(std::move(entry.second));
    return result;
}

std::u16string Recordings::recorderPath()
{
    return DecodeFileName(RECORDER_PATH);
}

bool Recordings::install(std::u16string_view folder, std::u16string_view name)
{
    const std::string target = bytesOf(folder) + "/" + bytesOf(name);
    ::remove(target.c_str());
    return copyProgram(RECORDER_PATH, target);
}

bool Recordings::recordShellOpens()
{
    const std::string bin = bytesOf(folder_) + "/bin";
    // Fails if bin already exists, as on a second call.
    if (mkdir(bin.c_str(), 0755) != 0 || !copyProgram(RECORDER_PATH, bin + "/xdg-open"))
        return false;
    const char *path = std::getenv("PATH");
    // An unset PATH is saved, and later restored, as empty.
    savedPath_ = path ? path : "";
    pathChanged_ = true;
    setenv("PATH", (bin + ":" + savedPath_).c_str(), 1);
    return true;
}
