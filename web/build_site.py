#!/usr/bin/python3
"""Assembles the browser build in build/web around the linked ringfight.js/.wasm.

- the font: the game's CJK font cut down to the characters its texts can show (every character
  of the data records and of the game's sources, plus printable ASCII) by scripts/font-subset,
  with Debian's fonttools;
- the assets the game reads (records, pictures, sounds, clips) and the font packed into one
  file the page preloads into the game's file system;
- the page, its manifest, icons and the service worker, whose cache is named after a hash of
  everything it serves, so a new build replaces the old one on the next visit;
- a gzip copy of every file beside it (what a server sends), and the total checked against the
  download budget.

Usage: build_site.py SOURCE_DIR OUT_DIR STAGE_DIR
"""

import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
BUDGET_BYTES = 2_500_000
# Everything under Assets/ the game reads at run time; the code folders are compiled in.
CODE_ASSET_FOLDERS = {"Script", "Scenes"}
SERVED = ["index.html", "ringfight.js", "ringfight.wasm", "game.data", "game.data.js", "manifest.webmanifest",
          "icon-192.png", "icon-512.png", "sw.js"]


def subset_font(source, stage):
    """The browser's cut of the game's font (scripts/font-subset, which the desktop build runs too)."""
    out = os.path.join(stage, "Fonts", "ringfight.ttf")
    subprocess.run(["/usr/bin/python3", os.path.join(source, "scripts", "font-subset"), "--browser", "--font", FONT,
                    "--glyphs", os.path.join(stage, "glyphs.txt"), source, out],
                   check=True)
    return out


def stage_assets(source, stage):
    assets = os.path.join(stage, "Assets")
    shutil.rmtree(assets, ignore_errors=True)
    for folder in sorted(os.listdir(os.path.join(source, "Assets"))):
        src = os.path.join(source, "Assets", folder)
        if folder not in CODE_ASSET_FOLDERS and os.path.isdir(src):
            shutil.copytree(src, os.path.join(assets, folder), ignore=shutil.ignore_patterns("*.md", "*.py"))
    return assets


def pack(stage, out):
    packager = "/usr/share/emscripten/tools/file_packager.py"
    subprocess.run([sys.executable, packager, os.path.join(out, "game.data"),
                    "--preload", os.path.join(stage, "Assets") + "@/Assets", os.path.join(stage, "Fonts") + "@/Fonts",
                    "--js-output=" + os.path.join(out, "game.data.js")],
                   check=True, cwd=stage)


def png(size, path):
    """The home-screen icon: the ring of 16 slots, the marker on one, on the game's night blue."""
    import math
    bg, ring, marker = (16, 18, 33), (240, 200, 80), (230, 90, 70)
    rows = []
    c = (size - 1) / 2
    radius, dot = size * 0.36, size * 0.075
    centres = [(c + radius * math.cos(2 * math.pi * i / 16), c + radius * math.sin(2 * math.pi * i / 16))
               for i in range(16)]
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            colour = bg
            for i, (cx, cy) in enumerate(centres):
                if (x - cx) ** 2 + (y - cy) ** 2 <= dot * dot:
                    colour = marker if i == 12 else ring
                    break
            row += bytes(colour)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def main():
    source, out, stage = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    os.makedirs(stage, exist_ok=True)
    web = os.path.join(source, "web")

    font = subset_font(source, stage)
    stage_assets(source, stage)
    pack(stage, out)
    for size in (192, 512):
        icon = os.path.join(out, "icon-%d.png" % size)
        if not os.path.exists(icon):
            png(size, icon)
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copyfile(os.path.join(web, name), os.path.join(out, name))

    # The service worker's cache is named after what it serves: a new build is a new cache.
    digest = hashlib.sha256()
    for name in SERVED:
        if name != "sw.js":
            with open(os.path.join(out, name), "rb") as f:
                digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read().replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + [n for n in SERVED if n not in ("sw.js", "index.html")]))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    total = 0
    report = []
    for name in SERVED:
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, 9, mtime=0)
        with open(path + ".gz", "wb") as f:
            f.write(packed)
        total += len(packed)
        report.append("  %-22s %9d bytes, %9d gzip" % (name, len(data), len(packed)))
    report.append("  %-22s %9s        %9d gzip (budget %d)" % ("total", "", total, BUDGET_BYTES))
    print("build_site: font subset %d bytes (%s)" % (os.path.getsize(font), font))
    print("build_site: build/web download:\n" + "\n".join(report))
    with open(os.path.join(out, "size.json"), "w") as f:
        json.dump({"gzipBytes": total, "budgetBytes": BUDGET_BYTES}, f)
    if total > BUDGET_BYTES:
        print("build_site: the download is %d bytes compressed, over the budget of %d" % (total, BUDGET_BYTES),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
