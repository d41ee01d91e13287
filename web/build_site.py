#!/usr/bin/python3
"""Assembles the browser build in build/web around the linked ringfight.js/.wasm.

- the font: the game's CJK font cut down to the characters its texts can show (every character
  of the data records and of the game's sources, plus printable ASCII) by scripts/font-subset,
  with Debian's fonttools;
- the assets the game reads (records, pictures, sounds, clips) and the font packed into one
  file, which the page fetches beside the game and writes into the game's file system before
  main runs (web/pre.js); its index of files is written into the page;
- every file but the page and the service worker is named after a hash of its content, so an
  unchanged build keeps every cache (the browser's and the offline copy's) and a changed one
  replaces only the files that changed;
- the page: its loading picture (the game's loading screen, drawn by the browser from the game's
  own pictures while the game downloads) and the progress bar of bytes received; the manifest,
  the icons (one maskable), the service worker;
- a brotli and a gzip copy of every file beside it (what web/serve.py sends), and the total
  checked against the download budget.

Usage: build_site.py SOURCE_DIR LINK_DIR OUT_DIR STAGE_DIR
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
# Brotli, compressed, what a first visit downloads (the page, the script, the wasm, the assets).
BUDGET_BYTES = 2_000_000
# Everything under Assets/ the game reads at run time; the code folders are compiled in.
CODE_ASSET_FOLDERS = {"Script", "Scenes"}
# What the first screens do without: the opening clip, the music and the fight's sounds. They
# come in a second file that the page fetches after the first frame (the game waits for them:
# AssetStore::ExpectLater), so the first download is what the world select needs.
LATER_FILES = ["Video/opening.gif", "Audio/music_select.ogg", "Audio/music_fight.ogg"] + [
    "Audio/%s.wav" % name for name in ("attack", "coin", "kill", "lose", "move", "reward", "step", "upgrade", "win")]
# The game's loading screen (Assets/Scenes/LoadingScene.cpp), drawn by the page until the game runs.
LOADING_PICTURES = {"BG": "Art/Select/select_bg.svg", "TITLE": "Art/Select/title_idle_1.svg",
                    "BAR": "Art/Loading/bar_bg.svg", "FILL": "Art/Loading/bar_fill.svg"}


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


def pack(stage, later):
    """Every file of the staged Assets/ and Fonts/ end to end, in path order: the data and its
    index [[path in the game's file system, offset, size], ...], one pair for the first download
    and one for the files under Assets/ that `later` names. The same files give the same bytes."""
    packs = {False: (bytearray(), []), True: (bytearray(), [])}
    for top in ("Assets", "Fonts"):
        base = os.path.join(stage, top)
        paths = []
        for folder, _, files in os.walk(base):
            paths += [os.path.join(folder, f) for f in files]
        for path in sorted(paths):
            with open(path, "rb") as f:
                content = f.read()
            relative = os.path.relpath(path, base).replace(os.sep, "/")
            data, index = packs[top == "Assets" and relative in later]
            index.append(["/" + top + "/" + relative, len(data), len(content)])
            data += content
    missing = set(later) - {entry[0][len("/Assets/"):] for entry in packs[True][1]}
    if missing:
        raise SystemExit("build_site: the later download names files that are not there: %s" % sorted(missing))
    return (bytes(packs[False][0]), packs[False][1]), (bytes(packs[True][0]), packs[True][1])


def png(size, path, maskable=False):
    """The home-screen icon: the ring of 16 slots, the marker on one, on the game's night blue. The
    maskable one keeps the ring inside the middle 80 % that every launcher's mask leaves whole."""
    import math
    bg, ring, marker = (16, 18, 33), (240, 200, 80), (230, 90, 70)
    rows = []
    c = (size - 1) / 2
    radius, dot = (size * 0.27, size * 0.06) if maskable else (size * 0.36, size * 0.075)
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


def hashed(name, data):
    """name.HASH.ext: the file's name in this build, after its content."""
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:12], ext)


def svg_data_uri(path):
    """A picture as a data: address the page can draw (its ids stay its own, unlike inline markup)."""
    with open(path, encoding="utf-8") as f:
        text = " ".join(f.read().split())
    from urllib.parse import quote
    return "data:image/svg+xml," + quote(text, safe=" =:/;,'()-._~")


def compress(path):
    """The .br and .gz copies beside a file, each only when it is smaller; answers their sizes."""
    with open(path, "rb") as f:
        data = f.read()
    sizes = {"raw": len(data)}
    packed = gzip.compress(data, 9, mtime=0)
    if len(packed) < len(data):
        with open(path + ".gz", "wb") as f:
            f.write(packed)
    sizes["gzip"] = min(len(packed), len(data))
    subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)
    sizes["br"] = os.path.getsize(path + ".br")
    if sizes["br"] >= len(data):
        os.remove(path + ".br")
        sizes["br"] = len(data)
    return sizes


def main():
    source, link, out, stage = sys.argv[1:5]
    os.makedirs(stage, exist_ok=True)
    web = os.path.join(source, "web")

    font = subset_font(source, stage)
    stage_assets(source, stage)
    (data, index), (later_data, later_index) = pack(stage, LATER_FILES)

    # The files of this build by their names in it; written fresh, so nothing of an older build is served.
    files = {}

    def put(name, content):
        files[name] = content
        return name

    linked = {}
    for name in ("ringfight.wasm", "ringfight.js"):
        with open(os.path.join(link, name), "rb") as f:
            linked[name] = put(hashed(name, f.read()), None)
            f.seek(0)
            files[linked[name]] = f.read()
    wasm_name, js_name = linked["ringfight.wasm"], linked["ringfight.js"]
    data_name = put(hashed("game.data", data), data)
    later_name = put(hashed("media.data", later_data), later_data)

    icons = {}
    for size, maskable in ((192, False), (512, False), (512, True)):
        path = os.path.join(stage, "icon-%d%s.png" % (size, "-maskable" if maskable else ""))
        if not os.path.exists(path):
            png(size, path, maskable)
        with open(path, "rb") as f:
            content = f.read()
        icons[os.path.basename(path)] = put(hashed(os.path.basename(path), content), content)

    with open(os.path.join(web, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = f.read()
    for plain, name in icons.items():
        manifest = manifest.replace("@" + plain + "@", name)
    manifest_name = put(hashed("manifest.webmanifest", manifest.encode()), manifest.encode())

    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        template = f.read()

    def page_of(page_bytes):
        build = {"js": js_name, "wasm": wasm_name, "data": data_name, "files": index,
                 "later": later_name, "laterFiles": later_index,
                 "bytes": {"page": page_bytes, "js": len(files[js_name]), "wasm": len(files[wasm_name]),
                           "data": len(data), "later": len(later_data)}}
        page = template.replace("@BUILD@", json.dumps(build, separators=(",", ":")))
        page = page.replace("@MANIFEST@", manifest_name).replace("@ICON@", icons["icon-192.png"])
        page = page.replace("@JS@", js_name)
        for key, picture in LOADING_PICTURES.items():
            page = page.replace("@" + key + "@", svg_data_uri(os.path.join(source, "Assets", picture)))
        return page

    # The page counts its own bytes among those received: its size, written into itself.
    page_bytes = 0
    for _ in range(3):
        page = page_of(page_bytes)
        page_bytes = len(page.encode())
    put("index.html", page.encode())

    # The offline copy: this build's files by name, the page by the hash of what it is now.
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    cached = [n for n in files if n != "index.html"]
    worker = worker.replace("@VERSION@", hashlib.sha256(page.encode()).hexdigest()[:12])
    worker = worker.replace("@FILES@", json.dumps(["./"] + sorted(cached)))
    put("sw.js", worker.encode())

    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for name, content in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(content)

    totals = {"raw": 0, "gzip": 0, "br": 0}
    first = 0  # brotli, what the first frame waits for: the page, the script, the wasm, the first data
    report = []
    for name in sorted(files):
        sizes = compress(os.path.join(out, name))
        for k in totals:
            totals[k] += sizes[k]
        if name in ("index.html", js_name, wasm_name, data_name):
            first += sizes["br"]
        report.append("  %-34s %9d bytes, %9d gzip, %9d brotli" % (name, sizes["raw"], sizes["gzip"], sizes["br"]))
    report.append("  %-34s %9d bytes, %9d gzip, %9d brotli (budget %d)" %
                  ("total", totals["raw"], totals["gzip"], totals["br"], BUDGET_BYTES))
    print("build_site: font subset %d bytes (%s)" % (os.path.getsize(font), font))
    report.append("  %-34s %9s        %9s       %9d brotli before the first frame" % ("first download", "", "", first))
    print("build_site: build/web download:\n" + "\n".join(report))
    with open(os.path.join(out, "size.json"), "w") as f:
        json.dump({"brBytes": totals["br"], "gzipBytes": totals["gzip"], "budgetBytes": BUDGET_BYTES,
                   "firstBrBytes": first}, f)
    if totals["br"] > BUDGET_BYTES:
        print("build_site: the download is %d bytes brotli, over the budget of %d" % (totals["br"], BUDGET_BYTES),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
