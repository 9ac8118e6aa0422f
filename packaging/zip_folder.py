#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Zips a folder the same way every time, so that the same files give the same bytes: entries in
the order of their names, each dated SOURCE_DATE_EPOCH (else now) in UTC, folders 0755 and files
0644, or 0755 where the owner may run them, whatever the umask, time zone or file system. The
archive holds the folder itself, under its own name.

    zip_folder.py FOLDER OUT.zip
"""

import os
import stat
import sys
import time
import zipfile
from pathlib import Path


def main():
    folder, out = Path(sys.argv[1]), Path(sys.argv[2])
    # A zip entry's date has no time zone and no time before 1980.
    seconds = max(int(os.environ.get("SOURCE_DATE_EPOCH", time.time())), 315532800)
    date = time.gmtime(seconds)[:6]
    paths = sorted([folder, *folder.rglob("*")], key=lambda path: path.relative_to(folder.parent).as_posix())
    with zipfile.ZipFile(out, "w") as archive:
        for path in paths:
            name = path.relative_to(folder.parent).as_posix()
            if path.is_dir():
                entry = zipfile.ZipInfo(name + "/", date)
                entry.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
                archive.writestr(entry, b"")
            else:
                entry = zipfile.ZipInfo(name, date)
                mode = 0o755 if path.stat().st_mode & stat.S_IXUSR else 0o644
                entry.external_attr = (stat.S_IFREG | mode) << 16
                archive.writestr(entry, path.read_bytes(), zipfile.ZIP_DEFLATED, 9)


if __name__ == "__main__":
    main()
