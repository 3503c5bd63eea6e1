#!/usr/bin/env bash
# metalweight-bom reading a workbook against openpyxl in read-only mode reading the same
# cells, on a 10^5-row workbook written by xlsxwriter (best of several runs each); then
# peak memory on 10^3, 10^5 and 10^6 rows. Debian's python3-openpyxl and
# python3-xlsxwriter write and read the workbooks.
#   bench/bom-workbook.sh [PROGRAM] [RUNS]
set -euo pipefail
bom=${1:-build/bin/metalweight-bom}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make() {  # ROWS FILE
    /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xlsxwriter
rows, path = int(sys.argv[1]), sys.argv[2]
book = xlsxwriter.Workbook(path, {"constant_memory": True})
sheet = book.add_worksheet("清单")
for c, title in enumerate(["序号", "名称", "规格", "材质", "长度(mm)", "数量", "单价"]):
    sheet.write_string(0, c, title)
kinds = ["I20a", "φ57×3.5", "δ10", "φ20", "∠63×6", "[14b"]
for r in range(1, rows + 1):
    sheet.write_number(r, 0, r)
    sheet.write_string(r, 1, f"第{r}件")
    sheet.write_string(r, 2, kinds[r % 6])
    sheet.write_string(r, 3, "Q235B")
    sheet.write_number(r, 4, 1000 + r % 5000)
    sheet.write_number(r, 5, r % 7 + 1)
    sheet.write_number(r, 6, 4200)
book.close()
PY
}
for rows in 1000 100000 1000000; do
    make "$rows" "$work/$rows.xlsx"
done

# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"
best_bom=999999999999
best_openpyxl=999999999999
for _ in $(seq "$runs"); do
    t=$(seconds "$bom" --format csv "$work/100000.xlsx")
    ((t < best_bom)) && best_bom=$t
    t=$(seconds /usr/bin/python3 -c '
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = sum(1 for row in book["清单"].iter_rows(values_only=True) for value in row)
print(cells)' "$work/100000.xlsx")
    ((t < best_openpyxl)) && best_openpyxl=$t
done
echo "10^5 rows: metalweight-bom reads and weighs them in $((best_bom / 1000)) ms," \
    "openpyxl (read-only) reads their cells in $((best_openpyxl / 1000)) ms:" \
    "$(awk -v a="$best_openpyxl" -v b="$best_bom" 'BEGIN {printf "%.1f", a / b}')× faster"
for rows in 1000 100000 1000000; do
    kb=$( { /usr/bin/time -f %M "$bom" --format csv "$work/$rows.xlsx" >/dev/null; } 2>&1)
    echo "peak memory, $rows rows: $kb KB"
done
kb=$( { /usr/bin/time -f %M "$bom" -o "$work/report.xlsx" "$work/1000000.xlsx" >/dev/null; } 2>&1)
echo "peak memory, 10^6 rows written as a workbook: $kb KB"
