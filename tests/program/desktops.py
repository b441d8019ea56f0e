#!/usr/bin/python3
"""Starts the real program in the environments desktops and launchers really give it, one row each:
it either shows its window or says in one line why it cannot and exits 1; it never aborts, never
hangs, writes no file and leaves no process behind."""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache files in the source tree
from failures import Failure  # noqa: E402
from xserver import start_xvfb  # noqa: E402

FONT_PACKAGES = ("fonts-ipafont-gothic", "fonts-noto-cjk")

# Each row: name, what to set (None: unset), how it is started, what must happen.
#   expect "refuse": exit status 1 within the bound, exactly one line on stderr holding every
#                    `says` text.
#   expect "window": the game's window appears; stderr holds exactly `lines` lines, each holding
#                    every `says` text.
#   expect "runs":   no window to look for (offscreen); still running after two seconds.
#   bus: a session bus listens at $XDG_RUNTIME_DIR/bus, and the game must connect to it (screen
#        readers need it).
#   closed: the descriptors the game is started without; while its window shows, each points to
#           /dev/null.
# Unless `keeps_tmp`, the temporary HOME, TMPDIR and XDG_RUNTIME_DIR stay empty, and no process of
# the row's HOME is left once the game has gone.
ROWS = [
    dict(name="no display at all", env={"DISPLAY": None}, expect="refuse",
         says=["DISPLAY is not set"]),
    dict(name="DISPLAY names a display nobody serves", env={"DISPLAY": "{dead}"}, expect="refuse",
         says=["'{dead}'", "desktop session"]),
    dict(name="DISPLAY names a host that does not exist", env={"DISPLAY": "nosuchhost.invalid:0"},
         expect="refuse", says=["'nosuchhost.invalid:0'"]),
    dict(name="only WAYLAND_DISPLAY, to a socket that does not exist",
         env={"DISPLAY": None, "WAYLAND_DISPLAY": "wayland-nosuch"}, expect="refuse",
         says=["{runtime}/wayland-nosuch", "DISPLAY is not set"]),
    dict(name="WAYLAND_DISPLAY without a socket beside a working X display",
         env={"WAYLAND_DISPLAY": "wayland-nosuch"}, expect="window", lines=None),
    dict(name="QT_QPA_PLATFORM=xcb and no DISPLAY",
         env={"DISPLAY": None, "QT_QPA_PLATFORM": "xcb"}, expect="refuse",
         says=["DISPLAY is not set"]),
    dict(name="QT_QPA_PLATFORM misspelt", env={"QT_QPA_PLATFORM": "xbc"}, expect="refuse",
         says=["QT_QPA_PLATFORM", "'xbc'", "xcb"]),
    dict(name="QT_QPA_PLATFORM=offscreen on purpose",
         env={"DISPLAY": None, "QT_QPA_PLATFORM": "offscreen"}, expect="runs"),
    dict(name="standard error closed and XDG_RUNTIME_DIR unset", env={"XDG_RUNTIME_DIR": None},
         closed="2", expect="window", keeps_tmp=True),
    dict(name="standard input, output and error closed", env={}, closed="012", expect="window"),
    dict(name="no Japanese font installed", env={"FONTCONFIG_FILE": "{fonts_conf}"},
         expect="window", lines=1, says=list(FONT_PACKAGES)),
    dict(name="a session bus at $XDG_RUNTIME_DIR/bus, no address set",
         env={"DBUS_SESSION_BUS_ADDRESS": None}, expect="window", lines=0, bus=True,
         needs="dbus-daemon"),
    dict(name="a plain X session: no session bus, dbus-launch at hand",
         env={"DBUS_SESSION_BUS_ADDRESS": None}, expect="window", lines=0, needs="dbus-launch"),
]

ROW_SECONDS = 20



def dead_display():
    """A display number no X server listens on: neither its socket file nor its abstract socket
    answers."""
    for number in range(4711, 4811):
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect("\0/tmp/.X11-unix/X%d" % number)
        except OSError:
            if not os.path.exists("/tmp/.X11-unix/X%d" % number):
                return ":%d" % number
        finally:
            probe.close()
    raise Failure("found no unused display number between :4711 and :4810")


def processes_of(home):
    """Pids of the processes whose environment has HOME set to `home`."""
    marker = b"HOME=" + home.encode() + b"\0"
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if marker in environ.read() + b"\0":
                    found.append(int(pid))
        except OSError:
            pass
    return found


def descriptor_targets(pid, fds):
    """What each of the process's descriptors `fds` points to, as /proc shows it ("nothing" when
    closed)."""
    targets = {}
    for fd in fds:
        try:
            targets[fd] = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except FileNotFoundError:
            targets[fd] = "nothing"
    return targets


def window_appears(display, seconds):
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible",
                                "--classname", "rapiko-milte"],
                               env={"DISPLAY": display,
                                    "PATH": os.environ.get("PATH", "/usr/bin:/bin")},
                               capture_output=True, timeout=seconds)
        return found.returncode == 0
    except subprocess.TimeoutExpired:
        return False


def top_windows(display):
    """The names of the root window's children, for a failure message."""
    try:
        tree = subprocess.run(["xwininfo", "-root", "-children"], env={"DISPLAY": display},
                              capture_output=True, text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return "xwininfo did not answer"
    return [line.strip() for line in tree.splitlines() if line.strip().startswith("0x")]


def bus_call(address, method, *args):
    return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus." + method, *args],
                          env={"DBUS_SESSION_BUS_ADDRESS": address,
                               "PATH": os.environ.get("PATH", "/usr/bin:/bin")},
                          capture_output=True, text=True, timeout=10).stdout


def bus_pids(address):
    """The process ids of every connection on the bus."""
    names = [word.strip('"') for word in bus_call(address, "ListNames").split()
             if word.startswith('":')]
    pids = []
    for name in names:
        reply = bus_call(address, "GetConnectionUnixProcessID", "string:" + name).split()
        if reply and reply[-1].isdigit():
            pids.append(int(reply[-1]))
    return pids


def leftovers(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, name), folder) for name in dirs + files]
    return found


def run_row(row, game, display, scratch):
    fill = lambda text: text.format(dead=scratch["dead"], runtime=scratch["runtime"],
                                    fonts_conf=scratch["fonts_conf"])
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "DISPLAY": display,
           "HOME": scratch["home"], "TMPDIR": scratch["tmp"], "XDG_RUNTIME_DIR": scratch["runtime"]}
    for key, value in row["env"].items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = fill(value)
    closed = row.get("closed", "")
    redirect = " ".join({"0": "<&-", "1": ">&-", "2": "2>&-"}[fd] for fd in closed)
    command = ["/bin/sh", "-c", 'exec "$0" ' + redirect, game]
    bus = None
    if row.get("bus"):
        address = "unix:path=" + os.path.join(scratch["runtime"], "bus")
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--address=" + address],
                               env={"PATH": env["PATH"], "HOME": scratch["base"]},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while (not os.path.exists(os.path.join(scratch["runtime"], "bus"))
               and time.time() < deadline):
            time.sleep(0.05)
    errors = open(os.path.join(scratch["work"], "stderr.txt"), "w+")
    game_process = subprocess.Popen(command, env=env, cwd=scratch["work"], stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=errors,
                                    start_new_session=True)
    problems = []
    try:
        expect = row["expect"]
        if expect == "refuse":
            try:
                status = game_process.wait(ROW_SECONDS)
            except subprocess.TimeoutExpired:
                raise Failure("still running after %d s instead of refusing" % ROW_SECONDS)
            if status != 1:
                raise Failure("exit status %s, expected 1%s"
                              % (status, " (it aborted)" if status in (-6, 134) else ""))
        elif expect == "window":
            if not window_appears(display, ROW_SECONDS):
                state = ("running" if game_process.poll() is None
                         else "ended with status %s" % game_process.returncode)
                raise Failure("no window within %d s (the program is %s; windows: %s)"
                              % (ROW_SECONDS, state, top_windows(display)))
            # What the toolkit starts beside the window (a bus, say) has a moment to show up.
            time.sleep(1.5)
            if bus is not None:
                deadline = time.monotonic() + ROW_SECONDS
                while game_process.pid not in bus_pids(address):
                    if time.monotonic() > deadline:
                        raise Failure("the game did not connect to the session bus at"
                                      " $XDG_RUNTIME_DIR/bus within %d s" % ROW_SECONDS)
                    time.sleep(0.1)
            # Left closed, they would be the next files the game opens, and its warnings would go
            # into them.
            if closed:
                if game_process.poll() is not None:
                    raise Failure("ended with status %s before its descriptors could be read"
                                  % game_process.returncode)
                wrong = {fd: target
                         for fd, target in descriptor_targets(game_process.pid, closed).items()
                         if target != "/dev/null"}
                if wrong:
                    raise Failure("descriptors started closed are not reopened on /dev/null"
                                  " while the window shows: %s"
                                  % ", ".join("%s points to %s" % (fd, target)
                                              for fd, target in sorted(wrong.items())))
        elif expect == "runs":
            time.sleep(2)
            if game_process.poll() is not None:
                raise Failure("ended with status %s within two seconds" % game_process.returncode)
    except Failure as failure:
        problems.append(str(failure))
    finally:
        if game_process.poll() is None:
            game_process.terminate()
            try:
                game_process.wait(10)
            except subprocess.TimeoutExpired:
                game_process.kill()
                game_process.wait()
        if bus is not None:
            bus.terminate()
            bus.wait(10)
            if os.path.exists(os.path.join(scratch["runtime"], "bus")):
                os.unlink(os.path.join(scratch["runtime"], "bus"))
    errors.seek(0)
    lines = errors.read().splitlines()
    errors.close()

    wanted_lines = 1 if row["expect"] == "refuse" else row.get("lines")
    if "2" not in closed and wanted_lines is not None and len(lines) != wanted_lines:
        problems.append("%d line(s) on stderr, expected %d: %r"
                        % (len(lines), wanted_lines, lines[:8]))
    for line in lines if wanted_lines and len(lines) == wanted_lines else []:
        missing = [fill(text) for text in row.get("says", []) if fill(text) not in line]
        if missing:
            problems.append("stderr line does not say %r: %r" % (missing, line))
    if os.path.exists(os.path.join(scratch["work"], "core")):
        problems.append("left a core file")

    # Whatever the program started has had a moment to go; then nothing of this row may be left.
    deadline = time.time() + 3
    while processes_of(scratch["home"]) and time.time() < deadline:
        time.sleep(0.1)
    left = processes_of(scratch["home"])
    if left:
        names = []
        for pid in left:
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                    names.append(cmdline.read().replace(b"\0", b" ")
                                 .decode(errors="replace").strip())
            except OSError:
                names.append(str(pid))
            os.kill(pid, signal.SIGKILL)  # so that the next rows start clean
        problems.append("left processes behind: %s" % names)
    for folder in ("home", "tmp", "runtime"):
        if row.get("keeps_tmp") and folder == "tmp":
            continue
        written = leftovers(scratch[folder])
        if written:
            problems.append("wrote into the temporary %s: %s" % (folder.upper(), written[:5]))
    if problems:
        raise Failure("; ".join(problems))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    game = os.path.abspath(args.game)

    # A server that resets when its last client leaves, as a bare X session does.
    xvfb, display = start_xvfb(Failure, reset=True)
    failures = []
    try:
        dead = dead_display()
        for row in ROWS:
            if row.get("needs") and not shutil.which(row["needs"]):
                failures.append("%s: %s is not installed (script/deps test installs it)"
                                % (row["name"], row["needs"]))
                print("FAIL  %s: %s missing" % (row["name"], row["needs"]))
                continue
            base = tempfile.mkdtemp(prefix="rapiko-desktop.")
            scratch = {"dead": dead, "base": base}
            for folder in ("home", "tmp", "runtime", "work", "fonts"):
                scratch[folder] = os.path.join(base, folder)
                os.mkdir(scratch[folder], 0o700)
            # Fonts: only DejaVu (Latin), its cache kept outside HOME.
            scratch["fonts_conf"] = os.path.join(scratch["fonts"], "fonts.conf")
            with open(scratch["fonts_conf"], "w") as conf:
                conf.write('<?xml version="1.0"?>\n'
                           '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                           "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                           "<cachedir>%s/cache</cachedir></fontconfig>\n" % scratch["fonts"])
            began = time.time()
            try:
                run_row(row, game, display, scratch)
                print("ok    %s (%.1f s)" % (row["name"], time.time() - began))
            except Failure as failure:
                failures.append("%s: %s" % (row["name"], failure))
                print("FAIL  %s: %s" % (row["name"], failure))
            finally:
                shutil.rmtree(base, ignore_errors=True)
    except Failure as failure:
        failures.append(str(failure))
    finally:
        xvfb.terminate()
        xvfb.wait(10)
    sys.stdout.flush()
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
