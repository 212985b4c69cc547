// The command line's words against QProcess::splitCommand, whose rules the launcher keeps on
// Linux so that the command lines users stored before keep their meaning: many lines made of the
// characters that decide something (blanks of every kind, quotes, letters) are cut into the same
// words, and every word quoted for a line comes back whole.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <random>

#include "platform/program_start/command_line.h"
#include "support/doctest_text.h"

namespace
{

QString qText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

std::vector<std::u16string> wordsOf(const QStringList &list)
{
    std::vector<std::u16string> words;
    for (const QString &word : list)
        words.push_back(word.toStdU16String());
    return words;
}

// Characters a line is made of: each kind of white space that QChar::isSpace knows, and some
// that it does not, quotes, and letters, some beyond the first plane.
constexpr char16_t Alphabet[] = {u'a',   u'b',   u'"',   u'"',   u'"',   u' ',   u' ',   u'\t',
                                 u'\n',  u'\v',  u'\f',  u'\r',  0x85,   0xA0,   0x1680, 0x2000,
                                 0x2007, 0x200A, 0x200B, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
                                 0x180E, 0xFEFF, u'\'',  u'\\',  0xD83D, 0xDE80, 0};

std::u16string randomText(std::mt19937 &random, std::size_t longest)
{
    std::u16string text(random() % (longest + 1), u' ');
    for (char16_t &c : text)
        c = Alphabet[random() % std::size(Alphabet)];
    return text;
}

}  // namespace

TEST_CASE("a command line is cut into the words QProcess::splitCommand cuts it into")
{
    std::mt19937 random(4711);
    for (int round = 0; round < 20000; ++round)
    {
        const std::u16string line = randomText(random, 12);
        CAPTURE(test_support::Printable(line));
        CHECK(platform::SplitCommandLine(line) == wordsOf(QProcess::splitCommand(qText(line))));
    }
}

TEST_CASE("a word quoted for a command line comes back whole from QProcess::splitCommand")
{
    std::mt19937 random(1213);
    for (int round = 0; round < 20000; ++round)
    {
        std::u16string word = randomText(random, 10);
        if (word.empty())
            continue;
        CAPTURE(test_support::Printable(word));
        const std::u16string quoted = platform::QuoteCommandWord(word);
        CHECK(wordsOf(QProcess::splitCommand(qText(quoted))) == std::vector<std::u16string>{word});
        CHECK(wordsOf(QProcess::splitCommand(qText(u"emu " + quoted + u" -joy"))) ==
              std::vector<std::u16string>{u"emu", word, u"-joy"});
    }
}
