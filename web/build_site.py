#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Assembles the web page's static files: the page's own sources, the generated pictures in forms
every browser shows, subsets of the Debian fonts as WOFF2, the manifest, and the service worker
with the list of every file it keeps. The arithmetic module is built beside them by the caller.
Every file but the page, its worker, the manifest and robots.txt is then named by its content
(drawing.3f2a9c1e.js), and every reference to it follows, so that a document only ever asks for
the files of the version it started with.

    build_site.py SITE_DIR
"""

import base64
import hashlib
import json
import logging
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
PAGE = ROOT / "web" / "page"
ASSETS = ROOT / "assets"

PAGE_FILES = ["index.html", "style.css", "choices.js", "designs.js", "dialogs.js", "drawing.js", "exercise.js", "fit.js",
              "handover.js", "main.js", "measure.js", "navigation.js", "offline.js", "prefetch.js", "screen.js", "solution.js",
              "svg.js", "takeover.js", "tooltip.js"]
ICONS = ["app_icon_32.png", "app_icon_192.png", "app_icon_512.png", "app_icon_maskable_512.png"]

# The faces the page is drawn in, each by the name of its file in the Debian package that the
# project's list of faces names, so that the page takes the same files as both programs.
FONT_FILES = {
    "noto-sans-arabic": "NotoSansArabic-Regular.ttf",
    "comic-neue-bold": "ComicNeue-Bold.otf",
    "dejavu-sans-bold": "DejaVuSans-Bold.ttf",
    "amiri-bold": "Amiri-Bold.ttf",
    "amiri-regular": "Amiri-Regular.ttf",
    "goudy-bookletter-1911": "GoudyBookletter1911.otf",
}


def font_paths():
    """Each face's file where its package puts it, as packaging/fonts.list gives it."""
    listed = {}
    for line in (ROOT / "packaging" / "fonts.list").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            for path in line.split()[1:]:
                listed[Path(path).name] = path
    missing = sorted(set(FONT_FILES.values()) - listed.keys())
    if missing:
        raise SystemExit(f"build_site.py: faces not in packaging/fonts.list: {missing}")
    return {name: listed[file] for name, file in FONT_FILES.items()}

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
# Every digit and sign a box may hold or a result may be written with.
NUMBERS = "0123456789.,+-e" + "".join(chr(c) for c in range(0x660, 0x66D)) + \
    "".join(chr(c) for c in range(0x6F0, 0x6FA)) + "\u2212"
BOX_DIGITS = " +,-.0123456789Ee"
ISOLATES = "\u2066\u2067\u2068\u2069\u200e\u200f\u061c"


def compact(name, text):
    """The page's scripts and style as a browser needs them: without the comments, which are for the
    ones who read the source (the licence lines stay), and without indentation. A line of a script
    holds a comment only as a whole (no script spans lines inside a string), so dropping whole lines
    changes nothing that runs."""
    if name.endswith(".css"):
        text = re.sub(r"/\*.*?\*/", lambda comment: comment[0] if "SPDX-" in comment[0] else "", text, flags=re.S)
        lines = text.splitlines()
    elif name.endswith(".js"):
        lines = [line for line in text.splitlines() if not line.lstrip().startswith("//") or "SPDX-" in line]
    else:
        return text
    return "".join(line.strip() + "\n" for line in lines if line.strip())


def designs():
    """The values the exporter wrote, each `export const NAME = JSON;`."""
    text = (PAGE / "designs.js").read_text(encoding="utf-8")
    values = {}
    for name, body in re.findall(r"^export const (\w+) = (.*?);$", text, re.S | re.M):
        values[name] = json.loads(body)
    return values


def page_texts():
    """The words the page itself shows: the end of the program and the like."""
    html = (PAGE / "index.html").read_text(encoding="utf-8")
    return "".join(re.findall(r">([^<>]+)<", html))


def copy_pictures(site, data):
    """Each picture the designs name, and its sharper twin: photographs as WebP of quality 85 (a third of the JPEG,
    no difference to be seen), the sharper twin of quality 75, since on a screen dense enough to show it its
    faults are half as large and it is what such a screen waits on first; bitmaps as lossless WebP, pointers as
    PNG with their mask as transparency."""
    folder = site / "pictures"
    folder.mkdir()
    for name in data["pictures"]:
        stem, extension = name.rsplit(".", 1)
        for suffix in ("", "@2x"):
            source = next(ASSETS.glob(f"{stem}{suffix}.*"))
            target = folder / f"{stem}{suffix}.{extension}"
            with Image.open(source) as image:
                if source.suffix == ".ico":
                    image.size = max(image.info["sizes"])
                    image.convert("RGBA").save(target, optimize=True)
                elif source.suffix == ".jpg":
                    image.convert("RGB").save(target, quality=75 if suffix else 85, method=6)
                else:
                    image.convert("RGB").save(target, lossless=True, method=6)
    for name in ICONS:
        shutil.copyfile(ASSETS / name, folder / name)


def make_font(site, name, text, output=None):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # Screens draw hinting away at these sizes; its instructions would be most of a subset.
    options.hinting = False
    options.desubroutinize = True
    font = subset.load_font(font_paths()[name], options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(set(text))))
    subsetter.subset(font)
    subset.save_font(font, str(site / "fonts" / f"{output or name}.woff2"), options)


def check_range(file, text):
    """A face split between files is drawn from the file whose unicode-range in the style sheet holds the
    character: each range must be the characters its file was cut to, or a character would come out blank."""
    sheet = (PAGE / "style.css").read_text(encoding="utf-8")
    found = re.search(r"url\(fonts/" + re.escape(file) + r"\.woff2\)[^}]*unicode-range:\s*([^;]*);", sheet)
    if not found:
        raise SystemExit(f"build_site.py: no unicode-range for {file} in style.css")
    covered = set()
    for part in found.group(1).split(","):
        first, _, last = part.strip().removeprefix("U+").partition("-")
        covered.update(chr(c) for c in range(int(first, 16), int(last or first, 16) + 1))
    if covered != set(text):
        raise SystemExit(f"build_site.py: the unicode-range of {file} in style.css is not what its file holds")


def make_fonts(site, data):
    (site / "fonts").mkdir()
    families = {}
    for screen in data["screens"]:
        for row in screen["controls"]:
            if "font" in row:
                families.setdefault(row["font"]["family"], []).append(row.get("text", ""))
    plain_tips = "".join(row.get("toolTip", "") for screen in data["screens"] for row in screen["controls"])
    interface = "".join(families["MS Sans Serif"]) + "".join(s["title"] for s in data["screens"]) + \
        "".join(data["messages"].values()) + page_texts() + plain_tips + ISOLATES
    make_font(site, "noto-sans-arabic", interface)
    # What a box mostly holds, in a face of its own that a calculator has before it opens; the rest of
    # the box's letters when typed (the style sheet splits the face between the two files alike).
    box_letters = "".join(c for c in ASCII if c not in BOX_DIGITS)
    check_range("comic-neue-digits", BOX_DIGITS)
    check_range("comic-neue-bold", box_letters)
    make_font(site, "comic-neue-bold", BOX_DIGITS, output="comic-neue-digits")
    make_font(site, "comic-neue-bold", box_letters)
    make_font(site, "dejavu-sans-bold", NUMBERS + "?!")
    make_font(site, "amiri-bold", "".join(families["FS_Free"]) + " ")
    # The formulas and worked calculations, and the drawing's marks: the words that name the boxes
    # and the measurements, numbers and signs, and the ellipsis of a text cut short.
    formula_words = "".join(row["text"] for screen in data["screens"] for row in screen["controls"]
                            if row.get("names") or (row.get("action") or {}).get("kind") == "measure")
    # The units a result and a mark may carry, with the signs of the book's answer.
    units = "".join(re.findall(r'<input type="radio"[^>]*>([^<]*)</label>', (PAGE / "index.html").read_text(encoding="utf-8")))
    # The raised digits of a power of ten (١٠⁻⁶); the face has no raised minus, which falls back.
    make_font(site, "amiri-regular", formula_words + units + NUMBERS + ISOLATES + " ()×÷=أس…/²³≈⁰¹⁴⁵⁶⁷⁸⁹⁻")
    make_font(site, "goudy-bookletter-1911", "".join(families["Goudy Old Style"]) + " ")


def write_screens(site):
    """Every screen in the page's markup, as the page's own screen builder builds it (run in node): the main
    menu where the page draws it, before any script has come, and each other screen in a template that
    first.js shows at once, for a tap or a link, while the modules are still on their way. Their styles go to
    the style sheet, since the page allows no style attributes."""
    node = os.environ.get("FILONAS_NODE") or shutil.which("node") or shutil.which("nodejs")
    if not node:
        raise SystemExit("build_site.py: node is needed to write the screens into the page")
    written = json.loads(subprocess.run([node, str(ROOT / "web" / "prerender.mjs")], check=True, capture_output=True,
                                        text=True).stdout)
    menu, *others = written["screens"]
    templates = "".join(f'<template id="{screen["name"]}-markup">{screen["html"]}</template>\n' for screen in others)
    page = site / "index.html"
    html = page.read_text(encoding="utf-8").replace('<main id="stage"></main>', f'<main id="stage">{menu["html"]}</main>')
    html = html.replace("<!-- screens -->\n", templates)
    page.write_text(html, encoding="utf-8")
    with (site / "style.css").open("a", encoding="utf-8") as sheet:
        sheet.write(written["css"] + "\n")


def first_screens(data):
    """What first.js knows of each screen before the modules have come: by its address, its name, title,
    background and size, and whether it opens on a box, as a calculator does; and by its caption, the address
    that each of the main menu's buttons opens."""
    screens = data["screens"]

    def opens_on_box(screen):
        first = min((row for row in screen["controls"] if row.get("focus", 0) > 0), key=lambda row: row["focus"])
        return first["kind"] == "box"

    by_name = {screen["name"]: screen for screen in screens}
    return {
        "screens": {screen["address"]: {"name": screen["name"], "address": screen["address"], "title": screen["title"],
                                        "background": screen["background"], "width": screen["width"],
                                        "height": screen["height"], "calculator": opens_on_box(screen)}
                    for screen in screens},
        "menuButtons": {row["text"]: by_name[row["action"]["target"]]["address"] for row in screens[0]["controls"]
                        if (row.get("action") or {}).get("kind") == "goTo"},
    }


def write_first_script(site, data):
    """first.js in the page itself: its bytes come with the page's, while the style sheet and the faces are
    still on their way, not beside the face that the first screen waits on. The page's policy allows it by its
    digest (allow_first_script)."""
    script = compact("first.js", (PAGE / "first.js").read_text(encoding="utf-8"))
    script = script.replace("@SCREENS@", json.dumps(first_screens(data), ensure_ascii=False))
    page = site / "index.html"
    html = page.read_text(encoding="utf-8").replace('<script src="first.js"></script>', f"<script>\n{script}</script>")
    page.write_text(html, encoding="utf-8")


def allow_first_script(site):
    """The page's policy runs no script written in the page but first.js, known by the digest of its final
    text, with the names of the files it asks for."""
    page = site / "index.html"
    html = page.read_text(encoding="utf-8")
    scripts = re.findall(r"<script>(.*?)</script>", html, re.S)
    if len(scripts) != 1:
        raise SystemExit(f"build_site.py: {len(scripts)} scripts written in the page, not first.js alone")
    digest = base64.b64encode(hashlib.sha256(scripts[0].encode("utf-8")).digest()).decode("ascii")
    html = html.replace("script-src 'self'", f"script-src 'self' 'sha256-{digest}'", 1)
    page.write_text(html, encoding="utf-8")


def preload_modules(site):
    """Every module fetched at once, not one level of imports after another; but the drawing, which a calculator
    imports after its first frame."""
    page = site / "index.html"
    modules = [name for name in PAGE_FILES if name.endswith(".js") and name not in ("main.js", "drawing.js")]
    links = "\n".join(f'<link rel="modulepreload" href="{name}">' for name in modules)
    html = page.read_text(encoding="utf-8").replace("<!-- modules -->", links)
    page.write_text(html, encoding="utf-8")


def make_manifest(site, data):
    html = (PAGE / "index.html").read_text(encoding="utf-8")
    description = re.search(r'<meta name="description" content="([^"]*)"', html).group(1)
    name = data["screens"][0]["title"]
    manifest = {
        "name": name,
        "short_name": name,
        "description": description,
        "lang": "ar",
        "dir": "rtl",
        "start_url": "./",
        "scope": "./",
        "id": "./",
        "display": "standalone",
        "background_color": "#d9d6e3",
        "theme_color": "#5a5670",
        "categories": ["education"],
        "icons": [
            {"src": "pictures/app_icon_192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "pictures/app_icon_512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "pictures/app_icon_maskable_512.png", "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=2) + "\n",
                                               encoding="utf-8")


# Files that keep their names: the addresses that the browser, hosts and links know.
FIXED_NAMES = {"index.html", "sw.js", "manifest.webmanifest", "robots.txt"}
TEXT_SUFFIXES = {".js", ".css", ".html", ".webmanifest"}
ADDRESS_DIGITS = 8


def reference(name):
    """Where a text names the file: a whole name in quotes or url(), or the end of a path in them, or one
    of a srcset's candidates."""
    return re.compile(r"(?<=[\"'(/])" + re.escape(name) + r"(?=[\"') ])")


def name_by_content(site):
    """Renames every file but the fixed ones after a digest of its content, and rewrites each
    reference to it. A file is named after the files it names, so a change anywhere renames every
    file that leads to it. A picture and its sharper twin share one name, the digest of both,
    since the page makes the twin's from the plain one's (form1_background.3f2a9c1e@2x.webp)."""
    files = sorted(path for path in site.rglob("*") if path.is_file() and path.name not in FIXED_NAMES)
    plain = [path for path in files if "@2x" not in path.name]
    names = [path.name for path in plain]
    duplicates = {name for name in names if names.count(name) > 1}
    if duplicates:
        raise SystemExit(f"build_site.py: files of one name in two folders: {sorted(duplicates)}")
    texts = {path.name: path.read_text(encoding="utf-8") for path in plain if path.suffix in TEXT_SUFFIXES}
    needs = {path.name: {other.name for other in plain if other is not path and path.name in texts
                         and reference(other.name).search(texts[path.name])} for path in plain}
    renamed = {}

    def rewrite(text):
        for name, new in renamed.items():
            text = reference(name).sub(new, text)
        return text

    pending = list(plain)
    while pending:
        ready = [path for path in pending if needs[path.name] <= renamed.keys()]
        if not ready:
            raise SystemExit(f"build_site.py: files that name one another: {sorted(p.name for p in pending)}")
        for path in ready:
            if path.name in texts:
                path.write_text(rewrite(texts[path.name]), encoding="utf-8")
            twin = path.with_name(f"{path.stem}@2x{path.suffix}")
            digest = hashlib.sha256(path.read_bytes())
            if twin.exists():
                digest.update(twin.read_bytes())
                twin_name = f"{path.stem}.{digest.hexdigest()[:ADDRESS_DIGITS]}@2x{path.suffix}"
                twin.rename(path.with_name(twin_name))
                # The menu's style rules name the twin itself.
                renamed[twin.name] = twin_name
            new = f"{path.stem}.{digest.hexdigest()[:ADDRESS_DIGITS]}{path.suffix}"
            path.rename(path.with_name(new))
            renamed[path.name] = new
            pending.remove(path)
    for name in FIXED_NAMES - {"sw.js"}:
        path = site / name
        if path.suffix in TEXT_SUFFIXES:
            path.write_text(rewrite(path.read_text(encoding="utf-8")), encoding="utf-8")


def make_service_worker(site):
    """The worker, with the version and the files it keeps. The version is also written into the
    page, which tells by it whether a worker is of another version than its own."""
    files = sorted(str(path.relative_to(site)) for path in site.rglob("*") if path.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update((site / name).read_bytes())
    version = digest.hexdigest()[:16]
    page = site / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace("@VERSION@", version), encoding="utf-8")
    # The sharper pictures and the large icons are fetched only by the screens that show them.
    kept = ["./"] + [name for name in files
                     if name != "index.html" and "@2x" not in name and "_512" not in name]
    worker = (PAGE / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version)
    worker = worker.replace("@FILES@", json.dumps(kept, indent=4).replace("\n", "\n"))
    (site / "sw.js").write_text(compact("sw.js", worker), encoding="utf-8")


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    site = Path(sys.argv[1])
    site.mkdir(parents=True, exist_ok=True)
    data = designs()
    for name in PAGE_FILES:
        (site / name).write_text(compact(name, (PAGE / name).read_text(encoding="utf-8")), encoding="utf-8")
    preload_modules(site)
    write_screens(site)
    write_first_script(site, data)
    copy_pictures(site, data)
    make_fonts(site, data)
    make_manifest(site, data)
    (site / "robots.txt").write_text("User-agent: *\nAllow: /\n", encoding="utf-8")
    name_by_content(site)
    allow_first_script(site)
    make_service_worker(site)


if __name__ == "__main__":
    main()
