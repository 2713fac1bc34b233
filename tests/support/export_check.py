#!/usr/bin/python3
"""Reads davo's exports with real parsers and prints what it found as JSON.

  export_check.py csv FILE    the rows of a CSV file
  export_check.py html FILE   an HTML5 page, parsed strictly, and its SVG
                              charts, each parsed again as XML
  export_check.py png FILE    the size and colours of a PNG image
  export_check.py words FILE  the words of each page of a PDF with their
                              boxes, from what pdftotext -bbox wrote in FILE
"""
import csv
import html
import json
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, strict=True))


def text_of(element):
    return "".join(element.itertext())


def read_html(path):
    import html5lib  # Debian's python3-html5lib

    with open(path, "rb") as f:
        data = f.read()
    # strict: any parse error of HTML5 raises.
    document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(data)
    page = data.decode("utf-8")
    charts = []
    for source in re.findall(r"<svg\b.*?</svg>", page, re.S):
        svg = ElementTree.fromstring(source)
        if "chart" not in (svg.get("class") or "").split():
            continue  # a legend's swatch

        def rects(kind, within=svg):
            return [
                {
                    "x": float(rect.get("x")),
                    "width": float(rect.get("width")),
                    "height": float(rect.get("height")),
                    "value": int(rect.get("data-value")),
                    "title": text_of(rect.find(SVG + "title")) if rect.find(SVG + "title") is not None else "",
                    "class": rect.get("class"),
                }
                for rect in within.iter(SVG + "rect")
                if kind in (rect.get("class") or "").split()
            ]

        averages = [line for line in svg.iter(SVG + "line") if line.get("class") == "average"]
        labels = [text_of(t) for t in svg.iter(SVG + "text") if t.get("class") == "average-label"]
        stacks = [rects("part", g) for g in svg.iter(SVG + "g") if g.get("class") == "stack"]
        charts.append({
            "id": svg.get("id"),
            "view_box": svg.get("viewBox"),
            "bars": rects("bar"),
            "stacks": stacks,
            "cells": rects("cell"),
            "key": rects("key"),
            "averages": len(averages),
            "average_labels": labels,
        })
    tables = {}
    for table in document.iter("table"):
        tables[table.get("id")] = [[text_of(cell) for cell in row] for row in table.iter("tr")]
    tiles = {}
    for div in document.iter("div"):
        if div.get("class") == "tile":
            tiles[div.get("id")] = [int(d.get("value")) for d in div.iter("data")]
    in_details = [table.get("id") for details in document.iter("details") for table in details.iter("table")]
    return {
        "title": text_of(document.find("head/title")),
        "text": text_of(document.find("body")),
        "svgs": charts,
        "svg_elements": len(list(document.iter("{http://www.w3.org/2000/svg}svg"))),
        "tables": tables,
        "tables_in_details": in_details,
        "tiles": tiles,
        "style": text_of(document.find("head/style")),
        "scripts": len(list(document.iter("script"))),
    }


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour_type)
    if depth != 8 or channels is None or interlace != 0:
        sys.exit("unsupported PNG: depth %d, colour type %d, interlace %d" % (depth, colour_type, interlace))
    raw = zlib.decompress(idat)
    stride = width * channels
    colours, previous, at = set(), bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        for i in range(0, stride, channels):
            colours.add(bytes(line[i:i + min(channels, 3)]))
        previous = line
    return {"width": width, "height": height, "colours": sorted(c.hex() for c in colours)}


def read_words(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    word = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>', re.S)
    pages = []
    for page in re.findall(r"<page\b.*?</page>", text, re.S):
        pages.append([
            {"x0": float(a), "y0": float(b), "x1": float(c), "y1": float(d), "text": html.unescape(w)}
            for a, b, c, d, w in word.findall(page)
        ])
    return pages


def main():
    command, path = sys.argv[1], sys.argv[2]
    readers = {"csv": read_csv, "html": read_html, "png": read_png, "words": read_words}
    if command not in readers:
        sys.exit("unknown command " + command)
    json.dump(readers[command](path), sys.stdout, ensure_ascii=False)


main()
