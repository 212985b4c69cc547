#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/options_store/owned_fd_unix.h"

namespace platform
{

// The options file of location (a folder), or the user's own where location is empty:
// Reravodidaroz.conf in $XDG_CONFIG_HOME where that is a full path, else in ~/.config, the folder
// QSettings(NativeFormat, UserScope) used, so the options earlier versions stored are found.
std::string OptionsFilePath(const std::u16string &location);

// folder and name with one separator between them, also where folder is "/".
std::string JoinedPath(const std::string &folder, const std::string &name);

// Why nothing can be made in the folder at path, by errno: its own name and what is wrong with
// it. status: the folder's, where it could be looked at, to say whose it is.
std::u16string FolderProblem(const std::string &path, int error, const struct stat *status);

// Where a file lies once every link on its way is followed: the folder that holds it, open, and
// its name there, which is no link when the walk ends.
struct FilePlace
{
    OwnedFd folder;  // opened as a place only (O_PATH): a folder that may not be listed serves
    std::string folderPath;
    std::string name;
    bool throughLinks = false;  // the options file itself is a link, or a chain of them

    std::string path() const { return JoinedPath(folderPath, name); }
};

// The walk from the root folder to a file, one name at a time, each one opened without
// following it and looked at before the next is taken, as systemd's chase() walks: links are
// followed by their text, folders that are missing on the way are made where asked to. Where
// root does the file work, each step is judged on what was opened, so that nothing a user
// changes between the judgement and its use can move it.
class PathWalk
{
public:
    enum class Folders
    {
        Make,   // missing folders on the way are made
        Leave,  // a missing folder ends the walk: there is nothing to find
    };
    PathWalk(const std::string &file, Folders folders);

    enum class Outcome
    {
        Reached,  // the file's place is known: take()
        ByUser,   // the next step is a user's, and so is all beyond it: go on with user()'s rights
        Refused,  // root will not work beyond a folder that others may change: reason()
        Failed,   // reason() says why
    };
    // Walks on from where the walk stands, with the rights the calling thread has. judge: root's
    // walk, which stops at the first folder or link on the way that is not root's alone.
    Outcome walk(bool judge);

    uid_t user() const { return user_; }
    const std::u16string &reason() const { return reason_; }
    // The place reached; the walk is over.
    FilePlace take();

private:
    struct Step
    {
        std::string name;
        bool file;  // the file's own name, else a folder on the way to it
        int link;   // the link whose text named it, at the outermost; -1 where none did
        // The folder's path as messages give it once the step is taken, where that is not the
        // name added to the path so far: the path of the link that stands for the folder.
        std::optional<std::string> shownAs;
    };
    struct Link
    {
        std::string path;  // where the link lies
        std::string text;
        bool toFile;  // the options file's own link, else one that stands for a folder
    };

    void push(const std::string &text, bool file, int link,
              const std::optional<std::string> &shownAs);
    bool restart();
    std::string restOfLink() const;
    Outcome fail(std::u16string reason);
    std::optional<Outcome> missingFolder(const Step &step, int error);

    OwnedFd at_;          // the folder the walk has reached
    std::string atPath_;  // its path as text, as the links' texts give it: "" for the root
    std::vector<Step> todo_;  // the steps still to take, the next one last
    std::vector<Link> links_;
    int followed_ = 0;
    int made_ = 0;
    Folders folders_;
    bool throughLinks_ = false;
    std::string reached_;
    uid_t user_ = 0;
    std::u16string reason_;
};

}  // namespace platform
