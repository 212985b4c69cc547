#include "win32/fonts.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/win_text.h"

namespace
{

HFONT createFont(const std::wstring &face, int height, bool bold, bool fixedPitch)
{
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_SWISS,
                       face.c_str());
}

// True when face draws characters height pixels high: a scalable face always, a raster face only
// in the sizes it comes in. (The raster "Courier" of a high-DPI screen keeps its small glyphs
// in cells of the size asked for.)
struct SizeSearch
{
    int height;
    bool found = false;
};

int CALLBACK visitSize(const LOGFONTW *, const TEXTMETRICW *metrics, DWORD type, LPARAM data)
{
    auto *search = reinterpret_cast<SizeSearch *>(data);
    const int characterHeight = metrics->tmHeight - metrics->tmInternalLeading;
    if (!(type & RASTER_FONTTYPE) || std::abs(characterHeight - search->height) <= 1)
    {
        search->found = true;
        return 0;
    }
    return 1;
}

bool drawsAt(const std::wstring &face, int height)
{
    SizeSearch search{height};
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, visitSize, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, dc);
    return search.found;
}

// True when font is fixed-pitch.
bool isFixedPitch(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    const bool measured = GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // The bit is named the wrong way round: set means variable pitch.
    return measured && !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
}

}  // namespace

HFONT CreateFontFor(const FontSpec &wanted, UINT dpi)
{
    // Negative: the height of the characters, without the leading above them.
    const int height = -int(std::lround(wanted.points * dpi / 72.0));
    const std::wstring face = platform::Wide(wanted.face);
    if (!wanted.fixedPitch)
        return createFont(face, height, wanted.bold, false);
    // The face asked for where it draws at this size, else one that scales; the system's own
    // fixed-pitch face last.
    for (const std::wstring &candidate : {face, std::wstring(L"Courier New")})
    {
        if (!drawsAt(candidate, -height))
            continue;
        HFONT font = createFont(candidate, height, wanted.bold, true);
        if (font && isFixedPitch(font))
            return font;
        if (font)
            DeleteObject(font);
    }
    return createFont(std::wstring(), height, wanted.bold, true);
}
