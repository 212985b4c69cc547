#include "win32/fonts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/win_text.h"

namespace
{

HFONT createFont(const std::wstring &face, int height, bool bold, bool fixedPitch)
{
    // A fixed-pitch face is taken in its TrueType form only: Windows' raster faces hold Western
    // letters alone and come in a few sizes.
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, fixedPitch ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_SWISS,
                       face.c_str());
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
    if (!wanted.fixedPitch)
        return createFont(platform::Wide(wanted.face), height, wanted.bold, false);
    // Courier is Courier New in TrueType, at every DPI; what it lacks, Windows' font linking
    // draws from another face.
    const std::wstring face =
        wanted.face == u"Courier" ? std::wstring(L"Courier New") : platform::Wide(wanted.face);
    HFONT font = createFont(face, height, wanted.bold, true);
    if (font && isFixedPitch(font))
        return font;
    if (font)
        DeleteObject(font);
    // The face is not there: any TrueType face of fixed pitch.
    return createFont(std::wstring(), height, wanted.bold, true);
}

int HeightForLine(HWND control, HFONT font)
{
    HDC dc = GetDC(control);
    const HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    RECT window = {};
    RECT client = {};
    GetWindowRect(control, &window);
    GetClientRect(control, &client);
    const int height = int(window.bottom - window.top);
    const int frame = height - int(client.bottom - client.top);
    return std::max(height, frame + int(metrics.tmHeight));
}
