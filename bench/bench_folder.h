#pragma once

// The folders both benchmarks read: names as collections have them (a few words, a number now
// and then, a region, the extension in mixed case), and beside every image a file that is none.

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

inline void MakeBenchFolder(const std::string &folder, int count)
{
    static const char *words[] = {"Sonic",  "Castle", "Racer",  "Puzzle", "Hedgehog", "World",
                                  "Legend", "Quest",  "Master", "Gear",   "Alex",     "Kidd",
                                  "Power",  "Strike", "Golf",   "Tennis", "Dragon",   "Ninja",
                                  "Super",  "Shadow", "Island", "Space",  "Harrier",  "Zone"};
    static const char *regions[] = {"(Europe)", "(USA)", "(Japan)", "(World)", "(Brazil)"};
    static const char *extensions[] = {".sms", ".gg", ".SMS", ".GG", ".Sms"};
    static const char *others[] = {".txt", ".sav", ".zip", ".png", ".nfo"};
    std::mt19937 random(4711);
    auto pick = [&](auto &array) { return array[random() % std::size(array)]; };
    for (int i = 0; i < count; ++i)
    {
        std::string stem;
        const int wordCount = 1 + int(random() % 4);
        for (int w = 0; w < wordCount; ++w)
        {
            if (w)
                stem += ' ';
            stem += pick(words);
        }
        if (random() % 3 == 0)
            stem.append(" ").append(std::to_string(1 + random() % 20));
        stem.append(" ").append(pick(regions)).append(" [").append(std::to_string(i)).append("]");
        for (const std::string &name : {stem + pick(extensions), stem + pick(others)})
            if (std::FILE *file = std::fopen((folder + "/" + name).c_str(), "w"))
                std::fclose(file);
    }
}
