"""One Wine session for the Windows edition's end-to-end tests: a fresh copy of the build's Wine
prefix, a private Xvfb with openbox (its Alt+F4 and Alt+Space bindings dropped, so those keys reach
the game), the program started in it, and the probe that reads the game's windows as a screen
reader does. Every wait is bounded and fails naming the state."""
import argparse
import io
import json
import os
import re
import select
import shutil
import subprocess
import sys
import time

from PIL import Image

sys.dont_write_bytecode = True  # no cache files in the source tree
from failures import Failure, check  # noqa: E402
from xserver import start_xvfb  # noqa: E402

WINE = next((p for p in ("/usr/lib/wine/wine64", shutil.which("wine64") or "",
                          shutil.which("wine") or "")
             if p and os.path.exists(p)), "wine")
WINESERVER = next((p for p in ("/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver",
                               shutil.which("wineserver") or "") if p and os.path.exists(p)),
                  "wineserver")
TITLE = "ラピコ～ミルテ編～"


def openbox_config(folder):
    """Openbox's own configuration without the bindings that take Alt+F4 and Alt+Space from the
    program."""
    with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
        rc = f.read()
    rc, dropped = re.subn(r'<keybind key="A-(F4|space)">.*?</keybind>', "", rc, flags=re.S)
    check(dropped == 2,
          f"openbox's rc.xml had {dropped} of the Alt+F4 and Alt+Space bindings, not 2")
    path = os.path.join(folder, "openbox-rc.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(rc)
    return path


class Session:
    """A prefix copied from `base_prefix` into `work` (made by wine-run once per test run), an X
    server and a window manager. `lang` is the locale the game starts in; `log_pixels` the screen's
    dpi; `no_fonts` hides every font of the system, as on a Windows without any Japanese font
    (Wine's own fonts have none)."""

    def __init__(self, wine_run, base_prefix, work, probe, lang="ja_JP.UTF-8", log_pixels=96,
                 no_fonts=False, screen="1024x768"):
        self.work = work
        self.probe_exe = probe
        self.processes = []
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        # The build's prefix is made once per run (wine-run), then copied for each session.
        subprocess.run([wine_run, base_prefix, "cmd", "/c", "exit"], check=True, timeout=400,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.prefix = os.path.join(work, "prefix")
        subprocess.run(["cp", "-a", base_prefix, self.prefix], check=True, timeout=120)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", LANG=lang,
                        LC_ALL=lang, WINEDLLOVERRIDES="mscoree,mshtml=")
        for name in ("LANGUAGE", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        if no_fonts:
            self.hide_fonts()
        self.xvfb, display = start_xvfb(Failure, size=screen)
        self.env["DISPLAY"] = display
        self.openbox = subprocess.Popen(["openbox", "--config-file", openbox_config(work)],
                                        env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.wait(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         env=self.env, capture_output=True, text=True,
                                         timeout=10).stdout.find("window id") >= 0,
                  "openbox to manage the screen", 20)
        self.set_dpi(log_pixels)
        self.probe_process = None

    def set_dpi(self, log_pixels):
        """The screen's dpi (the prefix's LogPixels), written into the copied prefix's registry
        files before its first program starts (Wine takes the dpi then)."""
        for hive, key in (("user.reg", r"[Control Panel\\Desktop]"),
                          ("system.reg", r"[System\\CurrentControlSet\\Hardware Profiles"
                                         r"\\Current\\Software\\Fonts]")):
            path = os.path.join(self.prefix, hive)
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                lines = f.readlines()
            starts = [i for i, line in enumerate(lines) if line.startswith(key + " ")]
            check(len(starts) <= 1, f"the prefix's {hive} has {len(starts)} sections {key}")
            if not starts:
                # Newer Wine (10 on Debian 13) makes the machine's fonts key only once it needs it.
                lines += ["\n", f"{key} 0\n", "#time=0\n"]
                starts = [len(lines) - 2]
            end = next((i for i in range(starts[0] + 1, len(lines)) if lines[i].startswith("[")),
                       len(lines))
            section = [line for line in lines[starts[0] + 1:end]
                       if not line.startswith('"LogPixels"=')]
            # After the section's time line.
            section.insert(1, f'"LogPixels"=dword:{log_pixels:08x}\n')
            lines[starts[0] + 1:end] = section
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.writelines(lines)

    def hide_fonts(self):
        """Wine finds the system's fonts through fontconfig and remembers them in the prefix's
        registry: a font folder with one Latin family alone (DejaVu Sans, as a Windows without
        Japanese fonts still has its Latin ones) for the one, and the registry's font entries that
        point at the system's files dropped."""
        empty = os.path.join(self.work, "latin-fonts")
        os.makedirs(empty)
        for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
            os.symlink(os.path.join("/usr/share/fonts/truetype/dejavu", name),
                       os.path.join(empty, name))
        fonts_conf = os.path.join(self.work, "fonts.conf")
        with open(fonts_conf, "w") as f:
            f.write(f'<?xml version="1.0"?>\n<fontconfig><dir>{empty}</dir>'
                    f'<cachedir>{os.path.join(self.work, "fontcache")}</cachedir></fontconfig>\n')
        self.env["FONTCONFIG_FILE"] = fonts_conf
        system_font = re.compile(r'^"[^"]*"="Z:\\\\[^"]*\.(ttf|ttc|otf|pfb|pcf|fon)"$', re.I)
        for hive in ("system.reg", "user.reg"):
            path = os.path.join(self.prefix, hive)
            with open(path, encoding="utf-8", errors="surrogateescape") as f:
                lines = f.readlines()
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.writelines(line for line in lines if not system_font.match(line.rstrip("\n")))

    # --- Wine ------------------------------------------------------------------------------------
    def wine(self, *args, timeout=120):
        result = subprocess.run([WINE, *args], env=self.env, capture_output=True, timeout=timeout)
        check(result.returncode == 0,
              f"wine {' '.join(args)} ended with status {result.returncode}: "
              f"{result.stderr.decode('utf-8', 'replace')[-500:]}")
        return result

    def start(self, program, *args):
        process = subprocess.Popen([WINE, program, *args], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def look(self):
        """What a screen reader sees now (one line of the probe, as a dict)."""
        if self.probe_process is None or self.probe_process.poll() is not None:
            self.probe_process = subprocess.Popen([WINE, self.probe_exe], env=self.env,
                                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                                  stderr=subprocess.DEVNULL, text=True,
                                                  encoding="utf-8")
        return self.request("look")

    def request(self, line):
        self.probe_process.stdin.write(line + "\n")
        self.probe_process.stdin.flush()
        ready, _, _ = select.select([self.probe_process.stdout], [], [], 30)
        check(ready, f"the probe gave no answer to '{line}' within 30 s")
        answer = self.probe_process.stdout.readline()
        check(answer, "the probe ended")
        return json.loads(answer)

    def wait(self, condition, what, seconds=15):
        deadline = time.monotonic() + seconds
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"waited {seconds} s for {what}")
            time.sleep(0.05)

    def wait_look(self, condition, what, seconds=15):
        """The first look that satisfies `condition`; fails naming `what` and the last look."""
        last = {}

        def attempt():
            nonlocal last
            last = self.look()
            return last if condition(last) else None
        try:
            return self.wait(attempt, what, seconds)
        except Failure as failure:
            raise Failure(f"{failure}; last seen: {summary(last)}") from None

    def wait_exit(self, process, what, seconds=20):
        try:
            status = process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            raise Failure(f"the program did not end within {seconds} s after {what}") from None
        check(status == 0, f"the program ended with status {status} after {what}")

    # --- X ---------------------------------------------------------------------------------------
    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.x_env(), check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def x_env(self):
        """The X tools' environment: the display, in a locale every machine has."""
        return dict(self.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")

    def point(self, look, element=None, at=None):
        """Screen point of the centre of an element window, or of a client point in 100 % pixels."""
        if element is not None:
            x, y, w, h = look["elements"][element]["rect"]
            return x + w // 2, y + h // 2
        cx, cy = look["client"][:2]
        scale = look["dpi"] / 96
        return cx + round(at[0] * scale), cy + round(at[1] * scale)

    def move(self, point):
        self.xdotool("mousemove", *point)
        time.sleep(0.05)

    def click(self, point):
        self.move(point)
        self.xdotool("click", 1)

    def key(self, *names):
        self.xdotool("key", "--delay", 60, *names)

    def x_focus(self):
        """The X window holding the keyboard: its WM_CLASS and whether it is owned by another
        (WM_TRANSIENT_FOR)."""
        focus = self.xdotool("getwindowfocus").strip()
        props = subprocess.run(["xprop", "-id", focus, "WM_CLASS", "WM_TRANSIENT_FOR"],
                               env=self.x_env(), capture_output=True, text=True,
                               timeout=10).stdout
        return {"window": focus, "game's": '"rapiko-milte.exe"' in props,
                "owned": "window id #" in props}

    def wait_box(self, what, seconds=15):
        """The look once exactly one message is up and holds the keyboard, so a key pressed now
        reaches it: Windows made it the foreground window and X gave it the focus (the X focus
        comes a moment after Windows' own). A box over the game window is owned by it; one before
        the game window has no owner."""
        last_focus = {}

        def ready(look):
            nonlocal last_focus
            boxes = look.get("boxes", [])
            if len(boxes) != 1 or not boxes[0]["foreground"]:
                return False
            last_focus = self.x_focus()
            return last_focus["game's"] and (last_focus["owned"] or not look.get("found"))
        try:
            return self.wait_look(ready, what, seconds)
        except Failure as failure:
            raise Failure(f"{failure}; X focus {last_focus}") from None

    def focus_game(self):
        found = self.wait(lambda: subprocess.run(["xdotool", "search", "--onlyvisible",
                                                  "--classname", "rapiko-milte.exe"],
                                                 env=self.x_env(), capture_output=True, text=True,
                                                 timeout=30).stdout.split(),
                          "the game's X window", 15)
        self.xdotool("windowactivate", "--sync", found[0])
        return found[0]

    def shot(self, path=None, area=None):
        png = subprocess.run(["/usr/bin/import", "-window", "root", "png:-"], env=self.env,
                             check=True, capture_output=True, timeout=30).stdout
        image = Image.open(io.BytesIO(png)).convert("RGB")
        if area:
            x, y, w, h = area
            image = image.crop((x, y, x + w, y + h))
        if path:
            image.save(path)
        return image

    def settled_shot(self, path, area, seconds=10):
        """A screenshot once the window has finished drawing: two in a row alike."""
        last = self.shot(None, area)
        deadline = time.monotonic() + seconds
        while True:
            time.sleep(0.2)
            now = self.shot(None, area)
            if now.tobytes() == last.tobytes():
                if path:
                    now.save(path)
                return now
            check(time.monotonic() < deadline, f"the window kept changing for {seconds} s")
            last = now

    def close(self):
        if self.probe_process and self.probe_process.poll() is None:
            self.probe_process.stdin.close()
            try:
                self.probe_process.wait(10)
            except subprocess.TimeoutExpired:
                self.probe_process.kill()
        for process in self.processes:
            if process.poll() is None:
                process.kill()
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=30, capture_output=True)
        self.openbox.terminate()
        self.openbox.wait(10)
        self.xvfb.terminate()
        self.xvfb.wait(10)
        # The rest of the work folder stays for a look.
        shutil.rmtree(self.prefix, ignore_errors=True)


def summary(look):
    """A look, shortened to what a failure message needs."""
    if not look.get("found"):
        return f"no game window; boxes {look.get('boxes')}"
    elements = look["elements"]
    shown = [name for name, e in elements.items() if e["visible"]]
    return (f"line {elements.get('lblMsg', {}).get('text')!r}, shown {shown}, "
            f"comMsg enabled {elements.get('comMsg', {}).get('enabled')},"
            f" boxes {look.get('boxes')}")


def run_checks(what, session, checks):
    """Runs `checks(session)` and closes the session. A failure is printed with what was last seen
    (and a screenshot beside the session's prefix, in failure.png); returns the exit status: 0, or
    1 on a failure."""
    try:
        checks(session)
        return 0
    except Failure as failure:
        print(f"FAILED ({what}):", failure, file=sys.stderr)
        try:
            session.shot(os.path.join(session.work, "failure.png"))
            print("last seen:", summary(session.look()), file=sys.stderr)
        except Exception:  # noqa: BLE001 - the failure above is the one to report
            pass
        return 1
    finally:
        session.close()


def session_arguments(*more):
    """The command line every Wine session test takes (wine-run, the build's prefix, the probe, a
    work folder), plus `more` required options; returns the parsed arguments."""
    parser = argparse.ArgumentParser()
    for name in ("--wine-run", "--prefix", "--probe", "--work", *more):
        parser.add_argument(name, required=True)
    return parser.parse_args()
