#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Listens to the page with Orca, as a blind student meets it: a private X server, session bus,
accessibility bus and speech-dispatcher, Orca in Arabic, and Firefox ESR or Chromium with its
accessibility on, driven from the keyboard through a walk of the page. For each step it prints
what Orca handed to speech, where Orca's focus is and whether it is in browse or focus mode,
and which box took any text. A developer's tool, not a test: speech is timing, and the words
are Orca's.

    tools/listen/listen.py [--browser firefox|chromium|both] [--site DIR] [--out DIR]

The site is one that web/build.sh built (build-web/site by default). The transcripts and Orca's
debug logs go to --out (build-listen by default)."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True
kRoot = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(kRoot / "tests"))

from x_session import Failure, Session, wait_for  # noqa: E402

kLocale = "ar_EG.UTF-8"
kScreen = "1280x900x24"

# No audio device here: the dummy voice into ALSA's null device, so that Orca has a server to
# talk to. Orca's own log says what it sent; the symbols are those Debian configures.
kSpeechConfig = """\
LogLevel 3
LogDir "default"
AudioOutputMethod "alsa"
AudioALSADevice "null"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
"""

# A fresh profile that reaches nothing but the page and shows no first-run pages.
kFirefoxPrefs = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "app.update.enabled": False,
    "app.normandy.enabled": False,
    "extensions.update.enabled": False,
    "browser.search.update": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "browser.newtabpage.enabled": False,
    "browser.discovery.enabled": False,
}

# The flags of the page's browser tests (web/tests/browsers.mjs), with a window to look at.
kChromiumFlags = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-features=Translate,MediaRouter,OptimizationHints,PreloadTopChromeWebUI,AimEnabled,"
    "WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup,OmniboxFullWebUI",
    "--force-renderer-accessibility",
    "--window-size=1200,850",
]

# The walk: (what the student does, the keys). A key is an xdotool key name; ("type", text)
# types; ("tab to", name) presses Tab until Orca's focus is the button of that name, ("shift tab to",
# name) Shift+Tab.
kWalk = [
    ("Tab to الأسطوانة on the menu", [("tab to", "الأسطوانة")]),
    ("Return on الأسطوانة", ["Return"]),
    ("7, typed at once", [("type", "7")]),
    ("Tab to الإرتفاع", ["Tab"]),
    ("2", [("type", "2")]),
    ("Tab to الحجم", [("tab to", "الحجم")]),
    ("Return on الحجم", ["Return"]),
    ("Tab to المساحة الجانبية", [("tab to", "المساحة الجانبية")]),
    ("Return on المساحة الجانبية", ["Return"]),
    ("Tab to رجوع", [("tab to", "رجوع")]),
    ("Return on رجوع", ["Return"]),
    ("Tab to خروج", [("tab to", "خروج")]),
    ("Return on خروج", ["Return"]),
    ("Tab to لا", [("tab to", "لا")]),
    ("Return on لا", ["Return"]),
    ("Tab to نبذة", [("tab to", "نبذة")]),
    ("Return on نبذة", ["Return"]),
    ("Tab to رجوع", [("tab to", "رجوع")]),
    ("Return on رجوع", ["Return"]),
    ("Shift+Tab to الأسطوانة", [("shift tab to", "الأسطوانة")]),
    ("Return on الأسطوانة", ["Return"]),
    ("1e39, a number too large", [("type", "1e39")]),
    ("Tab to الحجم", [("tab to", "الحجم")]),
    ("Return on الحجم", ["Return"]),
    ("Return on the warning's button", ["Return"]),
    ("Tab to رجوع", [("tab to", "رجوع")]),
    ("Return on رجوع", ["Return"]),
    ("Tab to خروج", [("tab to", "خروج")]),
    ("Return on خروج", ["Return"]),
    ("Return on نعم", ["Return"]),
    ("Return on ابدأ من جديد", ["Return"]),
]

# The book's answer: the circle of 0.5, its area as a fraction and rounded, then in centimetres,
# and طريقة الحل read line by line in browse mode.
kAnswerWalk = [
    ("Tab to الدائرة on the menu", [("tab to", "الدائرة")]),
    ("Return on الدائرة", ["Return"]),
    ("0.5, typed at once", [("type", "0.5")]),
    ("Tab to المساحة", [("tab to", "المساحة")]),
    ("Return on المساحة", ["Return"]),
    ("Tab to the unit بدون", [("tab to", "بدون")]),
    ("Orca+A, to focus mode", ["Insert+a"]),
    ("Down twice, to سم", ["Down", "Down"]),
    ("Tab to نسخ", [("tab to", "نسخ")]),
    ("Shift+H, back to the heading طريقة الحل", ["shift+h"]),
    ("Down, line by line", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
    ("Down", ["Down"]),
]

# A negative result, then a tiny one, each said in words: its sign as سالب, its power of ten as
# عشرة أس.
kNumbersWalk = [
    ("Tab to الدائرة on the menu", [("tab to", "الدائرة")]),
    ("Return on الدائرة", ["Return"]),
    ("-4, typed at once", ["minus", ("type", "4")]),
    ("Tab to المحيط", [("tab to", "المحيط")]),
    ("Return on المحيط", ["Return"]),
    ("Shift+Tab to طول نصف القطر", [("shift tab to", "المساحة"), "shift+Tab"]),
    # xdotool cannot type the Arabic decimal separator on the server's keymap.
    ("Ctrl+A, then 0.001", ["ctrl+a", ("type", "0.001")]),
    ("Tab to المساحة", [("tab to", "المساحة")]),
    ("Return on المساحة", ["Return"]),
]

# تمرين: an exercise like the cylinder's lateral area, read as its sentence as its box takes the
# keyboard, a wrong answer's verdict said once, and the worked exercise shown and said.
kExerciseWalk = [
    ("Tab to الأسطوانة on the menu", [("tab to", "الأسطوانة")]),
    ("Return on الأسطوانة", ["Return"]),
    ("7, typed at once", [("type", "7")]),
    ("Tab to الإرتفاع", ["Tab"]),
    ("2", [("type", "2")]),
    ("Tab to المساحة الجانبية", [("tab to", "المساحة الجانبية")]),
    ("Return on المساحة الجانبية", ["Return"]),
    ("Tab to تمرين مشابه", [("tab to", "تمرين مشابه")]),
    ("Return on تمرين مشابه", ["Return"]),
    ("1, a wrong answer, then Return", [("type", "1"), "Return"]),
    ("Tab to تحقق", ["Tab"]),
    ("Tab to أرني الحل", [("tab to", "أرني الحل")]),
    ("Return on أرني الحل", ["Return"]),
]

kWalks = {"menu": kWalk, "answer": kAnswerWalk, "numbers": kNumbersWalk, "exercise": kExerciseWalk}


def ensure_locale():
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "ar_EG.utf8" in listed:
        return
    if os.geteuid() != 0:
        raise Failure(f"the locale {kLocale} is missing: as root, localedef -i ar_EG -f UTF-8 {kLocale}")
    subprocess.run(["localedef", "-i", "ar_EG", "-f", "UTF-8", kLocale], check=True)


class OrcaLog:
    """What Orca wrote to its debug log since the last look: the texts it sent to speech, where
    its focus went, its mode, and the text that boxes took."""

    kEntry = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ", re.MULTILINE)
    kSpeech = re.compile(r"^SPEECH OUTPUT: '(.*?)'( voice=\S+)?( ?)\{.*\}\s*$", re.DOTALL)
    kLocus = re.compile(r"^ORCA: Changing locusOfFocus from .* to (\[.*?\])\. Notify")
    kMode = re.compile(r"_inFocusMode: (True|False)")
    kInsert = re.compile(
        r"^EVENT MANAGER: Queueing object:text-changed:insert (\[entry \| [^\]]*\]) \(\d+,\d+,(.*)\) from",
        re.DOTALL,
    )

    def __init__(self, path):
        self.path = path
        self.at = 0
        self.focus = "?"
        self.mode = "?"

    def read(self):
        try:
            if os.path.getsize(self.path) < self.at:
                self.at = 0  # Orca began the file afresh
            with open(self.path, "rb") as log:
                log.seek(self.at)
                data = log.read()
        except FileNotFoundError:
            return []
        # Only whole entries: the last one may still be being written.
        text = data.decode("utf-8", "replace")
        starts = [match.start() for match in self.kEntry.finditer(text)]
        if len(starts) < 2:
            return []
        whole = text[: starts[-1]]
        self.at += len(whole.encode("utf-8", "replace"))
        entries = []
        for begin, end in zip(starts, starts[1:]):
            entries.append(text[begin:end].split(" - ", 1)[1].rstrip("\n"))
        return entries

    def take(self):
        """The speech since the last look, as (text, is a key's echo, is spoken with no
        punctuation), and any boxes' insertions."""
        said, inserted = [], []
        for entry in self.read():
            if entry.startswith("SPEECH OUTPUT: "):
                match = self.kSpeech.match(entry)
                if match:
                    said.append([match.group(1).strip(), bool(match.group(3)), False])
                continue
            # Orca speaks announcements and its own messages with no punctuation: the speech
            # engine then drops signs such as ÷ × =.
            if entry.startswith("SPEECH DISPATCHER: Speaking") and said and "punctuation: NONE" in entry:
                said[-1][2] = True
            if match := self.kLocus.match(entry):
                self.focus = match.group(1)
            elif match := self.kMode.search(entry):
                self.mode = "focus mode" if match.group(1) == "True" else "browse mode"
            elif match := self.kInsert.match(entry):
                inserted.append(f"{match.group(1)} took {match.group(2)!r}")
        return said, inserted


class Listener:
    def __init__(self, session, log, window):
        self.session = session
        self.log = log
        self.window = window

    def xdotool(self, *args):
        self.session.run(["xdotool", *args], check=True)

    def settle(self, quiet=2.5, least=3.0, most=12.0):
        """Waits until Orca has said nothing new for a while, and gives what it said."""
        said, inserted = [], []
        start = last = time.monotonic()
        while True:
            time.sleep(0.25)
            more, typed = self.log.take()
            said += more
            inserted += typed
            now = time.monotonic()
            if more:
                last = now
            if (now - last >= quiet and now - start >= least) or now - start >= most:
                return said, inserted

    def press(self, key):
        # Focusing the window again would be a focus change of its own, to Orca.
        focused = self.session.run(["xdotool", "getwindowfocus"]).stdout.strip()
        if focused != self.window:
            self.xdotool("windowfocus", "--sync", self.window)
        if isinstance(key, tuple) and key[0] == "type":
            self.xdotool("type", "--delay", "120", key[1])
        else:
            self.xdotool("key", key)
        return self.settle()

    def step(self, keys):
        said, inserted, presses = [], [], 0
        for key in keys:
            if isinstance(key, tuple) and key[0] in ("tab to", "shift tab to"):
                targets = [f"[{role} | {key[1]}]" for role in ("push button", "radio button")]
                for _ in range(24):
                    if self.log.focus in targets:
                        break
                    more, typed = self.press("Tab" if key[0] == "tab to" else "shift+Tab")
                    presses += 1
                    # Only what the last Tab brought matters to the student who stops there.
                    said, inserted = more, inserted + typed
            else:
                more, typed = self.press(key)
                presses += 1
                said, inserted = said + more, inserted + typed
        return said, inserted, presses


kSigns = re.compile(r"[^\w\s.,،؛؟?!:]")


def transcript_line(said):
    if not said:
        return "(nothing)"
    words = []
    for text, key, bare in said:
        if key:
            words.append(f"[key {text}]")
        elif bare and kSigns.search(text):
            words.append(f"«{text}» (with no punctuation: its signs unspoken)")
        else:
            words.append(f"«{text}»")
    return " ".join(words)


def start_browser(session, which, url, home, logs):
    env = dict(session.env, LANG=kLocale, LANGUAGE="ar", HOME=str(home), GNOME_ACCESSIBILITY="1")
    if which == "firefox":
        profile = home / "firefox"
        profile.mkdir()
        lines = []
        for key, value in kFirefoxPrefs.items():
            written = "true" if value is True else "false" if value is False else f'"{value}"'
            lines.append(f'user_pref("{key}", {written});\n')
        (profile / "user.js").write_text("".join(lines))
        argv = ["firefox-esr", "--no-remote", "--new-instance", "--profile", str(profile), url]
        window_class = "firefox"
    else:
        # Nor its offer to translate an Arabic page, which it makes in spite of its flags.
        profile = home / "chromium"
        (profile / "Default").mkdir(parents=True)
        (profile / "Default" / "Preferences").write_text('{"translate": {"enabled": false}}')
        argv = ["chromium", *kChromiumFlags, f"--user-data-dir={profile}", url]
        window_class = "chromium"
    with open(logs / f"{which}-browser.log", "w") as out:
        process = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.STDOUT)
    session.started.append(process)

    def shown():
        found = session.run(["xdotool", "search", "--onlyvisible", "--class", window_class])
        windows = found.stdout.split()
        return windows[-1] if windows else None

    return wait_for(f"{which}'s window", 60, shown, 0.5)


def listen(which, site, out, walk):
    transcript = [f"## {which}", ""]
    with Session(bus=True, screen=kScreen) as session:
        home = Path(session.runtime_dir) / "home"
        (home / ".config" / "speech-dispatcher").mkdir(parents=True)
        (home / ".config" / "speech-dispatcher" / "speechd.conf").write_text(kSpeechConfig)
        session.env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"))
        session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                     "org.a11y.Bus.GetAddress"], check=True)
        # What a desktop's accessibility switch sets: the toolkits then join the bus.
        session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                     "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                     "variant:boolean:true"], check=True)
        session.run(["speech-dispatcher", "--spawn"], check=True)

        orca_log = out / f"{which}-orca.log"
        orca_log.unlink(missing_ok=True)
        prefs = home / "orca"
        prefs.mkdir()
        # Orca leaves its log to the file's buffer, which would hold a step's speech back into the next.
        (prefs / "orca-customizations.py").write_text(
            "import orca.debug\n\n"
            "if orca.debug.debugFile:\n"
            "    orca.debug.debugFile.reconfigure(line_buffering=True)\n"
        )
        with open(out / f"{which}-orca.out", "w") as printed:
            orca = subprocess.Popen(
                ["orca", "--replace", "--user-prefs", str(prefs), "--debug-file", str(orca_log)],
                env=dict(session.env, LANG=kLocale, LANGUAGE="ar"), stdout=printed, stderr=subprocess.STDOUT)
        session.started.append(orca)
        log = OrcaLog(orca_log)
        wait_for("Orca to start speaking", 30, lambda: log.take()[0], 0.5)

        with open(out / f"{which}-server.log", "w") as served:
            server = subprocess.Popen(["node", str(kRoot / "web" / "serve.mjs"), str(site), "0"],
                                      env=session.env, stdout=subprocess.PIPE, stderr=served, text=True)
        session.started.append(server)
        address = re.search(r"https?://\S+/", server.stdout.readline()).group(0)

        window = start_browser(session, which, address, home, out)
        session.run(["xdotool", "windowfocus", "--sync", window], check=True)
        listener = Listener(session, log, window)
        said, _ = listener.settle(quiet=4, least=6, most=40)
        transcript += ["1. The page opens", f"   - said: {transcript_line(said)}",
                       f"   - focus: {log.focus}, {log.mode}"]
        for number, (what, keys) in enumerate(walk, start=2):
            said, inserted, presses = listener.step(keys)
            transcript.append(f"{number}. {what}" + (f" ({presses} keys)" if presses > 1 else ""))
            transcript.append(f"   - said: {transcript_line(said)}")
            transcript.append(f"   - focus: {log.focus}, {log.mode}")
            for line in inserted:
                transcript.append(f"   - {line}")
            print("\n".join(transcript[-3 - len(inserted):]), flush=True)
    return transcript


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--browser", choices=["firefox", "chromium", "both"], default="both")
    parser.add_argument("--site", type=Path, default=kRoot / "build-web" / "site")
    parser.add_argument("--out", type=Path, default=kRoot / "build-listen")
    parser.add_argument("--walk", choices=sorted(kWalks), default="menu",
                        help="menu: every screen, results and dialogs; answer: the book's answer in طريقة الحل; "
                        "numbers: a negative and a tiny result said in words; "
                        "exercise: تمرين مشابه, its sentence, a verdict and the way")
    args = parser.parse_args()
    if not (args.site / "index.html").is_file():
        raise Failure(f"no site in {args.site}: build one with web/build.sh {args.site}")
    for tool in ["Xvfb", "dbus-daemon", "speech-dispatcher", "orca", "xdotool", "node"]:
        if not shutil.which(tool):
            raise Failure(f"{tool} is missing (see the README's Listening to the page)")
    ensure_locale()
    args.out.mkdir(parents=True, exist_ok=True)
    browsers = ["firefox", "chromium"] if args.browser == "both" else [args.browser]
    lines = []
    for which in browsers:
        lines += listen(which, args.site.resolve(), args.out.resolve(), kWalks[args.walk]) + [""]
    (args.out / "transcript.md").write_text("\n".join(lines))
    print(f"\nTranscript: {args.out / 'transcript.md'}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("listen:", failure, file=sys.stderr)
        sys.exit(1)
