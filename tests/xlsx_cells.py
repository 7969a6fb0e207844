# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints a workbook's sheets as the tests read them, through openpyxl (an independent reader).

For each sheet: a line "sheet<TAB>NAME<TAB>FREEZE<TAB>FILTER<TAB>BOLD<TAB>FIT<TAB>HEADER<TAB>FOOTER",
then one line per row, its cells separated by tabs: "n:VALUE" for a number, "s:TEXT" for a text,
nothing for an empty cell. The first line is "title<TAB>TITLE<TAB>SUBJECT". Exit 3 when the file
is not a workbook.
"""
import sys

import openpyxl


def cell(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "b:" + str(value)
    if isinstance(value, (int, float)):
        return "n:" + (str(int(value)) if float(value).is_integer() else repr(value))
    return "s:" + str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def main():
    try:
        book = openpyxl.load_workbook(sys.argv[1], read_only=False)
    except Exception as error:  # noqa: BLE001 - any failure to read is the answer
        print("not a workbook:", error, file=sys.stderr)
        return 3
    out = sys.stdout
    out.write("title\t%s\t%s\n" % (book.properties.title or "", book.properties.subject or ""))
    for sheet in book.worksheets:
        bold = all(c.font.b for c in sheet[1] if c.value is not None) if sheet.max_row else False
        fit = sheet.sheet_properties.pageSetUpPr is not None and \
            bool(sheet.sheet_properties.pageSetUpPr.fitToPage) and sheet.page_setup.fitToWidth in (None, 1) \
            and sheet.page_setup.fitToHeight == 0
        out.write("sheet\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n" % (
            sheet.title, sheet.freeze_panes, sheet.auto_filter.ref, bold, fit,
            sheet.oddHeader.left.text or "", sheet.oddFooter.center.text or ""))
        for row in sheet.iter_rows(values_only=True):
            out.write("\t".join(cell(v) for v in row).rstrip("\t") + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
