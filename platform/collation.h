#pragma once

#include <string>
#include <string_view>

namespace platform
{

// How the user's language orders texts, as the desktop's own file lists order them: accented
// letters beside their base letter, each language's own rules, case ignored.

// Appends the collator's own sort key for text to key. Two texts are in the order their keys
// are in, compared byte by byte as unsigned (a key that is the start of another first); texts
// that differ in case alone have the same key. A key ends in a zero byte and holds no other, so
// keys written one after another still compare one by one.
void AppendSortKey(std::u16string_view text, std::string &key);

// From now on texts are ordered by language, a locale name ("sv_SE" or "sv-SE"); empty: by the
// user's own. For tests, which must not depend on the machine's settings.
void SetCollationLanguage(std::string_view language);

}  // namespace platform
