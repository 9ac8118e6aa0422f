# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by every script that builds a download: one locale for every tool, whatever the
# builder's, so that files are listed, sorted and globbed, and the tools' messages written, alike
# on every machine; UTF-8, in which makensis reads the Arabic publisher and msibuild the names.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH
