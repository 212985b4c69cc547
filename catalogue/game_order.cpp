#include "catalogue/game_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/game_entry.h"
#include "platform/collation.h"

// Every line gets one sort key, made once per sort, and lines are compared by their keys as
// bytes. A name's key holds its items one after another: a run of text as the collator's own key
// for it, a run of ASCII digits by its value. Every item is self-delimiting (a collator's key is
// escaped and ended by a zero byte, a number says how long it is), so keys compare item by item,
// as the names do, whatever bytes a collator gives. Items come in a fixed turn, text, number,
// text and so on, so two names' keys meet the same kind of item at the same place; where one name
// has no more items, its key is the start of the other's, and comes first, as that name does.

namespace
{

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A run of digits by its value: the count of its digits without leading zeros, in one byte up to
// 254 digits, else 0xFF and the count in eight bytes, highest first; then the digits. A longer
// number is larger, and numbers of one length compare digit by digit; "007" and "7" are alike
// here. (The one-byte form only saves room: every number in the long form would order alike.)
void appendNumberKey(std::u16string_view digits, std::string &key)
{
    digits.remove_prefix(std::min(digits.find_first_not_of(u'0'), digits.size()));
    const std::uint64_t length = digits.size();
    if (length < 0xFF)
        key.push_back(char(length));
    else
    {
        key.push_back('\xFF');
        for (int shift = 56; shift >= 0; shift -= 8)
            key.push_back(char((length >> shift) & 0xFF));
    }
    for (const char16_t digit : digits)
        key.push_back(char(digit - u'0'));
}

// A collator's key made self-delimiting: 0x00 and 0x01 inside it become 0x01 0x01 and 0x01 0x02,
// and a 0x00 ends it. Bytes keep their order, and a key that is the start of another still comes
// first, since the end comes before any byte. The keys of ICU and Windows end in their only zero
// byte already, but nothing holds every system to that.
void appendDelimited(std::string_view raw, std::string &key)
{
    // Copied a stretch at a time, the bytes to escape found by memchr: a collator's key holds
    // only one or two of them, near its end.
    const char *at = raw.data();
    const char *const end = raw.data() + raw.size();
    for (;;)
    {
        const char *zero = static_cast<const char *>(std::memchr(at, 0, std::size_t(end - at)));
        const char *one =
            static_cast<const char *>(std::memchr(at, 1, std::size_t((zero ? zero : end) - at)));
        const char *special = one ? one : zero;
        if (!special)
        {
            key.append(at, std::size_t(end - at));
            break;
        }
        key.append(at, std::size_t(special - at));
        key.push_back('\x01');
        key.push_back(char(*special + 1));
        at = special + 1;
    }
    key.push_back('\x00');
}

// The collator's keys for runs of text. Runs repeat from name to name in a collection ("(Europe)",
// "(Rev 0", "]"), so the last key made for each of a few hundred runs is kept: a run met again
// takes the key the collator gave it before.
class RunKeys
{
public:
    explicit RunKeys(const TextKeyFn &textKey) : textKey_(textKey) {}

    // Appends the key of text, with a "0" after it where zeroFollows.
    void append(std::u16string_view text, bool zeroFollows, std::string &key)
    {
        std::uint32_t hash = 2166136261u;
        for (const char16_t c : text)
            hash = (hash ^ c) * 16777619u;
        if (zeroFollows)
            hash = (hash ^ u'0') * 16777619u;
        Slot &slot = slots_[hash % slots_.size()];
        // The run it holds is text, with the "0" where one follows. (Two runs that differ in
        // their last unit alone never share a slot, since the hash's last step keeps them apart
        // modulo any power of two: that unit is compared for a table of any size.)
        const std::u16string_view held(slot.run);
        const bool same = held.size() == text.size() + (zeroFollows ? 1 : 0) &&
                          held.starts_with(text) && (!zeroFollows || held.back() == u'0');
        if (!same)
        {
            slot.run.assign(text);
            if (zeroFollows)
                slot.run.push_back(u'0');
            raw_.clear();
            textKey_(slot.run, raw_);
            slot.key.clear();
            appendDelimited(raw_, slot.key);
        }
        key += slot.key;
    }

private:
    struct Slot
    {
        std::u16string run;
        std::string key;
    };
    const TextKeyFn &textKey_;
    std::string raw_;
    std::array<Slot, 512> slots_;
};

// The key of a name. A name is a run of text, a run of digits, a run of text and so on, the first
// run of text empty before a leading number. A run of text is keyed with a "0" after it where a
// number follows, so that a number stands where "0" would against any text: "b 1" comes before
// "b0", since a blank comes before "0".
void appendNameKey(std::u16string_view name, std::string &key, RunKeys &runKeys)
{
    std::size_t at = 0;
    while (at < name.size())
    {
        std::size_t end = at;
        while (end < name.size() && !isDigit(name[end]))
            ++end;
        runKeys.append(name.substr(at, end - at), end < name.size(), key);
        at = end;
        // No number after the last run of text. (Only room: an empty number there would end
        // every such key alike.)
        if (at == name.size())
            break;
        while (end < name.size() && isDigit(name[end]))
            ++end;
        appendNumberKey(name.substr(at, end - at), key);
        at = end;
    }
}

// A line's place in the sort: its key, with the key's first bytes at hand, which decide most
// comparisons without a look at the rest.
struct Entry
{
    std::uint64_t head;  // the key's first eight bytes, the first in the highest byte
    const char *key;
    std::uint32_t length;
    std::uint32_t line;  // its place before the sort
};

// Lines and their keys. The keys lie in blocks that are never moved: one growing buffer would be
// there twice for a moment each time it grows. So the keys of a large folder take about as many
// bytes as they hold, and no more.
class KeyedLines
{
public:
    explicit KeyedLines(std::size_t count) { entries_.reserve(count); }

    void add(std::uint32_t line, std::string_view key)
    {
        std::uint64_t head = 0;
        for (std::size_t k = 0; k < 8; ++k)
            head = head << 8 | (k < key.size() ? std::uint8_t(key[k]) : 0);
        if (free_ < key.size())
        {
            const std::size_t size = std::max(key.size(), BlockSize);
            blocks_.push_back(std::make_unique<char[]>(size));
            next_ = blocks_.back().get();
            free_ = size;
        }
        // An empty name's key is empty, and may come before any block is there.
        if (!key.empty())
            std::memcpy(next_, key.data(), key.size());
        entries_.push_back({head, next_, std::uint32_t(key.size()), line});
        next_ += key.size();
        free_ -= key.size();
    }

    // Sorts by key; lines of equal keys keep no particular order.
    void sort()
    {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry &x, const Entry &y) { return compare(x, y) < 0; });
    }

    static int compare(const Entry &x, const Entry &y)
    {
        if (x.head != y.head)
            return x.head < y.head ? -1 : 1;
        const std::uint32_t common = std::min(x.length, y.length);
        if (const int r = common ? std::memcmp(x.key, y.key, common) : 0)
            return r;
        return x.length < y.length ? -1 : (x.length > y.length ? 1 : 0);
    }

    std::vector<Entry> &entries() { return entries_; }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char *next_ = nullptr;
    std::size_t free_ = 0;
};

// Orders lines[first, last) of equal shown names by their file names' keys, then their exact
// text.
void orderTies(const GameLines &lines, std::vector<std::uint32_t> &order, std::size_t first,
               std::size_t last, RunKeys &runKeys)
{
    KeyedLines files(last - first);
    std::string key;
    for (std::size_t k = first; k < last; ++k)
    {
        key.clear();
        appendNameKey(FileNameOf(lines[order[k]]), key, runKeys);
        files.add(order[k], key);
    }
    std::sort(files.entries().begin(), files.entries().end(),
              [&](const Entry &x, const Entry &y)
              {
                  if (const int r = KeyedLines::compare(x, y))
                      return r < 0;
                  return lines[x.line] < lines[y.line];
              });
    for (std::size_t k = first; k < last; ++k)
        order[k] = files.entries()[k - first].line;
}

}  // namespace

void SortGameLines(GameLines &lines)
{
    const platform::Collator collator;
    SortGameLines(lines, [&collator](std::u16string_view text, std::string &key)
                  { collator.appendSortKey(text, key); });
}

void SortGameLines(GameLines &lines, const TextKeyFn &textKey)
{
    // The shown names' keys first. The file names' keys only matter where shown names are
    // equal, which few are: those are made for those lines alone.
    std::vector<std::uint32_t> order;
    {
        RunKeys runKeys(textKey);
        KeyedLines shown(lines.size());
        std::string key;
        for (std::size_t k = 0; k < lines.size(); ++k)
        {
            key.clear();
            appendNameKey(ShownNameOf(lines[k]), key, runKeys);
            shown.add(std::uint32_t(k), key);
        }
        shown.sort();
        const std::vector<Entry> &entries = shown.entries();
        order.resize(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k)
            order[k] = entries[k].line;
        for (std::size_t first = 0; first < entries.size();)
        {
            std::size_t last = first + 1;
            while (last < entries.size() && KeyedLines::compare(entries[first], entries[last]) == 0)
                ++last;
            if (last - first > 1)
                orderTies(lines, order, first, last, runKeys);
            first = last;
        }
    }  // the keys go before the lines move

    // Each line to its place, by following the cycles of the order: no second set of lines.
    constexpr std::uint32_t placed = UINT32_MAX;
    for (std::size_t start = 0; start < order.size(); ++start)
    {
        if (order[start] == start || order[start] == placed)
            continue;
        std::u16string first = std::move(lines[start]);
        std::size_t at = start;
        for (;;)
        {
            const std::size_t from = order[at];
            order[at] = placed;
            if (from == start)
            {
                lines[at] = std::move(first);
                break;
            }
            lines[at] = std::move(lines[from]);
            at = from;
        }
    }
}

std::optional<std::size_t> LineTypedFor(const GameLines &lines, std::u16string_view typed,
                                        std::size_t from, bool roundAgain)
{
    const platform::Collator collator;
    const platform::Collator::Start start = collator.startOf(typed);
    const std::size_t count = lines.size();
    const std::size_t looked = roundAgain ? count : count - std::min(from, count);
    for (std::size_t k = 0; k < looked; ++k)
    {
        const std::size_t line = (from + k) % count;
        if (start.of(ListTextOf(lines[line])))
            return line;
    }
    return std::nullopt;
}
