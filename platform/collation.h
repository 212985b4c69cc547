#pragma once

#include <string_view>

namespace platform
{

// How the user's language orders texts, as the desktop's own file lists order them: accented
// letters beside their base letter, each language's own rules, case ignored.

// <0, 0 or >0 as a comes before, with or after b. Texts that differ in case alone compare 0.
int CollateTexts(std::u16string_view a, std::u16string_view b);

// Changes whenever the language the texts are ordered by changes, so that what was worked out
// for one language is not used for another.
unsigned CollationEpoch();

// From now on texts are ordered by language, a locale name ("sv_SE" or "sv-SE"); empty: by the
// user's own. For tests, which must not depend on the machine's settings.
void SetCollationLanguage(std::string_view language);

}  // namespace platform
