/*
 * Fills an existing folder with count pairs of empty files for the benchmarks to scan. Each pair
 * shares one stem: one to four words from the chosen script's list, sometimes a number, a region,
 * and the index i in brackets. One file of the pair takes an image extension and the other takes
 * an extension from a separate list. Because the generator has a fixed seed, the same count and
 * script always give the same names. BenchScript only chooses which word and region lists are
 * used.
 */
#pragma once

// The folders both benchmarks read: names as collections have them (a few words, a number now
// and then, a region, the extension in mixed case), and beside every image a file that is none.
// The words are English ones, or Russian or Japanese ones, for the list order in those
// languages.

#include <cstdio>
#include <iterator>
#include <random>
#include <span>
#include <string>

// Each script has its own 24 words and five regions, with the same meanings in the same order, so
// only the writing system changes between folders.
enum class BenchScript
{
    Latin,
    Cyrillic,
    Japanese,
};

// The bracketed index makes every stem distinct and the two extension lists share no entry, so a
// run creates 2 * count files; fopen with "w" empties a file of the same name, and a file that
// cannot be created is passed over.
inline void MakeBenchFolder(const std::string &folder, int count,
                            BenchScript script = BenchScript::Latin)
{
    static const char *latinWords[] = {"Sonic",  "Castle", "Racer",  "Puzzle", "Hedgehog", "World",
                                       "Legend", "Quest",  "Master", "Gear",   "Alex",     "Kidd",
                                       "Power",  "Strike", "Golf",   "Tennis", "Dragon",   "Ninja",
                                       "Super",  "Shadow", "Island", "Space",  "Harrier",  "Zone"};
    static const char *latinRegions[] = {"(Europe)", "(USA)", "(Japan)", "(World)", "(Brazil)"};
    static const char *cyrillicWords[] = {
        "Соник",  "Замок",    "Гонщик", "Головоломка", "Ёжик",   "Мир",    "Легенда", "Поиск",
        "Мастер", "Шестерня", "Алекс",  "Малыш",       "Сила",   "Удар",   "Гольф",   "Теннис",
        "Дракон", "Ниндзя",   "Супер",  "Тень",        "Остров", "Космос", "Харриер", "Зона"};
    static const char *cyrillicRegions[] = {"(Европа)", "(США)", "(Япония)", "(Мир)", "(Бразилия)"};
    static const char *japaneseWords[] = {
        "ソニック", "城",         "レーサー", "パズル", "ハリネズミ", "世界",
        "伝説",     "冒険",       "マスター", "ギア",   "アレックス", "キッド",
        "パワー",   "ストライク", "ゴルフ",   "テニス", "ドラゴン",   "忍者",
        "スーパー", "シャドウ",   "島",       "宇宙",   "ハリアー",   "ゾーン"};
    static const char *japaneseRegions[] = {"(ヨーロッパ)", "(アメリカ)", "(日本)", "(世界)",
                                            "(ブラジル)"};
    // The nested conditionals turn every array into a span, so both branches have one type; any
    // script other than the two named falls to the Latin lists.
    const std::span<const char *const> words = script == BenchScript::Cyrillic ? cyrillicWords
                                               : script == BenchScript::Japanese
                                                   ? std::span<const char *const>(japaneseWords)
                                                   : std::span<const char *const>(latinWords);
    const std::span<const char *const> regions = script == BenchScript::Cyrillic ? cyrillicRegions
                                                 : script == BenchScript::Japanese
                                                     ? std::span<const char *const>(japaneseRegions)
                                                     : std::span<const char *const>(latinRegions);
    static const char *extensions[] = {".sms", ".gg", ".SMS", ".GG", ".Sms"};
    static const char *others[] = {".txt", ".sav", ".zip", ".png", ".nfo"};
    // The fixed seed gives identical names on every call, so folders of one size match between
    // runs and between child processes.
    std::mt19937 random(4711);
    // Each call advances the generator, so the order of the picks below decides every name.
    auto pick = [&](auto &array) { return array[random() % std::size(array)]; };
    for (int i = 0; i < count; ++i)
    {
        std::string stem;
        // Gives one to four words; for example random() % 4 == 2 gives three.
        const int wordCount = 1 + int(random() % 4);
        for (int w = 0; w < wordCount; ++w)
        {
            if (w)
                stem += ' ';
            stem += pick(words);
        }
        // About one stem in three gets a number from 1 to 20.
        if (random() % 3 == 0)
            stem.append(" ").append(std::to_string(1 + random() % 20));
        stem.append(" ").append(pick(regions)).append(" [").append(std::to_string(i)).append("]");
        // For example "Sonic Castle 7 (USA) [12].GG" beside "Sonic Castle 7 (USA) [12].nfo", both
        // left empty.
        for (const std::string &name : {stem + pick(extensions), stem + pick(others)})
            if (std::FILE *file = std::fopen((folder + "/" + name).c_str(), "w"))
                std::fclose(file);
    }
}
