#include "platform/collation.h"

#include <algorithm>

#include "platform/code_unit_key.h"
#include "platform/win_text.h"

namespace platform
{
Collator::Collator() = default;

void Collator::appendSortKey(std::u16string_view text, std::string &key) const
{
    // The key of the comparison Windows Explorer's own sort makes: the user's locale, case
    // ignored, as CompareStringW with NORM_IGNORECASE compares.
    constexpr DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const wchar_t *source = reinterpret_cast<const wchar_t *>(text.data());
    const std::size_t at = key.size();
    // Most keys fit in this; a longer one is asked for again with the room it needs.
    int room = int(6 * text.size() + 16);
    key.resize(at + std::size_t(room));
    int length = LCMapStringW(LOCALE_USER_DEFAULT, flags, source, int(text.size()),
                              reinterpret_cast<wchar_t *>(key.data() + at), room);
    if (length == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER)
    {
        room = LCMapStringW(LOCALE_USER_DEFAULT, flags, source, int(text.size()), nullptr, 0);
        key.resize(at + std::size_t(room > 0 ? room : 0));
        length = room > 0 ? LCMapStringW(LOCALE_USER_DEFAULT, flags, source, int(text.size()),
                                         reinterpret_cast<wchar_t *>(key.data() + at), room)
                          : 0;
    }
    key.resize(at + std::size_t(length > 0 ? length : 0));
    if (length <= 0)
        AppendCodeUnitKey(text, key);
}

Collator::Start Collator::startOf(std::u16string_view start) const
{
    Start made;
    made.collator_ = this;
    made.start_ = start;
    return made;
}

bool Collator::Start::of(std::u16string_view text) const
{
    if (start_.empty())
        return true;
    // As many characters of text as start has, compared as the list's order compares, accents
    // (nonspacing marks) aside too.
    const int length = int(std::min(text.size(), start_.size()));
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNORENONSPACE,
                          reinterpret_cast<const wchar_t *>(start_.data()), int(start_.size()),
                          reinterpret_cast<const wchar_t *>(text.data()),
                          length) == CSTR_EQUAL;
}

}  // namespace platform
