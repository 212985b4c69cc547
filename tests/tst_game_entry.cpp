/*
 * Checks, under Qt Test, the text form of a game-list line and its order. MakeGameEntry puts a
 * display name in front of the whole file name; the display name is the file name without its .sms
 * or .gg, padded with blanks or cut to the GameNameWidth column. FileNameOf, SystemTagOf and
 * DisplayNameOf read such lines back. GameEntryLess is checked to be a strict order on these
 * lines, and a sort must come out the same from any starting order.
 */
#include <algorithm>

#include <QTest>

#include "game_entry.h"

// Each slot named X_data supplies rows, and Qt Test runs slot X once per row, fetching that row's
// columns by name.
class TestGameEntry final : public QObject
{
    Q_OBJECT

private slots:
    void entryOfFileName_data();
    void entryOfFileName();
    void longDisplayNameIsCutToTheColumn();
    void cutNeverSplitsASurrogatePair();
    void lineWithoutFileNameReadsBackEmpty_data();
    void lineWithoutFileNameReadsBackEmpty();
    void order_data();
    void order();
    void sortingIsTotalAndStable();
};

// Each row gives a file name, the display name expected in the column, and the tag read back. Only
// an extension of exactly lower-case ".gg" gives "GG". Upper- and mixed-case extensions still
// leave the display name, but they are tagged "SMS".
void TestGameEntry::entryOfFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("systemTag");

    QTest::newRow("master system image") << "Castle.sms"
                                         << "Castle"
                                         << "SMS";
    QTest::newRow("game gear image") << "Racer.gg"
                                     << "Racer"
                                     << "GG";
    QTest::newRow("upper-case GG keeps three off, tag SMS") << "RACER.GG"
                                                            << "RACER"
                                                            << "SMS";
    QTest::newRow("mixed-case sms") << "Puzzle.SmS"
                                    << "Puzzle"
                                    << "SMS";
    QTest::newRow("mixed-case gg is no GG") << "Racer.gG"
                                            << "Racer"
                                            << "SMS";
    QTest::newRow("name is only the extension") << ".sms"
                                                << ""
                                                << "SMS";
    QTest::newRow("leading blank kept") << " Castle.sms"
                                        << " Castle"
                                        << "SMS";
    QTest::newRow("blanks inside") << "Sonic  2 (J).gg"
                                   << "Sonic  2 (J)"
                                   << "GG";
    QTest::newRow("shell characters") << "a;b$(c)`d`&&e|f.sms"
                                      << "a;b$(c)`d`&&e|f"
                                      << "SMS";
    QTest::newRow("quotes") << "Say \"hi\" 'x'.gg"
                            << "Say \"hi\" 'x'"
                            << "GG";
    QTest::newRow("non-ASCII letters")
        << QString::fromUtf8("Ökö Ärmel.sms") << QString::fromUtf8("Ökö Ärmel") << "SMS";
    QTest::newRow("emoji counts two code units")
        << QString::fromUtf8("Go \xF0\x9F\x9A\x80.gg") << QString::fromUtf8("Go \xF0\x9F\x9A\x80")
        << "GG";
    // The tests expect GameNameWidth to be 45, so a name of exactly that many units fills the
    // column with no blank left over.
    QTest::newRow("exactly 45 characters")
        << QString(45, u'x') + ".sms" << QString(45, u'x') << "SMS";
}

void TestGameEntry::entryOfFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, displayName);
    QFETCH(QString, systemTag);

    QCOMPARE(DisplayNameOf(fileName), displayName);

    const QString line = MakeGameEntry(fileName);
    // The line is always the column followed by the whole file name. For "Castle.sms" that is 45 +
    // 10 = 55 units: "Castle", then 39 blanks, then the file name.
    QCOMPARE(line.size(), GameNameWidth + fileName.size());
    QCOMPARE(line.left(displayName.size()), displayName);
    QCOMPARE(line.mid(displayName.size(), GameNameWidth - displayName.size()),
             QString(GameNameWidth - displayName.size(), u' '));
    QCOMPARE(FileNameOf(line), fileName);
    QCOMPARE(SystemTagOf(line), systemTag);
}

void TestGameEntry::longDisplayNameIsCutToTheColumn()
{
    // Sixty letters cannot fit, so the column keeps the first 45 and the unchanged file name
    // follows: 45 + 63 = 108 units. The file name still reads back whole.
    const QString fileName = QString(60, u'L') + QStringLiteral(".gg");
    const QString line = MakeGameEntry(fileName);
    QCOMPARE(line, QString(45, u'L') + fileName);
    QCOMPARE(FileNameOf(line), fileName);
    QCOMPARE(SystemTagOf(line), QStringLiteral("GG"));
}

void TestGameEntry::cutNeverSplitsASurrogatePair()
{
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    // 44 letters then the rocket: its second half would be the 46th code unit.
    const QString fileName = QString(44, u'a') + rocket + QStringLiteral("b.sms");
    const QString line = MakeGameEntry(fileName);
    // Cutting at 45 units would leave the rocket's first half alone in the column. So the cut
    // comes one unit sooner, and a blank fills the 45th place.
    QCOMPARE(line.left(GameNameWidth), QString(44, u'a') + u' ');
    QCOMPARE(FileNameOf(line), fileName);
}

void TestGameEntry::lineWithoutFileNameReadsBackEmpty_data()
{
    QTest::addColumn<QString>("line");
    // None of these lines has anything past the column. Each therefore reads back an empty file
    // name and, having no ".gg", the "SMS" tag.
    QTest::newRow("placeholder") << NoGamesLine;
    QTest::newRow("empty") << QString();
    QTest::newRow("exactly the column") << QString(45, u'x');
}

void TestGameEntry::lineWithoutFileNameReadsBackEmpty()
{
    QFETCH(QString, line);
    QCOMPARE(FileNameOf(line), QString());
    QCOMPARE(SystemTagOf(line), QStringLiteral("SMS"));
}

// Each row puts first before second. Display names compare without regard to case, and runs of
// digits compare by value. The long-number row uses 20 and 21 digits, so the order must hold
// beyond where a 64-bit integer overflows.
void TestGameEntry::order_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("by display name") << "Castle.sms"
                                     << "Racer.gg";
    QTest::newRow("same name: gg before sms") << "Castle.gg"
                                              << "Castle.sms";
    QTest::newRow("case does not lead") << "apple.sms"
                                        << "Banana.sms";
    QTest::newRow("case does not lead, other way") << "Apple.sms"
                                                   << "banana.sms";
    QTest::newRow("numbers by value") << "Game 2.sms"
                                      << "Game 10.sms";
    QTest::newRow("long numbers by value") << "Game 99999999999999999999.sms"
                                           << "Game 100000000000000000000.sms";
    QTest::newRow("shorter name first") << "Castle.sms"
                                        << "Castle 2.sms";
    // Exact text decides only when case and numbers leave two lines equal. 'A' (0x41) comes before
    // 'a' (0x61), so CASTLE leads.
    QTest::newRow("case-equal falls back to exact text") << "CASTLE.sms"
                                                         << "Castle.sms";
    // Game 1 and Game 01 tie on value. The shorter display name has one more padding blank in the
    // column, and that puts it first, as with Castle before Castle 2.
    QTest::newRow("equal numbers: shorter name first") << "Game 1.sms"
                                                       << "Game 01.sms";
    QTest::newRow("placeholder after a digit") << "1942.sms"
                                               << "No SMS or GG roms :'(";
}

void TestGameEntry::order()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Rows containing a colon, such as the placeholder, are taken as finished lines. The other
    // rows are built with MakeGameEntry.
    const QString a = first.contains(u':') ? first : MakeGameEntry(first);
    const QString b = second.contains(u':') ? second : MakeGameEntry(second);
    // Together these three checks require a strict order: a before b, b not before a, and nothing
    // before itself.
    QVERIFY(GameEntryLess(a, b));
    QVERIFY(!GameEntryLess(b, a));
    QVERIFY(!GameEntryLess(a, a));
}

void TestGameEntry::sortingIsTotalAndStable()
{
    QStringList names = {"b10.sms", "B2.sms", "b2.sms", "b02.sms", "a.gg",  "A.gg",
                         "b1.gg",   "b.sms",  "B.sms",  "b 1.sms", "b0.gg", "b00.gg"};
    QStringList lines;
    for (const QString &name : names)
        lines << MakeGameEntry(name);
    // std::sort is not stable, so entries the comparator counts as equal could come out
    // differently from each starting order. Getting the same result from the list and from its
    // reverse shows that no two different entries tie.
    QStringList shuffled = lines;
    std::reverse(shuffled.begin(), shuffled.end());
    std::sort(lines.begin(), lines.end(), GameEntryLess);
    std::sort(shuffled.begin(), shuffled.end(), GameEntryLess);
    QCOMPARE(shuffled, lines);

    QStringList order;
    for (const QString &line : lines)
        order << FileNameOf(line);
    // Upper case comes before lower case on a tie. A blank comes before a digit, so "b 1" precedes
    // "b0". Equal values are ordered by length, so b0 precedes b00 and b2 precedes b02.
    const QStringList expected = {"A.gg",   "a.gg",  "B.sms",  "b.sms",  "b 1.sms", "b0.gg",
                                  "b00.gg", "b1.gg", "B2.sms", "b2.sms", "b02.sms", "b10.sms"};
    QCOMPARE(order, expected);

    // Texts equal under the case-free, numeric rule still have an order of their own.
    QVERIFY(GameEntryLess(u"x01", u"x1"));
    // Unlike Game 1 and Game 01, these bare texts have no padding after the number. The exact text
    // therefore decides, and '0' before '1' puts x01 first.
    QVERIFY(!GameEntryLess(u"x1", u"x01"));
}

// QTEST_APPLESS_MAIN builds main without an application object, which these string checks do not
// need.
QTEST_APPLESS_MAIN(TestGameEntry)
#include "tst_game_entry.moc"
