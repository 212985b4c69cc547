#pragma once

// The launcher lives where its users keep their cartridge images, often a folder of downloads
// unpacked from archives. A DLL that Windows or the program asks for by name is looked for in
// the program's own folder first, so one dropped there (version.dll, uxtheme.dll, dwmapi.dll)
// would run inside the launcher. From this call on, DLLs come from the system folder alone.
// Called first thing, before anything loads a DLL on demand.
void LoadDllsFromSystemFolderOnly();
