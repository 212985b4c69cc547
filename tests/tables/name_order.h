#pragma once

// Names in the order the game list shows them in English, a row for each point of the rule that
// catalogue/game_order.h writes out: the core's tests hold the order to it on both desktops,
// under each one's own collation.

#include <initializer_list>
#include <string_view>

struct NameOrderRow
{
    const char *what;
    std::initializer_list<std::u16string_view> names;  // file names, in order
};

inline const NameOrderRow EnglishOrder[] = {
    {"accented letters beside their base letter",
     {u"Emile.sms", u"\u00C9mile.sms", u"emilf.sms", u"Zebra.sms"}},
    {"an umlaut right after its base letter",
     {u"Arger.gg", u"\u00C4rger.gg", u"Argez.gg", u"Zebra.gg"}},
    {"case ignored", {u"apple.sms", u"Banana.gg", u"cherry.sms", u"DATE.gg"}},
    {"runs of digits by value, before letters",
     {u"Game 2.sms", u"Game 10.sms", u"Game 100.gg", u"Game B.sms"}},
    {"an accent decides before a later number", {u"Emile 10.sms", u"\u00C9mile 2.sms"}},
    {"case decides only after a later number", {u"apple 2.sms", u"Apple 10.sms", u"APPLE 20.gg"}},
    {"a name that ends first comes first", {u"Game.gg", u"Game 1.sms", u"Game One.sms"}},
    {"a number stands where 0 would", {u"b.sms", u"b 1.sms", u"b0.gg", u"b1.gg", u"ba.sms"}},
    {"equal numbers: the exact text decides", {u"Game 01.sms", u"Game 1.sms"}},
    {"names alike by value: the file names decide, then the exact text",
     {u"Game 007.gg", u"Game 07.sms", u"Game 7.sms"}},
    {"the same name: the file names decide, then their exact text",
     {u"Castle.gg", u"Castle.SMS", u"Castle.sms"}},
    {"a shown name cut at 45: the file name decides",
     {u"Very Long Title That Goes On And On And On Part A.sms",
      u"Very Long Title That Goes On And On And On Part B.gg"}},
};
