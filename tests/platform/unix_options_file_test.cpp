// The options file on Linux as root and as an unprivileged user: what the user protected stays
// as it is, another user's file stays theirs, the file is never written larger than it is read,
// and the permissions of a new file come from the user's mask without changing it.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>

#include "platform/options_store/settings_store.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"

namespace
{

// Saves the options text alone, straight through the store, and gives the reason it failed.
std::string save(const TestSettings &settings, std::u16string_view options)
{
    // One key only: the save sets OptionsText in the Options section, and, as the size test shows
    // with its unchanged padding, it keeps the file's other sections as they were.
    const std::array<SettingValue, 1> values = {{{u"OptionsText", options}}};
    // write gives an empty result on success, and otherwise a failure whose reason is the sentence
    // a user would see. Both become one string, so each CHECK compares a single value.
    const auto failure = settings.store().write(u"Options", values);
    return failure ? bytesOf(failure->reason) : std::string("saved");
}

// The options text as the next start reads it, or "(none)".
std::string readBack(const TestSettings &settings)
{
    const std::array<std::u16string_view, 1> keys = {u"OptionsText"};
    // read gives one optional value per key, in the order of the keys, so front() is OptionsText.
    // An empty one, whether the file is missing, unreadable, too large or lacks the key, comes
    // back as "(none)".
    const auto read = settings.store().read(u"Options", keys).front();
    return read ? bytesOf(*read) : std::string("(none)");
}

// stat's result is not looked at. Where the path is missing, every field stays zero, so a check of
// inode, mode or size then fails instead of the test stopping.
struct stat statusOf(const std::string &path)
{
    struct stat st = {};
    stat(path.c_str(), &st);
    return st;
}

// The text that each refused save must leave in the file, byte for byte.
const std::string Old = "[Options]\nOptionsText=-old\n";

}  // namespace

TEST_CASE("a file made read-only is left as it is, for root and for the user alike")
{
    if (!theUserReachesTheTests())
        return;
    // There are three ways a file is kept read-only: the file itself at 0444, a link to such a
    // file kept in a dotfiles folder, or the file at 0444 in a folder of mode 0555, where neither
    // the file nor its folder may be written.
    struct Row
    {
        const char *what;
        bool throughLink;
        bool folderReadOnly;
    };
    for (const Row row : {Row{"the file itself", false, false}, Row{"through a link", true, false},
                          Row{"in a read-only folder", false, true}})
    {
        for (const bool asRoot : {true, false})
        {
            // The root half of each row runs only when the test itself runs as root; otherwise
            // only the user's half does.
            if (asRoot && geteuid() != 0)
                continue;
            INFO(row.what << (asRoot ? ", as root" : ", as the user"));
            TestSettings settings;
            TestFolder dotfiles;
            const std::string folder = bytesOf(settings.location());
            std::string file = optionsFile(settings);
            // With a link, file names the real file in dotfiles, and the options file's own path
            // becomes a link to it. Every later check looks at the real file.
            if (row.throughLink)
            {
                file = bytesOf(dotfiles.filePath(u"launcher.conf"));
                REQUIRE(symlink(file.c_str(), optionsFile(settings).c_str()) == 0);
                REQUIRE(handToTheUser(bytesOf(dotfiles.path())));
            }
            REQUIRE(writeFile(file, Old, 0444));
            REQUIRE(handToTheUser(file));
            REQUIRE(handToTheUser(folder));
            // Set again after the hand-over, so the mode is exactly 0444, the value the check
            // below expects to find unchanged.
            REQUIRE(chmod(file.c_str(), 0444) == 0);
            // 0555 takes away writing in the folder, so no new name could be made there either.
            // The folder is opened again right after the save.
            if (row.folderReadOnly)
                REQUIRE(chmod(folder.c_str(), 0555) == 0);
            // Kept so the check below can show that the same file is still there, not a new one
            // put under its name.
            const ino_t inode = statusOf(file).st_ino;

            const std::string said = asRoot ? save(settings, u"-new")
                                            : asTheUser([&] { return save(settings, u"-new"); });
            // Opened again before the checks, so the folder is writable for what follows whether
            // the checks pass or not.
            chmod(folder.c_str(), 0700);

            CHECK(said == (row.throughLink ? "it is a link to " + file + ", and that file" : "it") +
                              " may not be written to (Permission denied)");
            CHECK(contentsOf(file) == Old);
            CHECK(statusOf(file).st_ino == inode);
            CHECK((statusOf(file).st_mode & 07777) == 0444);
            // The refused save may leave nothing beside the file.
            CHECK(leftovers(settings).empty());
        }
    }
}

TEST_CASE("root saving another user's options leaves the file theirs")
{
    if (!theUserReachesTheTests())
        return;
    if (geteuid() != 0)
    {
        MESSAGE("runs as root only");
        return;
    }
    TestSettings settings;
    const std::string file = optionsFile(settings);
    // 0640, with the user as owner: root's save must keep owner, group and mode as the user had
    // them.
    REQUIRE(writeFile(file, Old, 0640));
    REQUIRE(handToTheUser(file));
    REQUIRE(handToTheUser(bytesOf(settings.location())));

    CHECK(save(settings, u"-by root") == "saved");
    const struct stat after = statusOf(file);
    // Owner and group must be as before the save; root writing the text does not make the file
    // root's.
    CHECK(after.st_uid == UnprivilegedUser);
    CHECK(after.st_gid == UnprivilegedUser);
    CHECK((after.st_mode & 07777) == 0640);
    CHECK(readBack(settings) == "-by root");
    // And that user may go on saving them.
    CHECK(asTheUser([&] { return save(settings, u"-by the user"); }) == "saved");
    // Read after the user's own save, so the file root saved was still one the user could write.
    CHECK(readBack(settings) == "-by the user");
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a file that could not be given back to its owner is left as it is")
{
    if (!theUserReachesTheTests())
        return;
    if (geteuid() != 0)
    {
        MESSAGE("runs as root only: only root can make a file of another user's to try it on");
        return;
    }
    // Root's file, which the user may write, in the user's folder: a new file would be the
    // user's, and the user cannot give it to root.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    // Root's file at mode 0666, set exactly by the chmod below: the user may write its text, but
    // could not make a new file root's.
    REQUIRE(writeFile(file, Old, 0666));
    REQUIRE(chmod(file.c_str(), 0666) == 0);
    REQUIRE(handToTheUser(bytesOf(settings.location())));

    // The reason names the owner, the chown refusal and that the file was kept.
    CHECK(asTheUser([&] { return save(settings, u"-new"); }) ==
          "it belongs to root, and a new file could not be given to them (Operation not "
          "permitted), so it was left as it is");
    CHECK(contentsOf(file) == Old);
    CHECK(statusOf(file).st_uid == 0);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("what a save writes, the next start reads: the size limit holds for both")
{
    constexpr std::size_t Limit = 1048576;  // 1 MiB
    // A file of another section padded so that, the options added, it holds size bytes.
    auto padded = [](std::size_t size)
    {
        const std::string head = "[Other]\nx=";
        const std::string tail = "\n\n[Options]\nOptionsText=-new\n";
        // The padding makes the file size - 28 bytes, and the check below expects the save to add
        // the 28 bytes "\n[Options]\nOptionsText=-new\n". For size 1048576, head 10 and tail 29
        // leave 1048537 'p's; the file holds 1048548 bytes before the save and 1048576 after.
        return head + std::string(size - head.size() - tail.size(), 'p') + "\n";
    };
    struct Row
    {
        const char *what;
        std::size_t written;
        bool saved;
    };
    // Rows at the limit and one byte on either side of it; only a result above 1 MiB is refused.
    for (const Row row :
         {Row{"one byte under the limit", Limit - 1, true}, Row{"exactly the limit", Limit, true},
          Row{"one byte over the limit", Limit + 1, false}})
    {
        INFO(row.what);
        TestSettings settings;
        const std::string file = optionsFile(settings);
        const std::string before = padded(row.written);
        REQUIRE(writeFile(file, before));
        // Open descriptors are counted before reading and saving and compared at the end, so
        // neither a read nor a refused save may leave one open.
        const std::size_t filesBefore = openFiles();
        // The file has no Options section yet, so nothing is read.
        CHECK(readBack(settings) == "(none)");

        const std::string said = save(settings, u"-new");
        if (row.saved)
        {
            CHECK(said == "saved");
            CHECK(statusOf(file).st_size == off_t(row.written));
            CHECK(readBack(settings) == "-new");
        }
        else
        {
            // 1048577 is the size the file would have had with the new options, which is Limit +
            // 1.
            CHECK(said ==
                  "with the new options it would hold 1048577 bytes, more than an "
                  "options file may (1 MiB), so it was left as it is");
            // The refused save leaves every byte as it was, and the file still yields no options.
            CHECK(contentsOf(file) == before);
            CHECK(readBack(settings) == "(none)");
        }
        CHECK(openFiles() == filesBefore);
        CHECK(leftovers(settings).empty());
    }

    // Read at the limit, not past it.
    for (const std::size_t size : {Limit, Limit + 1})
    {
        TestSettings settings;
        // Here the options come first and the padding follows: text, plus size - text.size() - 1
        // 'p's, plus a newline, makes exactly size bytes.
        const std::string text = "[Options]\nOptionsText=-old\n[Other]\nx=";
        REQUIRE(writeFile(optionsFile(settings),
                          text + std::string(size - text.size() - 1, 'p') + "\n"));
        // At Limit the options are read. One byte more and the whole file is refused, though
        // OptionsText stands in its second line.
        CHECK(readBack(settings) == (size == Limit ? "-old" : "(none)"));
    }
}

TEST_CASE("a file that fails while it is read, or grows past the limit, is left as it is")
{
    // Two files of the system's that do so every time: the launcher's own memory fails at its
    // first byte, and its page map says it is empty, then goes on far beyond 1 MiB.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::size_t filesBefore = openFiles();

    // By the test's own note, /proc/self/mem fails at its first byte, so both reading and saving
    // meet a read failure.
    REQUIRE(symlink("/proc/self/mem", file.c_str()) == 0);
    CHECK(readBack(settings) == "(none)");
    // The save reads the file before it writes, so that read failure becomes its reason, and the
    // link is named by its target.
    CHECK(save(settings, u"-new") ==
          "it is a link to /proc/self/mem, and that file could not be read (Input/output error)");
    // Removes the link only; its target is not touched.
    REQUIRE(::remove(file.c_str()) == 0);

    // Where pagemap is missing or unreadable, the rest of the test cannot run.
    if (access("/proc/self/pagemap", R_OK) != 0)
    {
        MESSAGE("skipped the growing file: this system keeps no page map");
        return;
    }
    REQUIRE(symlink("/proc/self/pagemap", file.c_str()) == 0);
    CHECK(readBack(settings) == "(none)");
    // The bytes it gave until they were too many.
    const std::string said = save(settings, u"-new");
    const std::string head = "it is a link to /proc/self/pagemap, and that file holds ";
    const std::string tail =
        " bytes, more than an options file may (1 MiB), so it was left as it is";
    REQUIRE(said.starts_with(head));
    REQUIRE(said.ends_with(tail));
    // The number between head and tail is how many bytes were read before the save gave up. Being
    // above 1 MiB, it shows the save read past the limit rather than going by the size the file
    // reports.
    const std::size_t held =
        std::stoul(said.substr(head.size(), said.size() - head.size() - tail.size()));
    CHECK(held > 1048576);
    REQUIRE(::remove(file.c_str()) == 0);

    // Even after two failing files, no descriptor is left open and nothing is left beside the
    // options file.
    CHECK(openFiles() == filesBefore);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a new file gets what the user's mask allows, a replaced one keeps its mode")
{
    // umask returns the old mask, which is kept so it can be set back at the end; 022 is just a
    // known value to start from.
    const mode_t previous = umask(022);
    // A new file's mode is 0666 less the mask: 0666 & ~022 = 0644, 0666 & ~077 = 0600 and 0666 &
    // ~027 = 0640.
    for (const auto &[mask, mode] :
         {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {027, 0640}})
    {
        // A copy: clang before 16 takes no structured binding into CAPTURE's lambda.
        const mode_t userMask = mask;
        CAPTURE(userMask);
        TestSettings settings;
        umask(mask);
        CHECK(save(settings, u"-new") == "saved");
        CHECK((statusOf(optionsFile(settings)).st_mode & 07777) == mode);
        CHECK(leftovers(settings).empty());
    }
    TestSettings settings;
    // A file already there at 0604 still has 0604 after a save under mask 077, although that mask
    // would give a new file 0600.
    REQUIRE(writeFile(optionsFile(settings), Old, 0604));
    REQUIRE(chmod(optionsFile(settings).c_str(), 0604) == 0);
    umask(077);
    CHECK(save(settings, u"-new") == "saved");
    CHECK((statusOf(optionsFile(settings)).st_mode & 07777) == 0604);
    umask(previous);
}

TEST_CASE("saving a new file leaves the mask of the other threads alone")
{
    if (!theUserReachesTheTests())
        return;
    // umask is one value for the whole process; 022 is what the other thread's files must get.
    const mode_t previous = umask(022);
    TestSettings settings;
    TestFolder other;
    const std::string file = optionsFile(settings);
    const std::string made = bytesOf(other.filePath(u"made by another thread"));
    // saving stops the creator. files counts what it made, and wide counts those whose mode was
    // not 0644, meaning another mask was in force while they were made.
    std::atomic<bool> saving = true;
    std::atomic<int> files = 0;
    std::atomic<int> wide = 0;
    std::thread creator(
        [&]
        {
            while (saving)
            {
                // O_EXCL fails while an earlier file of the same name is still there, and such a
                // try is simply skipped.
                const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0)
                    continue;
                struct stat st;
                if (fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0644)
                    ++wide;
                ++files;
                close(fd);
                unlink(made.c_str());
            }
        });
    int saved = 0;
    for (int round = 0; round < 3000; ++round)
    {
        // Removed first, so each of the 3000 saves makes a new file, the case where the mask
        // decides its mode.
        unlink(file.c_str());
        saved += save(settings, u"-new") == "saved";
    }
    saving = false;
    creator.join();
    umask(previous);
    MESSAGE(files.load() << " files made by the other thread meanwhile");
    CHECK(saved == 3000);
    // No file of the other thread may have been made under another mask while the saves ran.
    CHECK(wide == 0);
}

TEST_CASE("the options lie in XDG_CONFIG_HOME where it is a full path, else in ~/.config")
{
    TestFolder home;
    TestFolder config;
    const std::string homePath = bytesOf(home.path());
    const std::string configPath = bytesOf(config.path());
    Environment homeVariable("HOME", homePath);
    const std::array<SettingValue, 1> values = {{{u"OptionsText", u"-here"}}};
    struct Row
    {
        std::string variable;
        std::string file;
    };
    // An absolute XDG_CONFIG_HOME is used as it is; a relative or empty one is passed over in
    // favour of HOME/.config.
    for (const Row &row : {Row{configPath, configPath + "/Reravodidaroz.conf"},
                           Row{"relative/config", homePath + "/.config/Reravodidaroz.conf"},
                           Row{"", homePath + "/.config/Reravodidaroz.conf"}})
    {
        INFO(row.variable);
        Environment configVariable("XDG_CONFIG_HOME", row.variable);
        // write returns an empty result when nothing failed, so CHECK_FALSE means the options were
        // saved.
        CHECK_FALSE(platform::SettingsStore().write(u"Options", values));
        CHECK(contentsOf(row.file) == "[Options]\nOptionsText=-here\n");
        // Removed so the next row makes its file afresh and the check proves where that row wrote.
        REQUIRE(unlink(row.file.c_str()) == 0);
    }
}
