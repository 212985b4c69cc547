/*
 * Maps code points below CaseFoldLimit through two-level delta tables; others pass unchanged.
 */
#include "catalogue/case_fold.h"

namespace
{
#include "case_fold_table.inc"
}  // namespace

char32_t CaseFoldedBeyondAscii(char32_t c)
{
    if (c >= CaseFoldLimit)
        return c;
    return char32_t(int(c) + CaseFoldDelta[CaseFoldBlock[c >> 8]][c & 0xFF]);
}
