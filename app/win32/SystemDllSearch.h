#pragma once

namespace trelvane {

// Makes every later DLL load by name look in the system folder alone: not in the program's
// folder, where a download lands beside whatever else was downloaded, and not in the current
// folder. The program asks for it before any of its own or its runtime's code runs; see
// SystemDllSearch.cpp.
void SearchSystemFolderForDlls();

} // namespace trelvane
