# The Windows program: raw Win32, one static executable that needs no DLL beyond Windows' own.
enable_language(RC)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release,MinSizeRel>:-s>
                 -Wl,--gc-sections)

# The window, the timer and the application frame, shared by the program and its tests.
add_library(trelvane_win32 STATIC
    ui/win32/TfrmMain1.cpp
    ui/win32/TAccessibleWindow.cpp
    ui/win32/TGauge.cpp
    ui/win32/TGroupBox.cpp
    ui/win32/TLabel.cpp
    ui/win32/TEdit.cpp
    ui/win32/TWindowIcon.cpp
    app/win32/TApplication.cpp
    app/win32/TTaskbarButton.cpp
    app/win32/Startup.cpp
    app/win32/CommandLinePath.cpp)
# The interface ids come from the headers' own declarations (__uuidof), not from mingw's uuid
# library: that costs 36 KB, and linked after oleacc it resolves IID_IAccessible to oleacc's
# import thunk, so that every request for the interface fails with E_NOINTERFACE.
target_link_libraries(trelvane_win32 PUBLIC trelvane_core user32 gdi32 shell32 ole32 oleacc
                                            oleaut32
                                     PRIVATE trelvane_warnings)

# The shipped program compiles the libraries' sources itself, with link-time optimisation,
# which drops and folds what it does not use (about 20 KB); the tests link the libraries.
get_target_property(core_sources trelvane_core SOURCES)
get_target_property(win32_sources trelvane_win32 SOURCES)
add_executable(Trelvane WIN32 app/win32/Trelvane.cpp app/win32/TerminateHandler.cpp
                              ${core_sources} ${win32_sources} res/Trelvane.rc)
target_include_directories(Trelvane PRIVATE ${PROJECT_SOURCE_DIR})
# The reading thread on the standard library's thread, lock and condition costs 17 KB here
# (std::system_error and its categories come with the lock); code that asks nothing of type
# information (no dynamic_cast, no typeid) and -Oz win most of that back.
target_compile_options(Trelvane PRIVATE "$<$<CONFIG:Release,MinSizeRel>:-flto;-fno-rtti;-Oz>")
target_link_options(Trelvane PRIVATE -municode "$<$<CONFIG:Release,MinSizeRel>:-flto;-Oz>")
target_link_libraries(Trelvane PRIVATE user32 gdi32 shell32 ole32 oleacc oleaut32
                                       trelvane_warnings)

if(BUILD_TESTING)
    # Real windows under wine: the window, the frame, and the program as a process.
    add_executable(trelvane_win32_tests
        tests/ui/win32/TfrmMain1Test.cpp
        tests/ui/win32/TProbeThreadTest.cpp
        tests/ui/win32/TBaseWindowTest.cpp
        tests/ui/win32/TEditTest.cpp
        tests/ui/win32/TLabelTest.cpp
        tests/ui/win32/AccessibilityTest.cpp
        tests/ui/win32/TickCadenceTest.cpp
        tests/size/SizeTextLocale_win32Test.cpp
        tests/app/win32/TApplicationTest.cpp
        tests/app/win32/TTaskbarButtonTest.cpp
        tests/app/win32/TrelvaneExeTest.cpp)
    target_include_directories(trelvane_win32_tests PRIVATE tests/app/win32 tests/ui/win32)
    target_link_libraries(trelvane_win32_tests PRIVATE trelvane_win32 trelvane_test_main version
                                                       ole32 trelvane_warnings)
    target_sources(trelvane_win32_tests PRIVATE res/Trelvane.rc)
    add_test(NAME trelvane_win32_tests COMMAND trelvane_win32_tests)
    add_dependencies(trelvane_win32_tests Trelvane trelvane_failing_timer)

    # The program as shipped but with no timer to be had: start-up must fail cleanly.
    add_executable(trelvane_failing_timer WIN32 tests/app/win32/FailingTimer.cpp)
    target_link_options(trelvane_failing_timer PRIVATE -municode)
    target_link_libraries(trelvane_failing_timer PRIVATE trelvane_win32 trelvane_warnings)
endif()
