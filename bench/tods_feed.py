#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The TODS benchmark's feed and its two peers (Debian's Python, for its pandas).
#   tods_feed.py make DIR EVENTS   writes a feed of EVENTS run events (runs of ten events under
#                                  five services, quoted fields, columns nobody reads)
#   tods_feed.py csv|pandas DIR WEEK_MONDAY
#                                  prints the runs of each day of the week (YYYYMMDD Monday) as
#                                  counted with Python's csv module or with pandas, then the
#                                  milliseconds the counting took (the interpreter's start and
#                                  imports left out)
import datetime
import os
import sys
import time

EVENTS_PER_RUN = 10
SERVICES = ["WK", "SA", "SU", "XW", "EV"]
DAYS = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"]


def make(folder, events):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "calendar.txt"), "w", newline="") as f:
        f.write("service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,"
                "start_date,end_date\r\n"
                "WK,1,1,1,1,1,0,0,20260101,20261231\r\nSA,0,0,0,0,0,1,0,20260101,20261231\r\n"
                "SU,0,0,0,0,0,0,1,20260101,20261231\r\nXW,1,1,1,1,0,0,0,20260101,20261231\r\n")
    with open(os.path.join(folder, "calendar_dates.txt"), "w", newline="") as f:
        f.write("service_id,date,exception_type\r\nWK,20260304,2\r\nXW,20260308,1\r\n")
    with open(os.path.join(folder, "run_events.txt"), "w", newline="") as f:
        f.write("service_id,run_id,event_sequence,event_type,job_type,start_location,"
                "end_location,start_time,end_time,block_id,trip_id\r\n")
        lines = []
        for r in range(events // EVENTS_PER_RUN):
            start = 4 * 3600 + (r * 37) % (14 * 3600)
            for e in range(EVENTS_PER_RUN):
                a, b = start + e * 2700, start + e * 2700 + 2700
                lines.append(
                    f'{SERVICES[r % 5]},{1000 + r},{e + 1},{"Sign-in" if e == 0 else "Operator"},'
                    f'{"Mechanic" if r % 10 == 0 else "Operator"},"STOP {e}, NORTH",STOP {e + 1},'
                    f'{a // 3600:02}:{a // 60 % 60:02}:{a % 60:02},'
                    f'{b // 3600:02}:{b // 60 % 60:02}:{b % 60:02},B{r // 3},'
                    f'T{r * EVENTS_PER_RUN + e}\r\n')
            if len(lines) > 100000:
                f.write("".join(lines))
                lines = []
        f.write("".join(lines))


def week_dates(monday):
    first = datetime.date(int(monday[:4]), int(monday[4:6]), int(monday[6:]))
    return [int((first + datetime.timedelta(days=d)).strftime("%Y%m%d")) for d in range(7)]


def active_days(calendar, dates_rows, dates):
    # service -> set of weekday indexes it runs in the week
    active = {}
    for row in calendar:
        days = set()
        for d in range(7):
            if row[DAYS[d]] == "1" and int(row["start_date"]) <= dates[d] <= int(row["end_date"]):
                days.add(d)
        active[row["service_id"]] = days
    for row in dates_rows:
        days = active.setdefault(row["service_id"], set())
        for d in range(7):
            if dates[d] == int(row["date"]):
                (days.add if row["exception_type"] == "1" else days.discard)(d)
    return active


def count_csv(folder, dates):
    import csv
    with open(os.path.join(folder, "calendar.txt"), newline="") as f:
        calendar = list(csv.DictReader(f))
    with open(os.path.join(folder, "calendar_dates.txt"), newline="") as f:
        dates_rows = list(csv.DictReader(f))
    active = active_days(calendar, dates_rows, dates)
    runs = set()
    with open(os.path.join(folder, "run_events.txt"), newline="") as f:
        reader = csv.reader(f)
        header = next(reader)
        s, r = header.index("service_id"), header.index("run_id")
        for row in reader:
            runs.add((row[s], row[r]))
    totals = [0] * 7
    for service, _ in runs:
        for d in active.get(service, ()):
            totals[d] += 1
    return totals


def count_pandas(folder, dates):
    import pandas
    calendar = pandas.read_csv(os.path.join(folder, "calendar.txt"), dtype=str)
    dates_rows = pandas.read_csv(os.path.join(folder, "calendar_dates.txt"), dtype=str)
    active = active_days(calendar.to_dict("records"), dates_rows.to_dict("records"), dates)
    events = pandas.read_csv(os.path.join(folder, "run_events.txt"),
                             usecols=["service_id", "run_id"], dtype=str)
    per_service = events.drop_duplicates().groupby("service_id").size()
    totals = [0] * 7
    for service, count in per_service.items():
        for d in active.get(service, ()):
            totals[d] += int(count)
    return totals


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2], int(sys.argv[3]))
        return
    count = {"csv": count_csv, "pandas": count_pandas}[sys.argv[1]]
    if sys.argv[1] == "pandas":
        import pandas  # noqa: F401 (imported before the clock starts)
    dates = week_dates(sys.argv[3])
    t0 = time.perf_counter()
    totals = count(sys.argv[2], dates)
    ms = (time.perf_counter() - t0) * 1000
    print(" ".join(map(str, totals)))
    print(f"{ms:.0f}")


main()
