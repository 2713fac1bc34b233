#!/usr/bin/python3
"""Reads davo's exports with real parsers and prints what it found as JSON.

  export_check.py csv FILE    the rows of a CSV file
"""
import csv
import json
import sys


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, strict=True))


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "csv":
        result = read_csv(path)
    else:
        sys.exit("unknown command " + command)
    json.dump(result, sys.stdout, ensure_ascii=False)


main()
