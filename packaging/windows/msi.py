#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the WiX source of the MSI that installs a program folder for every user of a PC.

    msi.py STAGE VERSION PUBLISHER ICON OUT.wxs

The files are named relative to OUT.wxs's folder, as wixl reads them (it takes no absolute path).

Every code is derived, never drawn: the upgrade code is fixed for all versions, so that a later
version replaces an earlier one in place; the product and package codes come from the version;
a component's code from the file's path, so that the same file keeps its component.
"""

import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

# The upgrade code: never changes, or a new version would install beside the old one.
UPGRADE_CODE = uuid.UUID("6f1c7a52-3f0e-4d8b-9a51-2b8e0c4f9d37")
PRODUCT = "فيلوناس"


def code(kind, name):
    return "{" + str(uuid.uuid5(UPGRADE_CODE, kind + ":" + name)).upper() + "}"


def ident(prefix, relative):
    # Identifiers are limited to 72 characters of [A-Za-z0-9_.]: a digest of the path.
    return prefix + uuid.uuid5(UPGRADE_CODE, relative).hex


def main():
    stage, version, publisher, icon, out = sys.argv[1:]
    lines = []
    add = lines.append

    def directory(folder, relative, indent):
        entries = sorted(os.listdir(folder))
        for name in entries:
            path = os.path.join(folder, name)
            rel = f"{relative}/{name}" if relative else name
            if os.path.isfile(path):
                add(f'{indent}<Component Id="{ident("c", rel)}" Guid="{code("component", rel)}" Win64="yes">')
                add(f'{indent}  <File Id="{ident("f", rel)}" Name={quoteattr(name)} Source={quoteattr(os.path.relpath(path, os.path.dirname(out)))} KeyPath="yes">')
                if rel == "filonas.exe":
                    # A plain shortcut, straight in the Start menu's Programs for every user.
                    add(f'{indent}    <Shortcut Id="startmenu" Directory="ProgramMenuFolder" Name="{PRODUCT}"'
                        f' WorkingDirectory="INSTALLDIR" Icon="filonas.ico" Advertise="no"/>')
                add(f"{indent}  </File>")
                add(f"{indent}</Component>")
                components.append(ident("c", rel))
        for name in entries:
            path = os.path.join(folder, name)
            rel = f"{relative}/{name}" if relative else name
            if os.path.isdir(path):
                add(f'{indent}<Directory Id="{ident("d", rel)}" Name={quoteattr(name)}>')
                directory(path, rel, indent + "  ")
                add(f"{indent}</Directory>")

    components = []
    add('<?xml version="1.0" encoding="utf-8"?>')
    add('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    add(f'  <Product Id="{code("product", version)}" Name="{PRODUCT}" Language="1025" Codepage="1256"'
        f' Version="{version}" Manufacturer={quoteattr(publisher)} UpgradeCode="{{{str(UPGRADE_CODE).upper()}}}">')
    add(f'    <Package Id="{code("package", version)}" InstallerVersion="500" Compressed="yes"'
        f' InstallScope="perMachine" SummaryCodepage="1256" Description="{PRODUCT} {version}"/>')
    add('    <Media Id="1" Cabinet="filonas.cab" EmbedCab="yes"/>')
    add('    <MajorUpgrade DowngradeErrorMessage="A newer version is already installed."/>')
    add(f'    <Icon Id="filonas.ico" SourceFile={quoteattr(os.path.relpath(icon, os.path.dirname(out)))}/>')
    add('    <Property Id="ARPPRODUCTICON" Value="filonas.ico"/>')
    add('    <Property Id="ARPNOMODIFY" Value="1"/>')
    add('    <Directory Id="TARGETDIR" Name="SourceDir">')
    add('      <Directory Id="ProgramMenuFolder"/>')
    add('      <Directory Id="ProgramFiles64Folder">')
    add('        <Directory Id="INSTALLDIR" Name="Filonas">')
    directory(stage, "", "          ")
    add("        </Directory>")
    add("      </Directory>")
    add("    </Directory>")
    add('    <Feature Id="Program" Level="1">')
    for component in components:
        add(f'      <ComponentRef Id="{component}"/>')
    add("    </Feature>")
    add("  </Product>")
    add("</Wix>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
