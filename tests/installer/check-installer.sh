#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own made afresh, in one of two modes:
#   all-users  the 1.0.5 release installed, updated in place by this installer, used,
#              installed again over itself, uninstalled with nothing left; a folder of the
#              user's choice; then the portable zip's contents and the calculator started
#              from the unpacked folder.
#   per-user   installed for the current user alone; the right-click verb's command run on
#              lists with Chinese names, good, bad and unreadable, their reports read back
#              with python3-openpyxl; uninstalled with nothing left.
#   check-installer.sh MODE CMAKE SETUP.exe ZIP RELEASE_SETUP.exe CHECKS.exe RECORDER.exe
#                      GOLDEN_DIR WORK_DIR
set -u
toolchains=$(cd "$(dirname "$0")/../../cmake/toolchains" && pwd)

if [ "${1:-}" != --inside ]; then
    work=$9
    rm -rf "$work"
    mkdir -p "$work/home"
    # Wine's home folder in the work folder, so that the check sees anything it would
    # write into a desktop's menus, and nothing reaches the real home folder.
    export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share
    export XDG_CONFIG_HOME=$work/home/.config LANG=zh_CN.UTF-8
    exec "$toolchains/wine-session.sh" "$work/prefix" "$0" --inside "$@"
fi
shift
mode=$1 cmake=$2 setup=$3 zip=$4 release_setup=$5 checks=$6 recorder=$7 golden=$8 work=$9
# shellcheck source=../../cmake/toolchains/wine-environment.sh
. "$toolchains/wine-environment.sh" "$WINEPREFIX"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
step() { echo "== $*"; }
# A group of checks; one that matches no test fails too.
checks() {
    local output status
    output=$("$wine" "$checks" --gtest_filter="$1" 2>&1)
    status=$?
    echo "$output"
    [ "$status" -eq 0 ] || fail "$1"
    grep -Eq '^\[==========\] [1-9][0-9]* tests? from' <<<"$output" || fail "$1: no such checks"
}
# A path of this machine as a Windows program names it, with Windows' separators.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

step "the installer's own file"
METALWEIGHT_SETUP="Z:$setup" checks 'Setup.*'

if [ "$mode" = all-users ]; then
    export METALWEIGHT_INSTALL_MODE=AllUsers
    installed='C:\Program Files\metalweight'

    step "the 1.0.5 release for all users, then this installer over it, silently"
    "$wine" "$release_setup" /S || fail "the 1.0.5 release's silent install exited $?"
    [ -f "$WINEPREFIX/drive_c/Program Files/metalweight/metalweight.exe" ] ||
        fail "the 1.0.5 release did not install"
    "$wine" "$setup" /S || fail "the silent install over 1.0.5 exited $?"
    checks 'Installed.*'

    step "the installed cut-list program on a GB18030 list with a Chinese name"
    cp "$golden/gb18030.csv" "$work/下料清单.csv"
    "$wine" "$installed\\metalweight-bom.exe" --format json "Z:$work/下料清单.csv" >"$work/report.json" ||
        fail "metalweight-bom.exe exited $?"
    cmp "$work/report.json" "$golden/gb18030.json" || fail "its JSON differs from the Linux build's"
    "$wine" "$installed\\metalweight-bom.exe" --format csv -o "Z:$work/重量.csv" "Z:$work/下料清单.csv" ||
        fail "metalweight-bom.exe -o exited $?"
    head -c 3 "$work/重量.csv" | od -An -tx1 | grep -q "ef bb bf" || fail "the CSV report has no byte-order mark"

    step "installed again over itself, for all users"
    "$wine" "$setup" /S /AllUsers || fail "installing again exited $?"
    checks 'Installed.*'

    step "silent uninstall"
    "$wine" "$installed\\uninstall.exe" /S || fail "the uninstaller exited $?"
    checks 'Uninstalled.*'

    step "a folder of the user's choice, whose other files the uninstaller keeps"
    chosen=$WINEPREFIX/drive_c/工具/metalweight
    "$wine" "$setup" /S /AllUsers '/D=C:\工具\metalweight' || fail "installing into a chosen folder exited $?"
    [ "$(ls "$chosen" | LC_ALL=C sort | tr '\n' ' ')" = "LICENSE.txt cut-list-guide.html metalweight-bom.exe metalweight-bomw.exe metalweight.exe uninstall.exe " ] ||
        fail "the chosen folder holds: $(ls "$chosen")"
    echo "类别,规格" >"$chosen/我的清单.csv"
    "$wine" 'C:\工具\metalweight\uninstall.exe' /S || fail "the uninstaller exited $?"
    checks 'Uninstalled.*'
    [ "$(ls "$chosen")" = "我的清单.csv" ] || fail "after uninstalling, the chosen folder holds: $(ls "$chosen")"

    step "portable zip"
    listing=$("$cmake" -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')
    folder=$(basename "$zip" -win64.zip)
    expected="$folder/ $folder/LICENSE.txt $folder/cut-list-guide.html $folder/metalweight-bom.exe $folder/metalweight-bomw.exe $folder/metalweight.exe "
    [ "$listing" = "$expected" ] || fail "the zip holds: $listing"
    mkdir -p "$work/便携"
    (cd "$work/便携" && "$cmake" -E tar xf "$zip") || fail "the zip did not unpack"
    METALWEIGHT_UNPACKED_FOLDER="Z:$work/便携/$folder" checks 'Portable.*'
else
    export METALWEIGHT_INSTALL_MODE=CurrentUser

    step "a program of the prefix's own opens workbooks, and records what it is given"
    "$wine" reg add 'HKLM\Software\Classes\.xlsx' /ve /d Test.WorkbookOpener /f >/dev/null ||
        fail "registering .xlsx failed"
    "$wine" reg add 'HKLM\Software\Classes\Test.WorkbookOpener\shell\open\command' /ve \
        /d "\"$(windows_path "$recorder")\" \"C:\\opened.txt\" \"%1\"" /f >/dev/null ||
        fail "registering the recorder failed"

    step "silent install for the current user"
    "$wine" "$setup" /S /CurrentUser || fail "the per-user silent install exited $?"
    checks 'Installed.*'
    installed=$(find "$WINEPREFIX/drive_c/users" -maxdepth 6 -type d -path '*/AppData/Local/Programs/metalweight' | head -n 1)
    [ -n "$installed" ] || fail "nothing installed under the user's AppData/Local/Programs"

    step "the right-click verb on lists with Chinese names"
    lists=$work/清单
    mkdir -p "$lists"
    cp "$golden/drawing_list_workbook.xlsx" "$lists/图纸清单.xlsx"
    cp "$golden/drawing_list.csv" "$lists/下料清单.csv"
    cp "$golden/drawing_list.csv" "$lists/对话框清单.csv"
    cp "$golden/bad_cells.csv" "$lists/坏行.csv"
    cp "$golden/neither_encoding.csv" "$lists/乱码.csv"
    # A list read through a folder nobody can write in, not even root: this shell's own
    # open files under /proc.
    exec 9<"$lists/下料清单.csv"
    METALWEIGHT_LISTS=$(windows_path "$lists") \
        METALWEIGHT_OPENED_RECORD='C:\opened.txt' \
        METALWEIGHT_UNWRITABLE_LIST=$(windows_path "/proc/$$/fd/9") \
        checks 'ListVerb.*'
    exec 9<&-

    step "the reports read back with openpyxl, against the console program's"
    for list in 下料清单.csv 图纸清单.xlsx 坏行.csv; do
        "$wine" "$installed/metalweight-bom.exe" --keep-going -o "Z:$work/console-${list%.*}.xlsx" \
            "Z:$lists/$list" 2>/dev/null
    done
    # Wine links Documents to the home folder.
    documents=$(find -L "$WINEPREFIX/drive_c/users" -maxdepth 3 -name 9-重量.xlsx | head -n 1)
    /usr/bin/python3 - "$lists" "$work" "$golden/drawing_list.json" "$documents" <<'PY' || fail "the reports' figures"
import json, sys, openpyxl
lists, work, golden, documents = sys.argv[1:]
def values(path):
    book = openpyxl.load_workbook(path, read_only=True)
    return {sheet.title: [row for row in sheet.iter_rows(values_only=True)] for sheet in book}
pairs = [("下料清单-重量.xlsx", "console-下料清单.xlsx"), ("图纸清单-重量.xlsx", "console-图纸清单.xlsx"),
         ("图纸清单-重量 (2).xlsx", "console-图纸清单.xlsx"), ("坏行-重量.xlsx", "console-坏行.xlsx")]
for report, console in pairs:
    assert values(f"{lists}/{report}") == values(f"{work}/{console}"), report
assert values(documents) == values(f"{work}/console-下料清单.xlsx"), documents
# The weights, against the golden list's JSON figures.
sheet = values(f"{lists}/下料清单-重量.xlsx")["清单"]
# The weight the program adds is the last 总重(kg): the list may have one of its own.
column = len(sheet[0]) - 1 - list(reversed(sheet[0])).index("总重(kg)")
weights = [row[column] for row in sheet[1:] if row[column] is not None]
expected = [row["totalWeight"] for row in json.load(open(golden, encoding="utf-8"))["rows"]]
assert weights == expected, (weights, expected)
# The report with bad rows left out says how many.
totals = values(f"{lists}/坏行-重量.xlsx")["合计"]
assert any(isinstance(c, str) and c.endswith("行有错，没有计入") for row in totals for c in row), totals
print("reports: the same figures as the console program's")
PY

    step "silent uninstall for the current user"
    "$wine" "$installed/uninstall.exe" /S || fail "the uninstaller exited $?"
    checks 'Uninstalled.*'
    "$wine" reg query 'HKLM\Software\Classes\.xlsx' /ve 2>/dev/null | grep -q Test.WorkbookOpener ||
        fail "uninstalling touched the owner of .xlsx"
fi

step "no menu entries on the host"
entries=$(find "$HOME" -name "*.desktop" -o -name "*.menu" | head -n 5)
[ -z "$entries" ] || fail "Wine wrote menu entries: $entries"

[ "$failures" -eq 0 ] && echo "all $mode installer checks passed"
[ "$failures" -eq 0 ]
