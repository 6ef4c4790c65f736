#!/usr/bin/env bash
# Tests the Windows program under Wine: builds bmunpack.exe and its test programs
# (scripts/windows/build.sh), runs the test programs, then installs packs with
# bmunpack.exe in a fresh Wine prefix whose registry is set with "wine reg add", and
# checks the files under the prefix's drive_c. A few report windows are found and
# answered with xdotool; one is kept as a screenshot in build-win/e2e/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BMUNPACK_WIN_BUILD_DIR:-$root/build-win}

if [ -z "${BMUNPACK_WIN_ON_DISPLAY:-}" ]; then
    "$root/scripts/windows/build.sh" -DBMUNPACK_TESTS=ON >/dev/null
    # One virtual display for every Wine process of the run. Every process starts without
    # address randomisation: Debian's Wine has no preloader to keep its fixed areas free, its
    # loader sits at a fixed address, and the kernel may start the loader's heap (at a random
    # place up to 1 GB above it) where Wine maps the shared user data (0x7ffe0000); that
    # start then fails ("failed to map the shared user data"), about once in a few thousand.
    exec env BMUNPACK_WIN_ON_DISPLAY=1 setarch "$(uname -m)" -R \
        xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bmunpack-wine-XXXXXX")
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

say() { echo "windows tests: $*"; }
failures=0
check() { # check WHAT COMMAND...: a named check that fails the run without ending it
    local what=$1
    shift
    if "$@"; then
        say "ok: $what"
    else
        say "FAILED: $what"
        failures=$((failures + 1))
    fi
}

say "making a Wine prefix"
mkdir -p "$WINEPREFIX"
wineserver -p # a server that stays up keeps every later start quick
wineboot -i >/dev/null 2>&1

say "running the test programs"
(cd "$build" && ctest --output-on-failure) || failures=$((failures + 1))

# --- the installed program, its settings and Lumivane's keys ---------------------
drive_c=$WINEPREFIX/drive_c
mkdir -p "$drive_c/bmunpack" "$drive_c/Lumivane/Themes" "$work/packs"
cp "$build/bmunpack.exe" "$root/examples/bmunpack.cfg" "$drive_c/bmunpack/"
maker='HKLM\SOFTWARE\Wow6432Node\Brakmoor Software, Inc.'
set_keys() { # set_keys VERSION
    wine reg delete "$maker" /f >/dev/null 2>&1 || true
    wine reg add "$maker\\Lumivane" /v Version /t REG_SZ /d "$1" /f >/dev/null
    wine reg add "$maker\\Lumivane\\Themes" /v ThemesPath /t REG_EXPAND_SZ \
        /d '%SystemDrive%\Lumivane\Themes' /f >/dev/null
}
personal=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v Personal | tr -d '\r' | awk -F'REG_SZ' '/Personal/ { sub(/^[ \t]+/, "", $2); print $2 }')
documents=$(winepath -u "$personal" 2>/dev/null | tr -d '\r')
themes=$drive_c/Lumivane/Themes
lvf="$documents/Brakmoor Software/Lumivane/Theme Graphics/Autumn/Lumivane"
say "Documents folder: $personal ($documents)"

example=$root/examples/theme-pack.zip
cp "$example" "$work/packs/theme #2.zip"
head -c 600 "$example" >"$work/packs/cut.zip"
pack_path() { winepath -w "$work/packs/$1" 2>/dev/null | tr -d '\r'; }

start_program() { # start_program ARGS...: runs bmunpack.exe in the background
    (cd "$drive_c/bmunpack" && exec wine 'C:\bmunpack\bmunpack.exe' "$@" >/dev/null 2>&1) &
}

# The toolkit shows what was logged in a window of its own as the program ends, also
# in a silent run (a damaged pack's zip error, for one): it is answered too.
answer_log_window() {
    local window
    window=$(xdotool search --name ' Error$' 2>/dev/null | head -1 || true)
    if [ -n "$window" ]; then
        xdotool windowfocus "$window" 2>/dev/null || true
        xdotool key --clearmodifiers Return
    fi
}

answer_log_windows() { # answer_log_windows PID: waits for the program, answering them
    local tries=0
    while kill -0 "$1" 2>/dev/null && [ $tries -lt 240 ]; do
        answer_log_window
        sleep 0.25
        tries=$((tries + 1))
    done
    kill "$1" 2>/dev/null || true
}

run_program() { # run_program ARGS...: bmunpack.exe's exit status
    local status=0
    start_program "$@"
    local program=$!
    answer_log_windows "$program"
    wait "$program" || status=$?
    echo "$status"
}

same_as_in_pack() { # same_as_in_pack ENTRY FILE
    cmp -s <(unzip -p "$example" "$1") "$2"
}

installed_in() { # installed_in THEMES LVF: every file of the pack is in those folders
    same_as_in_pack themes/Dusk/Dusk/background.png "$1/Dusk/background.png" &&
        same_as_in_pack themes/Dusk/Dusk/icons/open.png "$1/Dusk/icons/open.png" &&
        same_as_in_pack themes/Ember/Ember/theme.xml "$1/Ember/theme.xml" &&
        same_as_in_pack lvf/autumn-warm.lvf "$2/autumn-warm.lvf" &&
        same_as_in_pack lvf/autumn-fade.lvf "$2/autumn-fade.lvf"
}

installed_whole() {
    installed_in "$themes" "$lvf"
}

nothing_installed() {
    [ -z "$(ls -A "$themes")" ] && [ ! -e "$documents/Brakmoor Software" ]
}

reset_targets() {
    rm -rf "${themes:?}"/* "$documents/Brakmoor Software"
}

# --- silent installs -------------------------------------------------------------
set_keys 5.2
check "a silent install ends with status 255" [ "$(run_program -s "$(pack_path 'theme #2.zip')")" = 255 ]
check "it installs every theme file and the LVF files under Documents" installed_whole
check "it leaves no descriptor copy behind" [ ! -e "$drive_c/bmunpack/descriptor.bmd" ]

reset_targets
echo "mine" >"$themes/kept.txt"
run_program -s "$(pack_path cut.zip)" >/dev/null
check "a damaged pack installs nothing" [ "$(ls -A "$themes")" = kept.txt ]
check "and leaves the file that stood there" [ "$(cat "$themes/kept.txt")" = mine ]

reset_targets
set_keys 4.1
run_program -s "$(pack_path 'theme #2.zip')" >/dev/null
check "an installed version outside the pack's range installs nothing" nothing_installed

wine reg delete "$maker\\Lumivane\\Themes" /f >/dev/null 2>&1
run_program -s "$(pack_path 'theme #2.zip')" >/dev/null
check "without the ThemesPath key nothing is installed" nothing_installed

# --- a network share -------------------------------------------------------------
# Wine serves \\server\share\ from the folder that dosdevices/unc/server/share names:
# the themes folder and the Documents folder (a redirected one, as in many offices)
# lie on \\localhost\share\.
share=$work/share
mkdir -p "$share/Themes" "$share/Users/ann" "$WINEPREFIX/dosdevices/unc/localhost"
ln -s "$share" "$WINEPREFIX/dosdevices/unc/localhost/share"
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
set_keys 5.2
wine reg add "$maker\\Lumivane\\Themes" /v ThemesPath /t REG_SZ /d '\\localhost\share\Themes' \
    /f >/dev/null
wine reg add "$shell_folders" /v Personal /t REG_SZ /d '\\localhost\share\Users\ann' /f >/dev/null
run_program -s "$(pack_path 'theme #2.zip')" >/dev/null
check "an install onto a network share installs every theme file and the LVF files" \
    installed_in "$share/Themes" "$share/Users/ann/Brakmoor Software/Lumivane/Theme Graphics/Autumn/Lumivane"
wine reg add "$shell_folders" /v Personal /t REG_SZ /d "$personal" /f >/dev/null

# --- report windows --------------------------------------------------------------
# Runs the program without -s, waits for the window titled TITLE, keeps a
# screenshot of it when asked, answers it with Return and waits for the program.
# Says how long the window took to appear, how long the program ran on after the
# first answer, and the most memory that bmunpack.exe held meanwhile.
answer_report() { # answer_report TITLE SCREENSHOT|"" ARGS...
    local title=$1 screenshot=$2 window="" status=0 tries=0 peak=0
    shift 2
    local started shown answered
    started=$(date +%s.%N)
    start_program "$@"
    local program=$!
    while [ -z "$window" ] && kill -0 "$program" 2>/dev/null && [ $tries -lt 240 ]; do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
        [ -n "$window" ] || answer_log_window
        peak=$(peak_memory "$peak")
        [ -n "$window" ] || sleep 0.1
        tries=$((tries + 1))
    done
    shown=$(date +%s.%N)
    if [ -z "$window" ]; then
        kill "$program" 2>/dev/null || true
        return 1
    fi
    if [ -n "$screenshot" ]; then
        mkdir -p "$(dirname "$screenshot")"
        import -window root "$screenshot" 2>/dev/null || true
    fi
    # A key that arrives before the window takes the focus is lost: press it until the
    # window goes.
    tries=0
    answered=$(date +%s.%N)
    while kill -0 "$program" 2>/dev/null && xdotool getwindowname "$window" >/dev/null 2>&1 &&
        [ $tries -lt 200 ]; do
        peak=$(peak_memory "$peak")
        xdotool windowfocus "$window" 2>/dev/null || true
        answered=$(date +%s.%N)
        xdotool key --clearmodifiers Return
        sleep 0.1
        tries=$((tries + 1))
    done
    answer_log_windows "$program"
    wait "$program" || status=$?
    say "$(printf '%s: window after %.2f s, ended %.2f s after the answer, peak %d MB' "$title" \
        "$(echo "$shown - $started" | bc)" "$(echo "$(date +%s.%N) - $answered" | bc)" \
        $((peak / 1024)))"
    [ "$status" = 255 ]
}

peak_memory() { # peak_memory KB: the larger of KB and what bmunpack.exe holds now (KB)
    local now
    now=$(ps -C bmunpack.exe -o rss= 2>/dev/null | sort -n | tail -1 | tr -d ' ')
    echo $(("${now:-0}" > $1 ? "${now:-0}" : $1))
}

reset_targets
set_keys 5.2
check "a success report is shown and answered" \
    answer_report "Package Successfully Installed" "$build/e2e/report-success.png" \
    "$(pack_path 'theme #2.zip')"
check "that install is whole" installed_whole

reset_targets
check "a damaged pack's report is shown and answered" \
    answer_report "Invalid Archive File" "" "$(pack_path cut.zip)"

set_keys 6.5
check "a version report is shown and answered" \
    answer_report "Invalid Application Version" "" "$(pack_path 'theme #2.zip')"

# A descriptor of 100,000 themes, only the first of which names a folder of the pack.
python3 - "$work/packs/many themes.zip" <<'PACK'
import sys, zipfile
themes = "".join(
    "<theme><name>Theme %d</name><prefix>Classic </prefix><theme_folder>%s</theme_folder></theme>"
    % (i, "themes/Dusk" if i == 0 else "Theme %d" % i) for i in range(100000))
descriptor = ('<?xml version="1.0"?><root><pack><appversion_major>5.0</appversion_major>'
              "<appversion_minor>5.9</appversion_minor><package_version>1.0</package_version>"
              "<packname>Autumn</packname><appname>Lumivane</appname>" + themes + "</pack></root>")
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as pack:
    pack.writestr("descriptor.bmd", descriptor)
    pack.writestr("themes/Dusk/Dusk/theme.xml", "<theme/>")
PACK
reset_targets
set_keys 5.2
check "the report of a pack of 100,000 themes is shown and answered" \
    answer_report "Package Successfully Installed" "" "$(pack_path 'many themes.zip')"
check "that pack's one theme is installed" [ -e "$themes/Dusk/theme.xml" ]

if [ "$failures" -gt 0 ]; then
    say "$failures check(s) failed"
    exit 1
fi
say "all passed; the success report is in $build/e2e/report-success.png"
