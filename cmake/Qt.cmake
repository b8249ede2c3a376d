# The Linux desktop program on Qt 6 Widgets, and its QtTest suites.
find_package(Qt6 REQUIRED COMPONENTS Widgets DBus Test)
find_package(PkgConfig REQUIRED)
# The window sets the older ICCCM icon name itself, through libxcb.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

# Debian's fonts-wine; at run time the usual Debian path is tried first.
find_file(TRELVANE_TAHOMA_FILE tahoma.ttf PATHS /usr/share/wine/fonts /usr/share/fonts
          PATH_SUFFIXES truetype truetype/wine NO_DEFAULT_PATH)
if(NOT TRELVANE_TAHOMA_FILE)
    set(TRELVANE_TAHOMA_FILE /usr/share/wine/fonts/tahoma.ttf)
endif()

add_library(trelvane_qt STATIC
    ui/qt/TLabel.cpp
    ui/qt/TLabelAccessible.cpp
    ui/qt/TGauge.cpp
    ui/qt/TGaugeAccessible.cpp
    ui/qt/TGroupBox.cpp
    ui/qt/TEdit.cpp
    ui/qt/X11Window.cpp
    ui/qt/TfrmMain1.cpp
    ui/qt/TCentring.cpp
    ui/qt/TCaretRest.cpp
    ui/qt/TDesktopIcon.cpp
    app/qt/TApplication.cpp
    app/qt/TLauncherEntry.cpp
    app/qt/Startup.cpp)
set_target_properties(trelvane_qt PROPERTIES AUTOMOC ON)
target_compile_definitions(trelvane_qt PRIVATE TRELVANE_TAHOMA_FILE="${TRELVANE_TAHOMA_FILE}"
                                              TRELVANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(trelvane_qt PUBLIC trelvane_core Qt6::Widgets
                                  PRIVATE Qt6::DBus PkgConfig::XCB trelvane_warnings)

add_executable(trelvane app/qt/Trelvane.cpp)
set_target_properties(trelvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(trelvane PRIVATE trelvane_qt trelvane_warnings)

if(BUILD_TESTING)
    function(trelvane_qt_test name)
        add_executable(${name} ${ARGN} tests/TempDir.cpp)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        target_compile_definitions(${name} PRIVATE
            TRELVANE_EXECUTABLE="$<TARGET_FILE:trelvane>"
            TRELVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
            TRELVANE_VERSION="${PROJECT_VERSION}")
        target_link_libraries(${name} PRIVATE trelvane_qt Qt6::Test trelvane_warnings)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=60000"
                                                TIMEOUT 120)
    endfunction()
    trelvane_qt_test(trelvane_qt_gauge_tests tests/ui/qt/TGaugeTest.cpp)
    add_test(NAME trelvane_qt_gauge_tests_at_200_percent COMMAND trelvane_qt_gauge_tests)
    set_tests_properties(trelvane_qt_gauge_tests_at_200_percent PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;QTEST_FUNCTION_TIMEOUT=60000"
        TIMEOUT 120)
    trelvane_qt_test(trelvane_qt_probe_thread_tests tests/ui/qt/TProbeThreadTest.cpp)
    trelvane_qt_test(trelvane_qt_window_tests tests/ui/qt/TfrmMain1Test.cpp)
    trelvane_qt_test(trelvane_qt_edit_tests tests/ui/qt/TEditTest.cpp)
    trelvane_qt_test(trelvane_qt_cadence_tests tests/ui/qt/TickCadenceTest.cpp)
    trelvane_qt_test(trelvane_qt_frame_tests tests/app/qt/TApplicationTest.cpp)
    trelvane_qt_test(trelvane_qt_startup_tests tests/app/qt/StartupTest.cpp)
    add_dependencies(trelvane_qt_startup_tests trelvane)
endif()
