#!/usr/bin/python3
"""The cut-list program on workbooks, from the outside:

- every UTF-8 golden list, saved as a workbook by openpyxl and by xlsxwriter, weighs to
  the same JSON report and exit status as the list itself;
- the edge-case workbooks weigh as the CSV lists beside them;
- every damaged or hostile workbook ends with status 2 and a message, quickly;
- a report written as a workbook reads back through openpyxl with the CSV report's
  figures, bold frozen header and two sheets;
- with a cutting plan, a third sheet 下料方案 reads back with the JSON report's plan, and
  every pattern of that plan fits its bar and together they cut exactly the list's pieces.

    check-workbooks.py PROGRAM GOLDEN WORK
"""
import csv
import json
import os
import shutil
import subprocess
import sys

import openpyxl

program, golden, work = sys.argv[1:4]
here = os.path.dirname(os.path.abspath(__file__))
shutil.rmtree(work, ignore_errors=True)
subprocess.run([sys.executable, os.path.join(here, "make-workbooks.py"), golden, work], check=True)
failures = []


def run(*arguments, timeout=60):
    done = subprocess.run([program, *arguments], capture_output=True, timeout=timeout)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


def same_report(workbook, listed):
    for keep in ([], ["--keep-going"]):
        expected = run("--format", "json", *keep, listed)
        actual = run("--format", "json", *keep, workbook)
        if expected[:2] != actual[:2]:
            failures.append(f"{os.path.basename(workbook)} {' '.join(keep)}: report differs from "
                            f"{os.path.basename(listed)} (status {actual[0]}, expected {expected[0]})\n"
                            f"{actual[2]}")


names = sorted(os.listdir(work))
compared = 0
for name in names:
    stem, _, writer = name.rpartition(".")[0].rpartition(".")
    if name.endswith(".xlsx") and writer in ("openpyxl", "xlsxwriter"):
        same_report(os.path.join(work, name), os.path.join(golden, stem + ".csv"))
        compared += 1
    elif name.startswith("edge-") and name.endswith(".xlsx"):
        same_report(os.path.join(work, name), os.path.join(work, name[:-5] + ".csv"))
        compared += 1
if compared < 10:
    failures.append(f"only {compared} workbooks compared")

# Messages name the sheet, the column letter and the row Excel shows.
status, _, errors = run("--keep-going", os.path.join(work, "edge-values.xlsx"))
if status != 1 or 'edge-values.xlsx: 工作表 "清单" B2: 列 "长度(m)": "TRUE"' not in errors:
    failures.append(f"edge-values: status {status}, messages:\n{errors}")
status, _, errors = run("--sheet", "没有", os.path.join(work, "edge-parts.xlsx"))
if status != 2 or '有 "隐藏"、"清单"' not in errors:
    failures.append(f"--sheet of no such name: status {status}: {errors}")

for name in names:
    if name.startswith("bad-") and name != "bad-good.xlsx":
        try:
            status, output, errors = run(os.path.join(work, name), timeout=20)
        except subprocess.TimeoutExpired:
            failures.append(f"{name}: still running after 20 s")
            continue
        if status != 2 or not errors.strip() or output:
            failures.append(f"{name}: status {status}, output {len(output)} bytes, message {errors!r}")
        print(f"{name}: {errors.strip()}")

# The report as a workbook, against the CSV report of the same list.
for listed in ("priced.csv", "categories.csv", "drawing_list.csv"):
    path = os.path.join(golden, listed)
    written = os.path.join(work, "report-" + listed[:-4] + ".xlsx")
    status = run("--keep-going", "-o", written, path)[0]
    csv_status, csv_report, _ = run("--keep-going", "--format", "csv", path)
    rows = list(csv.reader(csv_report.decode("utf-8-sig").splitlines()))
    book = openpyxl.load_workbook(written)
    if status != csv_status or book.sheetnames != ["清单", "合计"]:
        failures.append(f"{listed}: status {status}, sheets {book.sheetnames}")
        continue
    sheet = book["清单"]
    if sheet.freeze_panes != "A2" or not sheet["A1"].font.b:
        failures.append(f"{listed}: header not frozen and bold")
    values = list(sheet.iter_rows(values_only=True))
    header = rows[0]
    width = header.index("单重")
    for got, want in zip(values[1:], rows[1:]):
        if not want:
            break
        figures = [float(want[width]), float(want[width + 2]), float(want[width + 3])]
        if [got[width], got[width + 2], got[width + 3]] != figures:
            failures.append(f"{listed}: {got} against {want}")
    totals = list(book["合计"].iter_rows(values_only=True))
    grand = [row for row in totals if row[0] == "总计"][0]
    want = [row for row in rows if row and row[0] == "总计"][0]
    if grand[4] != float(want[3]):
        failures.append(f"{listed}: total {grand[4]} against {want[3]}")

# The cutting plan: its sheet against the JSON report, and the JSON plan checked here,
# from the list's own rows, independently of the program.
plan = ["--stock", "6000,9000,12000", "--kerf", "3", "--trim", "10", "--keep", "500"]
listed = os.path.join(golden, "plan_steel_job.csv")
written = os.path.join(work, "report-plan.xlsx")
status = run(*plan, "-o", written, listed)[0]
report = json.loads(run(*plan, "--format", "json", listed)[1])
book = openpyxl.load_workbook(written)
if status != 0 or book.sheetnames != ["清单", "合计", "下料方案"]:
    failures.append(f"plan: status {status}, sheets {book.sheetnames}")
else:
    sheet = list(book["下料方案"].iter_rows(values_only=True))
    groups = [row for row in sheet[2:] if row[0] and row[5] is not None and row[4]]
    groups = groups[:len(report["plan"])]
    for row, group in zip(groups, report["plan"]):
        if (row[5], row[7]) != (group["bars"], group["weight"]):
            failures.append(f"plan sheet {row} against {group}")
wanted = {}
for row in csv.DictReader(open(listed, encoding="utf-8").read().splitlines()[1:]):
    if row["规格"] and row["长度(mm)"] and not row["规格"].startswith("δ"):
        key = (row["规格"], row["材质"])
        wanted.setdefault(key, []).extend([float(row["长度(mm)"])] * int(row["数量"]))
kerf, trim = 3, 10
cut = {}
for group in report["plan"]:
    names = {"工字钢": "I20a", "等边角钢": "∠50×5", "圆钢": "φ20"}
    key = (names[group["category"]], group["grade"])
    for pattern in group["patterns"]:
        pieces = pattern["pieces"]
        rest = pattern["stockLength"] - 2 * trim - sum(pieces) - (len(pieces) - 1) * kerf
        if rest < 0 or pattern["offcut"] != max(rest - kerf, 0):
            failures.append(f"plan: pattern {pattern} does not fit")
        cut.setdefault(key, []).extend(pieces * pattern["count"])
if {k: sorted(v) for k, v in cut.items()} != {k: sorted(v) for k, v in wanted.items()}:
    failures.append(f"plan: cuts {cut}, the list wants {wanted}")

for failure in failures:
    print("FAIL:", failure)
print(f"{compared} workbooks weighed as their lists; {len(failures)} failures")
sys.exit(1 if failures else 0)
