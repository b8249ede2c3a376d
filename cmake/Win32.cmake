# The Windows program: raw Win32, one static executable that needs no DLL beyond Windows'
# own. Its suites are in tests/.
enable_language(RC)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release,MinSizeRel>:-s>
                 -Wl,--gc-sections)
# The exploit protections: a canary in every function with an array or an address taken;
# a random address (ASLR, high entropy on x86_64) and no code run from data (DEP), stated
# though today's linker sets them by default; aware of terminal servers, so that a Remote
# Desktop server puts no compatibility layer under the program; and the Windows 7 (6.1) the
# program is built for as its subsystem version. Their costs: docs/performance.md.
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--tsaware
                 -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    add_link_options(-Wl,--high-entropy-va)
endif()

# The window and its controls on the ui floor, the application frame on the app floor,
# shared by the program and its tests.
add_library(trelvane_ui_win32 STATIC
    ui/win32/TfrmMain1.cpp
    ui/win32/TAccessibleWindow.cpp
    ui/win32/TGauge.cpp
    ui/win32/TGroupBox.cpp
    ui/win32/TLabel.cpp
    ui/win32/TEdit.cpp
    ui/win32/TCheckBox.cpp
    ui/win32/TToggleButton.cpp
    ui/win32/THistoryGraph.cpp
    ui/win32/TWindowIcon.cpp)
# The interface ids come from the headers' own declarations (__uuidof), not from mingw's uuid
# library: that costs 36 KB, and linked after oleacc it resolves IID_IAccessible to oleacc's
# import thunk, so that every request for the interface fails with E_NOINTERFACE.
# oleacc is loaded from the system folder when a screen reader asks, never imported.
target_link_libraries(trelvane_ui_win32 PUBLIC trelvane_ui user32 gdi32 shell32 ole32 oleaut32
                                        PRIVATE trelvane_res trelvane_warnings)

add_library(trelvane_app_win32 STATIC
    app/win32/TApplication.cpp
    app/win32/TTaskbarButton.cpp
    app/win32/Startup.cpp
    app/win32/CommandLinePath.cpp)
target_link_libraries(trelvane_app_win32 PUBLIC trelvane_app trelvane_ui_win32
                                         PRIVATE trelvane_warnings)

# The shipped program compiles the libraries' sources itself, with link-time optimisation,
# which drops and folds what it does not use (about 20 KB); the tests link the libraries.
set(shipped_sources)
foreach(library trelvane_size trelvane_ui trelvane_app trelvane_ui_win32 trelvane_app_win32)
    get_target_property(sources ${library} SOURCES)
    list(APPEND shipped_sources ${sources})
endforeach()
# The DLL search is narrowed by the program alone: the test programs keep Windows' default.
add_executable(Trelvane WIN32 app/win32/Trelvane.cpp app/win32/TerminateHandler.cpp
                              app/win32/SystemDllSearch.cpp ${shipped_sources} res/Trelvane.rc)
target_include_directories(Trelvane PRIVATE ${PROJECT_SOURCE_DIR})
# The reading thread on the standard library's thread, lock and condition costs 17 KB here
# (std::system_error and its categories come with the lock); code that asks nothing of type
# information (no dynamic_cast, no typeid) and -Oz win most of that back.
target_compile_options(Trelvane PRIVATE "$<$<CONFIG:Release,MinSizeRel>:-flto;-fno-rtti;-Oz>")
# One partition: mingw's GCC 12 stops with an internal error in its alias pass when a
# symbol's definition lands in another partition than a call inlined from it.
target_link_options(Trelvane PRIVATE -municode "$<$<CONFIG:Release,MinSizeRel>:-flto;-flto-partition=one;-Oz>")
target_link_libraries(Trelvane PRIVATE user32 gdi32 shell32 ole32 oleaut32
                                       trelvane_warnings)
