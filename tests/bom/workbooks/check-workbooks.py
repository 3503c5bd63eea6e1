#!/usr/bin/python3
"""The cut-list program on workbooks, from the outside:

- every UTF-8 golden list, saved as a workbook by openpyxl and by xlsxwriter, weighs to
  the same JSON report and exit status as the list itself;
- the edge-case workbooks weigh as the CSV lists beside them;
- every damaged or hostile workbook ends with status 2 and a message, quickly;
- a report written as a workbook reads back through openpyxl with the CSV report's
  figures, bold frozen header and two sheets.

    check-workbooks.py PROGRAM GOLDEN WORK
"""
import csv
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

for failure in failures:
    print("FAIL:", failure)
print(f"{compared} workbooks weighed as their lists; {len(failures)} failures")
sys.exit(1 if failures else 0)
