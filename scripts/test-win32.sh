#!/usr/bin/env bash
# Builds the Windows program, checks the shipped i686 file, and runs the Windows test
# programs and the program itself under wine in a fresh WoW64 prefix, on an X server of
# their own: the i686 build as shipped and the x86_64 build.
# TRELVANE_I686_LOADER says what runs wine's 32-bit loader for the i686 build: native (the
# kernel), qemu (qemu-i386, registered for 32-bit programs in a binfmt_misc of this run's own)
# or auto (native where the kernel runs 32-bit programs, qemu where it does not).
set -euo pipefail
cd "$(dirname "$0")/.."

loader=${TRELVANE_I686_LOADER:-auto}
case $loader in
auto | native | qemu) ;;
*)
    echo "TRELVANE_I686_LOADER is native, qemu or auto, not \"$loader\"" >&2
    exit 2
    ;;
esac
runs_32_bit() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
# A user and mount namespace of its own whose binfmt_misc sends every 32-bit x86 program to
# qemu-i386 (Linux 6.7 and later): the machine's own binfmt_misc is left alone, and the
# registration ends with the namespace. Inside it, this script runs again from the start.
i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_mask='\xff\xff\xff\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00\xfe\xff\xff\xff'
in_qemu_namespace() { # command...
    unshare -U -r -m --propagation private sh -c '
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc &&
            printf "%s" ":i386-qemu:M::$1:$2:/usr/bin/qemu-i386:F" \
                >/proc/sys/fs/binfmt_misc/register || exit 125
        shift 2
        exec "$@"' sh "$i386_magic" "$i386_mask" "$@"
}
if [ -z "${TRELVANE_I686_NAMESPACE:-}" ]; then
    scripts/setup.sh core x11 win32
    if [ "$loader" = auto ]; then
        loader=native
        runs_32_bit || loader=qemu
    fi
    [ "$loader" = native ] || scripts/setup.sh emulation
    scripts/build-win32.sh
    if [ "$loader" = qemu ]; then
        if in_qemu_namespace true; then
            export TRELVANE_I686_NAMESPACE=1 TRELVANE_I686_LOADER=qemu
            status=0
            in_qemu_namespace bash scripts/test-win32.sh || status=$?
            exit $status
        fi
        echo "this kernel gives a user namespace no binfmt_misc of its own for qemu-i386" >&2
        loader=none
    fi
fi
# Emulated, a 32-bit process starts and runs a few times slower: so may every deadline.
slow=1
[ "$loader" != qemu ] || slow=3

CHECK_QUIET=1
. scripts/lib/checks.sh

# --- The i686 file: its format, record, icon, imports and size.
shipped=build/win32/Trelvane.exe
resources=$(i686-w64-mingw32-windres --input-format=coff -i "$shipped" -O rc)
imports_only_windows() { # exe objdump
    local dll
    for dll in $("$2" -p "$1" | awk '/DLL Name:/ {print tolower($3)}'); do
        case $dll in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | ole32.dll | msvcrt.dll | oleaut32.dll | advapi32.dll) ;;
        *) echo "$1 imports $dll" >&2; return 1 ;;
        esac
    done
}
has() { grep -qF -- "$1" <<<"$resources"; }
check "i686 file is a 32-bit PE" \
    sh -c "i686-w64-mingw32-objdump -f '$shipped' | grep -q 'file format pei-i386'"
check "i686 file has the PE32 optional header" \
    sh -c "i686-w64-mingw32-objdump -p '$shipped' | grep -qE '^Magic[[:space:]]+010b'"
check "i686 file runs in the GUI subsystem" \
    sh -c "i686-w64-mingw32-objdump -p '$shipped' | grep -qE '^Subsystem[[:space:]]+00000002'"
for line in 'FILEVERSION 0, 0, 1, 4' 'PRODUCTVERSION 0, 0, 1, 4' 'FILETYPE 0x1' \
    'BLOCK "041D04E4"' 'VALUE "FileVersion", "0.0.1.4"' 'VALUE "ProductVersion", "1.0.0.0"' \
    'VALUE "FileDescription", "Trelvane"' 'VALUE "InternalName", "Trelvane"' \
    'VALUE "ProductName", "Trelvane"' 'VALUE "OriginalFilename", "Trelvane.exe"' \
    'VALUE "Translation", 0x41d, 1252' '"MAINICON" 14 /* RT_GROUP_ICON */' \
    '"\020\020\020\000", 1, 4' '"\040\040\020\000", 1, 4' \
    '"\030\030\020\000", 1, 4' '"\060\060\020\000", 1, 4' '"\100\100\020\000", 1, 4' \
    '"\000\000\000\000", 1, 32' '1 24 /* RT_MANIFEST */' \
    'true/pm</dpiAware>' 'PerMonitorV2, PerMonitor</dpiAwareness>' \
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    check "i686 resources hold: $line" has "$line"
done
# The manifest says how the program meets dense screens, not a call at start.
no_dpi_call() { ! i686-w64-mingw32-objdump -p "$shipped" | grep -q SetProcessDPIAware; }
check "i686 file does not call SetProcessDPIAware" no_dpi_call
no_flags() { ! grep -qE '^[[:space:]]*FILEFLAGS[[:space:]]' <<<"$resources"; }
check "i686 version record carries no flags" no_flags
check "i686 file imports only Windows' own DLLs" \
    imports_only_windows "$shipped" i686-w64-mingw32-objdump
# Windows without WoW64 lacks the redirection switches: they must be looked up, not imported.
no_wow64_import() { ! i686-w64-mingw32-objdump -p "$shipped" | grep -q Wow64; }
check "i686 file does not import the WoW64 functions" no_wow64_import
check "x86_64 file imports only Windows' own DLLs" \
    imports_only_windows build/win64/Trelvane.exe x86_64-w64-mingw32-objdump
# Only KnownDLLs are imported (advapi32 for the stack canary's seed): Windows loads those from
# the system folder alone. oleacc is not one, so it is loaded from there by hand.
no_oleacc_import() { ! grep -qi 'DLL Name: oleacc' <<<"$dump"; }
for build in win32 win64; do
    dump=$(x86_64-w64-mingw32-objdump -p build/$build/Trelvane.exe)
    check "$build file does not import oleacc at load time" no_oleacc_import
    # The exploit protections in the PE header: ASLR, DEP, terminal-server aware, Windows 7.
    flags=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
    [ $build = win32 ] || flags+=(HIGH_ENTROPY_VA)
    for flag in "${flags[@]}"; do
        check "$build file is marked $flag" grep -qE "^[[:space:]]+$flag\$" <<<"$dump"
    done
    check "$build file asks for subsystem 6.1" \
        grep -qzE 'MajorSubsystemVersion[[:space:]]+6[[:space:]]+MinorSubsystemVersion[[:space:]]+1[[:space:]]' <<<"$dump"
done
# An uncaught exception ends the program without the library's message, and its demangler.
no_verbose_terminate() { ! grep -qa 'terminate called after' "$shipped"; }
check "i686 file leaves out the verbose terminate handler" no_verbose_terminate
size=$(stat -c %s "$shipped")
echo "i686 Trelvane.exe, stripped: $size bytes"
check "i686 file stays within 288 KiB" test "$size" -le 294912

# --- The test programs under wine, in a prefix and on a display of their own. The prefix is
# made here, after wine32 is installed, so that it runs 32-bit programs too.
wine_dir=$(dirname "$(dpkg -L wine64 | grep '/wine64$' | head -n 1)")
wine64=$wine_dir/wine64
wineserver=$wine_dir/wineserver
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
# shellcheck source=lib/xsession.sh
. scripts/lib/xsession.sh
# shellcheck source=lib/program.sh
. scripts/lib/program.sh
# shellcheck source=lib/pixels.sh
. scripts/lib/pixels.sh
finish() {
    program_stop
    [ ! -d "$WINEPREFIX" ] || timeout 30 "$wineserver" -k >/dev/null 2>&1 || true
    x_stop
    rm -rf "$work"
}
trap finish EXIT

x_start
booting=$SECONDS
timeout $((180 * slow)) "$wine64" wineboot -i >/dev/null 2>&1
timeout 120 "$wineserver" -w
echo "fresh wine prefix: $((SECONDS - booting)) s"
# Wine's own Tahoma; a prefix does not look for it where Debian puts it.
cp "$(dpkg -L fonts-wine | grep '/tahoma.ttf$' | head -n 1)" "$WINEPREFIX/drive_c/windows/Fonts/"

run_suite() { # name program [arguments...]
    local name=$1 log=$work/$1.log status=0 ok bad skipped begun=$SECONDS
    shift
    timeout $((300 * slow)) "$wine64" "$@" 2>&1 | tr -d '\r' >"$log" || status=$?
    ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log" | tail -n 1)
    bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:/\1/p' "$log" | tail -n 1)
    skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:/\1/p' "$log" | tail -n 1)
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-0}))
    # A suite that ran no test at all (a filter that matches nothing) fails too.
    if [ "$status" -ne 0 ] || [ -z "$ok" ] || [ "$ok" -eq 0 ]; then
        grep -E '^\[  FAILED  \]|Failure|error' "$log" >&2 || tail -n 20 "$log" >&2
        [ -n "$bad" ] || failed=$((failed + 1))
        echo "FAILED: $name (exit status $status)" >&2
    fi
    echo "$name: ${ok:-0} passed, ${bad:-0} failed, ${skipped:-0} skipped, $((SECONDS - begun)) s"
}
# The client size of a main window, whose X window is its client area.
client_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " x " h}'; }
# Whether it has reached a size: wine may map the window before it takes its laid-out size.
client_is() { test "$(client_size "$1")" = "$2"; }
# --- The program itself as the window manager sees it: the taskbar entry is the 1x1
# application window, whose name follows the rate of a growing file tick by tick.
windows() { xdotool search --name '^Trelvane$' 2>/dev/null; }
two_windows() { [ "$(windows | wc -l)" -ge 2 ]; }
entry_reads() { wait_property "$app" _NET_WM_NAME 10 "$1"; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
# Starts the program and finds its two windows: sets app (the 1x1 taskbar entry) and main.
start_windows() { # exe [argument...]
    local window
    program_start "$wine64" "$@"
    app= main=
    if x_wait $((60 * slow)) two_windows; then
        for window in $(windows); do
            if [ "$(xwininfo -id "$window" | awk '/Width:/ {print $2}')" = 1 ]; then
                app=$window
            else
                main=$window
            fi
        done
    fi
    [ -n "$app" ] && [ -n "$main" ]
}
# What runs a window's Unix process: qemu-i386, or the kernel itself.
loader_of() { # window
    local pid
    pid=$(xprop -id "$1" _NET_WM_PID 2>/dev/null | awk '{print $3}')
    case $(readlink "/proc/${pid:-0}/exe" 2>/dev/null) in
    '') echo unknown ;;
    */qemu-i386) echo qemu ;;
    *) echo native ;;
    esac
}
drive_program() { # exe label
    local exe=$1 label=$2 grow=$work/grow-$2.bin expected=native
    [ "$label" != win32 ] || expected=$loader
    : >"$grow"
    if start_windows "$exe"; then
        check "$label: the program's process runs $expected" test "$(loader_of "$main")" = "$expected"
        timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
        xdotool type --delay 10 "Z:${grow//\//\\}"
        check "$label: taskbar entry reads 0 b/s once the file is found" entry_reads "0 b/s"
        truncate -s 1000 "$grow"
        check "$label: taskbar entry follows a growth of 1000 bytes" entry_reads "1000 B/s"
        truncate -s 3048 "$grow"
        check "$label: taskbar entry follows a growth of 2048 bytes" entry_reads "2 kB/s"
        check "$label: main window keeps its caption" \
            test "$(window_property "$main" _NET_WM_NAME)" = Trelvane
        xdotool windowminimize "$main"
        check "$label: minimising leaves only the iconic taskbar entry" x_wait 10 iconic "$app"
        truncate -s 3148 "$grow"
        check "$label: taskbar entry follows the ticks while minimised" entry_reads "100 B/s"
        APP_CODE="still running"
        program_close "$app" 20 || true
        check "$label: closing the taskbar entry ends the program with exit code 0" \
            test "$APP_CODE" = 0
    else
        check "$label: the program's two windows appear on the display" false
    fi
    program_stop
}

# --- Started with --details on a file that grows by another amount each second, then stands
# still, then grows again: the client area is the design's taller one from the start, and its
# picture, the details drawn from a real file, goes in docs.
details_program() { # exe label picture
    local label=$2 picture=$3 grow=$work/details-$2.bin size=0 step followed=0
    : >"$grow"
    if start_windows "$1" --details "Z:${grow//\//\\}"; then
        check "$label with --details: the client area is 242 x 220" \
            x_wait 10 client_is "$main" "242 x 220"
        check "$label with --details: taskbar entry reads 0 b/s once the file is found" \
            entry_reads "0 b/s"
        for step in 400 700 300 900 500 0 0 0 600 800 200 1000 700 300 900 600 0 400 800 500; do
            truncate -s $((size += step)) "$grow"
            if [ $step = 0 ]; then
                entry_reads "0 b/s" || break
            else
                entry_reads "$step B/s" || break
            fi
            followed=$((followed + 1))
        done
        check "$label with --details: taskbar entry followed all twenty ticks" \
            test "$followed" = 20
        if [ -n "${TRELVANE_UPDATE_SCREENSHOTS:-}" ] || [ ! -e "$picture" ]; then
            import -window "$main" -frame "$picture"
        fi
        APP_CODE="still running"
        program_close "$app" 20 || true
        check "$label with --details: closing ends the program with exit code 0" \
            test "$APP_CODE" = 0
    else
        check "$label with --details: the program's two windows appear on the display" false
    fi
    program_stop
}

# --- A DLL planted beside the program, or in its current folder: wine prefers a native
# oleacc.dll found there, as Windows does for any DLL that is not a KnownDLL. The planted one
# leaves a mark when loaded; a suite that imports oleacc shows that it can be loaded, then
# the program, started by the screen-reader case beside one planted copy and in a folder
# holding another, must load neither while the gauge is still read.
planted_oleacc() { # build
    local build=$1 dir=$work/planted-$1
    mkdir -p "$dir/beside" "$dir/current" "$dir/control"
    cp build/$build/Trelvane.exe "$dir/beside/"
    cp build/$build/trelvane_win32_tests.exe "$dir/control/"
    for folder in beside current control; do cp build/$build/planted/oleacc.dll "$dir/$folder/"; done
    (cd "$dir/control" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;oleacc=n,b" timeout $((120 * slow)) \
        "$wine64" trelvane_win32_tests.exe --gtest_list_tests >/dev/null 2>&1) || true
    check "$build: a suite that imports oleacc loads the one planted beside it" \
        test -s "$dir/control/oleacc.loaded"
    local here=$PWD
    cd "$dir/current"
    TRELVANE_PROGRAM="Z:${dir//\//\\}\\beside\\Trelvane.exe" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;oleacc=n,b" \
        run_suite "${build}_screen_reader_beside_planted_oleacc" "$here/build/$build/trelvane_win32_tests.exe" \
        --gtest_filter='TrelvaneExe.ScreenReaderInAnotherProcessReadsTheGauge'
    cd "$here"
    check "$build: the program loads no oleacc.dll from its folder" \
        test ! -e "$dir/beside/oleacc.loaded"
    check "$build: the program loads no oleacc.dll from its current folder" \
        test ! -e "$dir/current/oleacc.loaded"
}

# The i686 build runs through wine's 32-bit loader, natively or through qemu-i386. Where neither
# starts it, the run says so; TRELVANE_REQUIRE_I686=1 makes that a failure.
builds=(win64)
if [ "$loader" != none ] && "$wine_dir/wine" --version >/dev/null 2>&1; then
    builds+=(win32)
    if [ "$loader" = qemu ]; then
        echo "i686: wine's 32-bit loader runs through $(qemu-i386 --version | head -n 1)," \
            "registered in this run's own binfmt_misc"
    else
        echo "i686: wine's 32-bit loader runs natively"
    fi
elif [ -n "${TRELVANE_REQUIRE_I686:-}" ]; then
    check "wine's 32-bit loader starts, natively or through qemu-i386" false
else
    echo "SKIPPED: the i686 suites and program: wine's 32-bit loader does not start here" >&2
fi
for build in "${builds[@]}"; do
    started=$SECONDS
    run_suite "${build}_trelvane_core_tests" build/$build/tests/trelvane_core_tests.exe
    if [ "$build" = win32 ]; then
        # Only a 32-bit program on 64-bit Windows is redirected: here those cases run.
        check "win32: the System32 redirection cases run, not skipped" \
            sh -c "grep -c '^\[       OK \] SystemFolders\.' '$work/win32_trelvane_core_tests.log' |
                grep -qx 2"
    fi
    run_suite "${build}_trelvane_win32_tests" build/$build/trelvane_win32_tests.exe
    # Wine takes a process's time zone from TZ when it starts: the DOS range once more in a
    # zone east and one west of UTC, each checked to be in force.
    for zone in EAST-10:-600 WEST+10:600; do
        TZ=${zone%%:*} TRELVANE_ZONE_BIAS=${zone##*:} run_suite "${build}_dos_range_in_${zone%%:*}" \
            build/$build/tests/trelvane_core_tests.exe \
            --gtest_filter='TimeZone.*:Cases/DosRange.*'
    done
    drive_program build/$build/Trelvane.exe "$build"
    details_program build/$build/Trelvane.exe "$build" docs/windows-details.png
    planted_oleacc "$build"
    echo "$build suites and program under wine: $((SECONDS - started)) s"
done

# --- At 192 dots per inch, or at twice the default text size, the window is the design at
# twice the size: each design pixel a 2 x 2 block. The main window's X window is its client
# area.
outline_is_black() { # picture
    import -window "$main" "$1" && test "$(frame_of "$1" 408 160 46 24 2)" = black
}
twice_program() { # exe label picture
    local label=$2 picture=$3
    if start_windows "$1"; then
        check "$label: the client area is 484 x 244" x_wait 10 client_is "$main" "484 x 244"
        # The windows are on the display a moment before the first paint (seconds, emulated).
        check "$label: the gauge outline is a crisp two-pixel black line" \
            x_wait 20 outline_is_black "$work/$label.png"
        # The last build run gives the picture: the shipped one where this machine runs it.
        if [ -n "${TRELVANE_UPDATE_SCREENSHOTS:-}" ] || [ ! -e "$picture" ]; then
            import -window "$main" -frame "$picture"
        fi
        APP_CODE="still running"
        program_close "$app" 20 || true
        check "$label: closing ends the program with exit code 0" test "$APP_CODE" = 0
    else
        check "$label: the program's two windows appear on the display" false
    fi
    program_stop
}
# The accessibility setting "Text size" at 200 %, as the Settings app keeps it.
text_size='HKCU\Software\Microsoft\Accessibility'
timeout 60 "$wine64" reg add "$text_size" /v TextScaleFactor /t REG_DWORD /d 200 /f >/dev/null 2>&1
timeout 120 "$wineserver" -w
for build in "${builds[@]}"; do
    twice_program build/$build/Trelvane.exe "$build at 200 % text size" docs/windows-text-200.png
done
timeout 60 "$wine64" reg delete "$text_size" /v TextScaleFactor /f >/dev/null 2>&1
for key in 'HKCU\Control Panel\Desktop' \
    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    timeout 60 "$wine64" reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
done
timeout 120 "$wineserver" -w
for build in "${builds[@]}"; do
    # Both windows that reach the desktop give it the 32- and 64-pixel pictures.
    TRELVANE_EXPECT_DPI=192 run_suite "${build}_icons_at_192_dpi" build/$build/trelvane_win32_tests.exe \
        --gtest_filter='MainWindow.IconsAreDrawnForTheDensityAtStart'
    # The controls drawn by the system at the density, in the light and dark colour sets.
    TRELVANE_EXPECT_DPI=192 run_suite "${build}_controls_in_schemes_at_192_dpi" \
        build/$build/trelvane_win32_tests.exe \
        --gtest_filter='Sets/LightLook.*:Sets/CheckBoxInScheme.*:Sets/ControlsInScheme.*'
    twice_program build/$build/Trelvane.exe "$build at 192 dpi" docs/windows-192dpi.png
done

report win32
