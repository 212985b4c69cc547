// The Windows side of the benchmark, run under wine by bench/run-windows: the refresh of the
// real game list (scan and fill) against a bare FindFirstFileExW loop over the same folder, and
// the time to the window shown against a minimal Win32 program showing a list of one line. Each
// measurement runs in a process of its own.
//
//   bench_win FOLDER RUNS        prints one row of the table for FOLDER
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win_text.h"
#include "system/platform_system.h"
#include "win32/main_window.h"
#include "win32/message_loop.h"

namespace
{

double now()
{
    static LARGE_INTEGER frequency = []
    {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void pump(HWND window)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        HandleMessage(window, msg);
}

// The floor: read the folder and keep the names ending in the two extensions, nothing else.
int floorRun(const std::wstring &folder)
{
    const double start = now();
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::size_t length = wcslen(found.cFileName);
            auto endsWith = [&](const wchar_t *suffix)
            {
                const std::size_t n = wcslen(suffix);
                return length >= n && _wcsicmp(found.cFileName + length - n, suffix) == 0;
            };
            if (endsWith(L".sms") || endsWith(L".gg"))
                names.emplace_back(found.cFileName, length);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    std::printf("%.3f %d\n", now() - start, int(names.size()));
    return 0;
}

// The real window over the folder, then what a right-click in its list does: read the folder
// again and fill the list, until painted.
int refreshRun(const std::wstring &folder)
{
    PlatformSystem system;
    MainWindow form(system, platform::Utf16Of(folder));
    form.show(SW_SHOWNORMAL);
    pump(form.window());
    HWND list = form.controlNamed("List1");
    const double start = now();
    SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(list, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    UpdateWindow(form.window());
    pump(form.window());
    std::printf("%.3f %d\n", now() - start, int(SendMessageW(list, LB_GETCOUNT, 0, 0)));
    return 0;
}

// The program's start: the window made over the folder and shown.
int startupRun(const std::wstring &folder)
{
    PlatformSystem system;
    MainWindow form(system, platform::Utf16Of(folder));
    form.show(SW_SHOWNORMAL);
    UpdateWindow(form.window());
    pump(form.window());
    return 0;
}

// The toolkit's floor: a window with a list of one line, shown.
int minimalRun()
{
    HWND window = CreateWindowExW(0, WC_LISTBOXW, L"minimal", WS_OVERLAPPEDWINDOW | WS_VSCROLL,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 297, 338, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Castle"));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    pump(window);
    DestroyWindow(window);
    return 0;
}

// Runs this program with arguments, waits for it and gives its output and wall time.
bool spawn(const std::wstring &arguments, std::string *output, double *wallMs)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    const double start = now();
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started)
    {
        CloseHandle(readEnd);
        return false;
    }
    output->clear();
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got)
        output->append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    *wallMs = now() - start;
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    return exitCode == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (argc == 3 && std::wstring(argv[1]) == L"floor")
        return floorRun(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"refresh")
        return refreshRun(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"startup")
        return startupRun(argv[2]);
    if (argc == 2 && std::wstring(argv[1]) == L"minimal")
        return minimalRun();
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: bench_win FOLDER RUNS\n");
        return 2;
    }

    const std::wstring folder = argv[1];
    const int runs = std::max(1, _wtoi(argv[2]));
    const std::wstring quoted = L"\"" + folder + L"\"";
    std::vector<double> refresh, floor, startup, minimal;
    int games = 0;
    std::string out;
    double wall = 0;
    for (int run = 0; run < runs; ++run)
    {
        double ms = 0;
        if (!spawn(L"refresh " + quoted, &out, &wall) ||
            std::sscanf(out.c_str(), "%lf %d", &ms, &games) != 2)
            return 1;
        refresh.push_back(ms);
        if (!spawn(L"floor " + quoted, &out, &wall) || std::sscanf(out.c_str(), "%lf", &ms) != 1)
            return 1;
        floor.push_back(ms);
        if (!spawn(L"startup " + quoted, &out, &wall))
            return 1;
        startup.push_back(wall);
        if (!spawn(L"minimal", &out, &wall))
            return 1;
        minimal.push_back(wall);
    }
    const double r = median(refresh), f = median(floor), s = median(startup), m = median(minimal);
    std::printf("%8d | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f\n", games, r, f, r / f, s, m, s / m);
    return 0;
}
