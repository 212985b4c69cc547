/*
 * Checks RefreshGameList, which fills a GameList with one line per disk image found in a folder,
 * against real files made in a TestFolder. Each test builds the folder's contents, refreshes the
 * list from its path, and reads the rows back as file names through fileNamesIn. Together the
 * tests cover which entries count as images, the order of the rows, names that must survive
 * unchanged, rescans, and folders that are gone or are not folders at all.
 */
#include <QFile>
#include <QTest>

#include "game_entry.h"
#include "game_list.h"
#include "rom_scan.h"
#include "test_folder.h"

namespace
{

// Maps each row back to its file name with FileNameOf, in the list's order. Tests can then compare
// names instead of padded lines.
QStringList fileNamesIn(const GameList &list)
{
    QStringList names;
    for (const QString &line : list.lines())
        names << FileNameOf(line);
    return names;
}

}  // namespace

class TestRomScan final : public QObject
{
    Q_OBJECT

private slots:
    void listsImagesInOrder_data();
    void listsImagesInOrder();
    void fileNamesReadBackExactly();
    void longNameSortsByWhatIsShown();
    void rescanReflectsTheFolder();
    void unreadableFolderGivesEmptyList();
    void listsEveryFileOfALargeFolder();
};

void TestRomScan::listsImagesInOrder_data()
{
    // files are created as files and folders as sub-folders. expected holds the file names in the
    // order the list must keep them.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("typical folder") << QStringList{"Racer.gg", "notes.txt", "Castle.sms"}
                                    << QStringList{} << QStringList{"Castle.sms", "Racer.gg"};
    QTest::newRow("extensions in any case")
        << QStringList{"Racer.GG", "Castle.SmS", "Puzzle.sMs"} << QStringList{}
        << QStringList{"Castle.SmS", "Puzzle.sMs", "Racer.GG"};
    QTest::newRow("same display name: gg first")
        << QStringList{"Castle.sms", "Castle.gg"} << QStringList{}
        << QStringList{"Castle.gg", "Castle.sms"};
    // Names starting with a dot are left out, even ".gg". So are sub-folders, even when their
    // names end in an image extension.
    QTest::newRow("hidden file and sub-folder left out")
        << QStringList{".Secret.sms", "Castle.sms", ".gg"} << QStringList{"Extra.sms", "Sub.gg"}
        << QStringList{"Castle.sms"};
    // The extension must form the whole end of the name. Longer, shorter, run-together or doubled
    // ones such as .sms.bak are not listed.
    QTest::newRow("near misses left out")
        << QStringList{"Castle.smsx", "Castle.sms.bak", "Castlesms", "Racer.g", "Racer.ggg"}
        << QStringList{} << QStringList{};
    QTest::newRow("numbers by value, case-free")
        << QStringList{"game 10.sms", "Game 2.sms", "GAME 1.gg"} << QStringList{}
        << QStringList{"GAME 1.gg", "Game 2.sms", "game 10.sms"};
    // An empty folder gives no rows at all. Even a placeholder line would show up here as one
    // empty name.
    QTest::newRow("empty folder") << QStringList{} << QStringList{} << QStringList{};
}

void TestRomScan::listsImagesInOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, expected);

    TestFolder folder;
    QVERIFY(folder.isValid());
    for (const QString &name : files)
        QVERIFY(folder.addFile(name));
    for (const QString &name : folders)
        QVERIFY(folder.addFolder(name));

    GameList list;
    RefreshGameList(list, folder.path());
    QCOMPARE(fileNamesIn(list), expected);
    // Every row must be exactly what MakeGameEntry makes of its own file name.
    for (const QString &line : list.lines())
        QCOMPARE(line, MakeGameEntry(FileNameOf(line)));
}

void TestRomScan::fileNamesReadBackExactly()
{
    TestFolder folder;
    QVERIFY(folder.isValid());
    const QStringList names = {
        QStringLiteral("  blanks at the start.sms"),
        QStringLiteral("Say \"hi\" it's me.gg"),
        QStringLiteral("a;b&&c|d$(rm -rf x)`id`*.sms"),
        QString::fromUtf8("Ökö Ärmel – ß.gg"),
        QString::fromUtf8("Rocket \xF0\x9F\x9A\x80 Go.sms"),
    };
    for (const QString &name : names)
        QVERIFY(folder.addFile(name));
    QVERIFY(folder.addFile(QStringLiteral("ReadOnly.sms")));
    // The read-only file is still listed.
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("ReadOnly.sms")),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Linked.gg points at the read-only file and is listed. Dangling.sms points at nothing and is
    // left out, as the expected list shows.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("ReadOnly.sms")),
                        folder.filePath(QStringLiteral("Linked.gg"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")),
                        folder.filePath(QStringLiteral("Dangling.sms"))));

    GameList list;
    RefreshGameList(list, folder.path());
    QStringList found = fileNamesIn(list);
    QStringList expected = names;
    expected << QStringLiteral("ReadOnly.sms") << QStringLiteral("Linked.gg");
    // Sorting both lists plainly checks which names were found, not the order the list keeps.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    // The scan must leave every file where it was.
    for (const QString &name : names)
        QVERIFY2(QFile::exists(folder.filePath(name)), qPrintable(name));
}

void TestRomScan::longNameSortsByWhatIsShown()
{
    TestFolder folder;
    QVERIFY(folder.isValid());
    // Both show the same 45 characters; the longer one must not jump ahead on what is hidden.
    const QString shown = QString(37, u'A') + QStringLiteral("Chapter ");
    const QString longOne = shown + QStringLiteral("9 The Return.sms");
    // shown is 37 + 8 = 45 units ending in a blank, so longOne's cut display name is shown itself.
    // exactOne's display name is also 45 units, with '!' where shown has the blank, and the blank
    // sorts first.
    const QString exactOne = shown.trimmed() + QStringLiteral("!.gg");
    QVERIFY(folder.addFile(longOne));
    QVERIFY(folder.addFile(exactOne));

    GameList list;
    RefreshGameList(list, folder.path());
    QCOMPARE(fileNamesIn(list), (QStringList{longOne, exactOne}));
    QCOMPARE(list.line(0).left(GameNameWidth), shown);
}

void TestRomScan::rescanReflectsTheFolder()
{
    TestFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.addFile(QStringLiteral("Castle.sms")));
    QVERIFY(folder.addFile(QStringLiteral("Racer.gg")));

    GameList list;
    RefreshGameList(list, folder.path());
    QCOMPARE(fileNamesIn(list), (QStringList{"Castle.sms", "Racer.gg"}));

    QVERIFY(folder.remove(QStringLiteral("Castle.sms")));
    QVERIFY(folder.addFile(QStringLiteral("Alpha.gg")));
    // The second refresh must replace the rows, not add to them: Castle.sms is gone, and Alpha.gg
    // now sorts first.
    RefreshGameList(list, folder.path());
    QCOMPARE(fileNamesIn(list), (QStringList{"Alpha.gg", "Racer.gg"}));
}

void TestRomScan::unreadableFolderGivesEmptyList()
{
    TestFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.addFile(QStringLiteral("Castle.sms")));
    GameList list;
    RefreshGameList(list, folder.path());
    QCOMPARE(list.rowCount(), 1);

    QVERIFY(QDir(folder.path()).removeRecursively());
    // With the folder gone, a list that held one row must be emptied, not left as it was.
    RefreshGameList(list, folder.path());
    QCOMPARE(list.rowCount(), 0);

    TestFolder other;
    QVERIFY(other.addFile(QStringLiteral("Castle.sms")));
    // A path that names a file rather than a folder also gives no rows.
    RefreshGameList(list, other.filePath(QStringLiteral("Castle.sms")));
    QCOMPARE(list.rowCount(), 0);
}

void TestRomScan::listsEveryFileOfALargeFolder()
{
    TestFolder folder;
    QVERIFY(folder.isValid());
    const int count = 40000;
    // Even numbers get .sms and odd numbers .gg, so the last file, 39999, is a .gg. Numeric order
    // puts it last, whereas plain text would put Game 9999 after it.
    for (int i = 0; i < count; ++i)
        QVERIFY(folder.addFile(QStringLiteral("Game %1.%2").arg(i).arg(i % 2 ? "gg" : "sms")));

    GameList list;
    RefreshGameList(list, folder.path());
    QCOMPARE(list.rowCount(), count);
    QCOMPARE(FileNameOf(list.line(0)), QStringLiteral("Game 0.sms"));
    QCOMPARE(FileNameOf(list.line(count - 1)), QStringLiteral("Game %1.gg").arg(count - 1));
    // Every neighbouring pair must be strictly in order, so the whole list is sorted with no equal
    // rows.
    for (int row = 1; row < count; ++row)
        QVERIFY(GameEntryLess(list.line(row - 1), list.line(row)));
}

// QTEST_GUILESS_MAIN starts a core application without a GUI, which is enough for scanning files.
QTEST_GUILESS_MAIN(TestRomScan)
#include "tst_rom_scan.moc"
