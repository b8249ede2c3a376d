# The Linux desktop program on Qt 6 Widgets; its QtTest suites are in tests/.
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

# The window and its widgets on the ui floor, the application frame on the app floor.
add_library(trelvane_ui_qt STATIC
    ui/qt/TLabel.cpp
    ui/qt/TLabelAccessible.cpp
    ui/qt/TGauge.cpp
    ui/qt/TGaugeAccessible.cpp
    ui/qt/TGroupBox.cpp
    ui/qt/TEdit.cpp
    ui/qt/TEditAccessible.cpp
    ui/qt/TCheckBox.cpp
    ui/qt/TToggleButton.cpp
    ui/qt/THistoryGraph.cpp
    ui/qt/THistoryGraphAccessible.cpp
    ui/qt/SchemeColours.cpp
    ui/qt/X11Window.cpp
    ui/qt/TfrmMain1.cpp
    ui/qt/TCentring.cpp
    ui/qt/TCaretRest.cpp
    ui/qt/TDesktopIcon.cpp)
set_target_properties(trelvane_ui_qt PROPERTIES AUTOMOC ON)
target_compile_definitions(trelvane_ui_qt PRIVATE TRELVANE_TAHOMA_FILE="${TRELVANE_TAHOMA_FILE}")
target_link_libraries(trelvane_ui_qt PUBLIC trelvane_ui Qt6::Widgets
                                     PRIVATE trelvane_res PkgConfig::XCB trelvane_warnings)

add_library(trelvane_app_qt STATIC
    app/qt/TApplication.cpp
    app/qt/TLauncherEntry.cpp
    app/qt/Startup.cpp)
set_target_properties(trelvane_app_qt PROPERTIES AUTOMOC ON)
target_compile_definitions(trelvane_app_qt PRIVATE TRELVANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(trelvane_app_qt PUBLIC trelvane_app trelvane_ui_qt
                                      PRIVATE Qt6::DBus trelvane_warnings)

add_executable(trelvane app/qt/Trelvane.cpp)
set_target_properties(trelvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(trelvane PRIVATE trelvane_app_qt trelvane_warnings)
