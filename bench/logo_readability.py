#!/usr/bin/python3
"""Reads symbols with a logo back with zbar and zxing-cpp.

Usage: bench/logo_readability.py PLENQUOR_BATCH [WORK_FOLDER]

Over a grid of text lengths (3 to 300 characters) and logo ratios (1 and
5 to 50 percent in steps of 5), writes eight texts per cell with
plenquor-batch in the default look (1000 x 1000 PNG, narrow margin) and a
two-colour opaque logo, reads every picture with zbarimg and with zxing-cpp
(Debian's python3-zxing-cpp; python3-pil reads the pictures), and prints one table: "zxing/zbar" read out
of 8, with "w" and the count of pictures plenquor-batch warned of. It then
names every picture that a decoder did not read although no warning was
given, and exits 1 when there is one. Runs with Debian's own Python, which
has those modules (scripts/install-deps bench installs them).
"""
import csv
import random
import re
import string
import subprocess
import sys
import tempfile
from pathlib import Path

import zxingcpp
from PIL import Image, ImageDraw

PER_CELL = 8
RATIOS = [1] + list(range(5, 51, 5))
# Each row: its caption and the lengths of its eight texts.
ROWS = [
    ("3", [3] * PER_CELL),
    ("12", [12] * PER_CELL),
    ("25-32", [25 + i for i in range(PER_CELL)]),
    ("70-90", [70 + round(i * 20 / (PER_CELL - 1)) for i in range(PER_CELL)]),
    ("160-300", [160 + round(i * 140 / (PER_CELL - 1)) for i in range(PER_CELL)]),
]
# Characters of addresses and names, in byte mode as most items are.
ALPHABET = string.ascii_letters + string.digits + "/:.-_?=&"
WARNED_ITEM = re.compile(r"\bitem (\d+) \(")


def texts():
    rng = random.Random(37)
    return [[''.join(rng.choice(ALPHABET) for _ in range(n)) for n in lengths] for _, lengths in ROWS]


def make_logo(path):
    logo = Image.new("RGB", (200, 200), "#1f3a93")
    ImageDraw.Draw(logo).ellipse((35, 35, 165, 165), fill="#f5a623")
    logo.save(path)


def zbar_reads(picture, text):
    run = subprocess.run(["zbarimg", "--raw", "-q", "-Sdisable", "-Sqrcode.enable", str(picture)],
                         capture_output=True)
    return text.encode() in run.stdout.splitlines()


def zxing_reads(picture, text):
    with Image.open(picture) as image:
        found = zxingcpp.read_barcodes(image.convert("L"), formats=zxingcpp.BarcodeFormat.QRCode)
    return any(result.text == text for result in found)


def run_ratio(batch, work, logo, items, ratio):
    folder = work / f"ratio{ratio}"
    manifest = work / f"ratio{ratio}.csv"
    listing = work / "texts.txt"
    listing.write_text(''.join(t + "\n" for t in items))
    run = subprocess.run([batch, str(listing), "-o", str(folder), "--logo", str(logo), "--logo-ratio", str(ratio),
                          "--manifest", str(manifest), "-q"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"plenquor-batch failed at {ratio} %: {run.stderr}")
    warned = {int(n) for n in WARNED_ITEM.findall(run.stderr)}
    with open(manifest, newline='', encoding='utf-8') as rows:
        files = {int(row["Number"]): folder / row["File"] for row in csv.DictReader(rows)}
    return files, warned


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    batch = sys.argv[1]
    work = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(tempfile.mkdtemp(prefix="logo-readability-"))
    work.mkdir(parents=True, exist_ok=True)
    logo = work / "logo.png"
    make_logo(logo)
    grid = texts()
    items = [t for row in grid for t in row]
    cells = {}
    unwarned_unread = []
    for ratio in RATIOS:
        files, warned = run_ratio(batch, work, logo, items, ratio)
        for r, (caption, _) in enumerate(ROWS):
            zx = zb = w = 0
            for i in range(PER_CELL):
                number = r * PER_CELL + i + 1
                text = items[number - 1]
                read_zx = zxing_reads(files[number], text)
                read_zb = zbar_reads(files[number], text)
                zx += read_zx
                zb += read_zb
                if number in warned:
                    w += 1
                elif not (read_zx and read_zb):
                    unwarned_unread.append(f"{ratio} %, {len(text)} characters: {files[number]}"
                                           f" (zxing {'read' if read_zx else 'no'}, zbar {'read' if read_zb else 'no'})")
            cells[(caption, ratio)] = f"{zx}/{zb}" + (f" w{w}" if w else "")
        print(f"{ratio} % done", file=sys.stderr)
    print("| characters | " + " | ".join(f"{r} %" for r in RATIOS) + " |")
    print("|---|" + "---|" * len(RATIOS))
    for caption, _ in ROWS:
        print(f"| {caption} | " + " | ".join(cells[(caption, r)] for r in RATIOS) + " |")
    for line in unwarned_unread:
        print("not read without a warning:", line)
    sys.exit(1 if unwarned_unread else 0)


if __name__ == "__main__":
    main()
