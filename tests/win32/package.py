#!/usr/bin/python3
"""The Windows packages as a player gets them, from `script/package windows` run in a clean clone
of the commit (two clones giving the same bytes is the packaging tests' check of every edition):
the zip holds the program and a Notepad-ready read-me under ASCII names; the program imports only
DLLs every Windows 10 and 11 ships and has no time stamp; the installer installs silently into a
fresh Wine prefix (twice: over its own older copy too), with its Start-menu shortcut and its entry
among installed apps, the program starts from the shortcut's target, a silent install over it stops
with an error, and the uninstaller leaves no file, folder, shortcut or registry key."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import time
import zipfile

sys.dont_write_bytecode = True  # no cache files in the source tree
from failures import Failure, check  # noqa: E402
from winesession import TITLE, WINE, WINESERVER, Session, session_arguments  # noqa: E402

# DLLs every Windows 10 and 11 has in System32.
SYSTEM_DLLS = {"advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msimg32.dll",
               "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "user32.dll",
               "windowscodecs.dll", "oleacc.dll", "uxtheme.dll"}
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\jp.rapiko.Milte"


def package(source, folder):
    """Clones the commit into `folder` and packs it there; returns the zip's and the installer's
    paths."""
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    shutil.rmtree(folder, ignore_errors=True)
    subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", source, folder], check=True,
                   timeout=120)
    try:
        run = subprocess.run([os.path.join(folder, "script", "package"), "windows"], env=env,
                             capture_output=True, text=True, timeout=900)
    except subprocess.TimeoutExpired:
        raise Failure(f"script/package windows did not finish within 900 s in {folder}") from None
    check(run.returncode == 0, f"script/package windows failed in {folder}: {run.stderr[-2000:]}")
    paths = run.stdout.strip().splitlines()[-2:]
    check(len(paths) == 2 and paths[0].endswith("-windows-x64.zip")
          and paths[1].endswith("-setup.exe"),
          f"script/package windows did not end with the zip's and the installer's paths: {paths}")
    return paths


def check_program(exe, version):
    headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], check=True,
                             capture_output=True, text=True, timeout=60).stdout
    dlls = {line.split(":", 1)[1].strip().lower() for line in headers.splitlines()
            if "DLL Name:" in line}
    others = sorted(dlls - SYSTEM_DLLS)
    check(not others, f"the program imports DLLs that Windows does not ship: {others}")
    check(headers.find("Time/Date\t\tThu Jan  1 00:00:00 1970") >= 0,
          "the program's headers carry a time stamp")
    check("x86-64" in headers or "pei-x86-64" in headers, "the program is not a 64-bit one")
    print("imports:", ", ".join(sorted(dlls)))
    # The version resource that Properties and Task Manager show, in UTF-16 as Windows keeps it.
    with open(exe, "rb") as f:
        data = f.read()
    for text in ("ProductName", "FileDescription", "FileVersion", TITLE, version):
        check(text.encode("utf-16-le") in data, f"the program's version resource has no {text!r}")


def check_icon(icon, exe):
    """The program file's icon holds the game's picture at 16, 24, 32, 48 and 256 px, each embedded
    in the program."""
    with open(icon, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    entries = [struct.unpack_from("<BBBBHHII", data, 6 + 16 * i) for i in range(count)]
    sizes = [e[0] or 256 for e in entries]
    check(sizes == [16, 24, 32, 48, 256], f"the program's icon has the sizes {sizes}")
    with open(exe, "rb") as f:
        program = f.read()
    for size, entry in zip(sizes, entries):
        check(data[entry[7]:entry[7] + entry[6]] in program,
              f"the {size} px icon is not in the program")
    print("icon: 16, 24, 32, 48 and 256 px, all in the program")


def check_zip(path, version):
    folder = f"rapiko-milte-{version}/"
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        check(names == [folder + "README.txt", folder + "rapiko-milte.exe"],
              f"the zip holds {names}")
        check(all(name.isascii() for name in names), "a file name in the zip is not ASCII")
        readme = archive.read(folder + "README.txt")
        exe = archive.read(folder + "rapiko-milte.exe")
    check(readme.startswith(b"\xef\xbb\xbf"), "the read-me has no UTF-8 byte-order mark")
    lines = readme.split(b"\n")
    check(all(line.endswith(b"\r") for line in lines[:-1]) and lines[-1] == b"",
          "the read-me's lines do not end in CRLF")
    text = readme.decode("utf-8-sig")
    check("ラピコ～ミルテ編～" in text and "Windows protected your PC" in text,
          "the read-me is not the game's")
    return exe


def shortcut_target(path):
    """The local path a .lnk file points at (its link information's base path)."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & 1:  # a target ID list comes first
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    check(flags & 2, "the shortcut has no link information")
    info = offset
    header_size = struct.unpack_from("<I", data, info + 4)[0]
    if header_size >= 0x24:
        start = info + struct.unpack_from("<I", data, info + 0x1C)[0]
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")
    start = info + struct.unpack_from("<I", data, info + 0x10)[0]
    return data[start:data.index(b"\0", start)].decode("latin-1")


def traces(prefix):
    """Every file or folder, and every registry key, of the user's that names the game."""
    found = [p for p in glob.glob(os.path.join(prefix, "drive_c", "users", "**"), recursive=True)
             if "rapiko" in p.lower() or TITLE in p]
    for hive in ("user.reg", "system.reg"):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            found += [f"{hive}: {line.strip()}" for line in f
                      if line.startswith("[") and "rapiko" in line.lower()]
    return found


def check_installer(session, setup):
    user_dirs = glob.glob(os.path.join(session.prefix, "drive_c", "users", "*", "AppData", "Local"))
    user_dirs = [d for d in user_dirs if "Public" not in d]
    check(len(user_dirs) == 1, f"the prefix has user folders {user_dirs}")
    local = user_dirs[0]
    before = set(glob.glob(os.path.join(session.prefix, "drive_c", "users", "**"), recursive=True))
    check(not traces(session.prefix), "the fresh prefix already knows the game")

    for round_ in ("install", "install over the installed copy"):
        started = time.monotonic()
        session.wine(setup, "/S", timeout=180)
        print(f"{round_}: {time.monotonic() - started:.1f} s")
    program = os.path.join(local, "Programs", "rapiko-milte", "rapiko-milte.exe")
    check(os.path.isfile(program), f"the program is not at {program}")
    menu = glob.glob(os.path.join(os.path.dirname(local), "Roaming", "Microsoft", "Windows",
                                  "Start Menu", "Programs", f"{TITLE}.lnk"))
    check(len(menu) == 1, f"no Start-menu entry named {TITLE}")
    entry = session.wine("reg", "query", UNINSTALL_KEY).stdout.decode("utf-8", "replace")
    for value in ("DisplayName", "UninstallString", "QuietUninstallString", "DisplayIcon",
                  "DisplayVersion"):
        check(value in entry, f"the installed apps entry has no {value}: {entry}")

    target = shortcut_target(menu[0])
    check(target.lower().endswith(r"\programs\rapiko-milte\rapiko-milte.exe"),
          f"the shortcut points at {target}")
    unix_target = session.wine("winepath", "-u", target).stdout.decode().strip()
    check(os.path.samefile(unix_target, program),
          f"the shortcut's target {target} is not the installed program")
    game = session.start(target)
    look = session.wait_look(lambda l: l.get("found") and l["visible"],
                             "the installed program's window", 30)
    check(look["title"] == TITLE and look["client"][2:] == [640, 479],
          f"the installed program shows {look}")
    # Over a running copy the silent install stops with an error rather than fail half-way.
    busy = subprocess.run([WINE, setup, "/S"], env=session.env, capture_output=True, timeout=180)
    check(busy.returncode != 0, "the installer went on silently over the running game")
    check(session.look().get("found"), "the installer ended the running game")
    session.request("close")
    session.wait_box("the closing message of the installed program", 15)
    session.key("Return")
    session.wait_exit(game, "closing the installed program")
    print(f"started from the shortcut's target {target}: window {look['title']};"
          " a silent install over it stopped "
          f"with status {busy.returncode}; closed with status 0")

    # The uninstaller copies itself to the temporary folder, starts that copy and returns at once:
    # wait for it.
    session.wine(target.rsplit("\\", 1)[0] + "\\uninstall.exe", "/S", timeout=120)
    subprocess.run(["timeout", "120", WINESERVER, "-w"], env=session.env, timeout=130)
    left = traces(session.prefix)
    check(not left, f"the uninstaller left {left}")
    after = set(glob.glob(os.path.join(session.prefix, "drive_c", "users", "**"), recursive=True))
    new = sorted(p for p in after - before if os.sep + "Temp" not in p)
    check(not new, f"the uninstaller left files or folders: {new}")
    check(subprocess.run([WINE, "reg", "query", UNINSTALL_KEY], env=session.env,
                         capture_output=True, timeout=60).returncode != 0,
          "the installed apps entry is still there")
    print("uninstalled: no file, folder, shortcut or registry key left")


def main():
    args = session_arguments("--source", "--version")
    os.makedirs(args.work, exist_ok=True)
    session = None
    try:
        check(os.path.isdir(os.path.join(args.source, ".git"))
              or os.path.isfile(os.path.join(args.source, ".git")),
              "the source is not a git checkout: the packages are made from a commit")
        zip_a, setup_a = package(args.source, os.path.join(args.work, "clone-a"))
        exe = check_zip(zip_a, args.version)
        exe_path = os.path.join(args.work, "rapiko-milte.exe")
        with open(exe_path, "wb") as f:
            f.write(exe)
        print(f"program: {len(exe)} bytes")
        check_program(exe_path, args.version)
        check_icon(os.path.join(args.work, "clone-a", "build-windows-package", "win32",
                                "rapiko-milte.ico"), exe_path)
        session = Session(args.wine_run, args.prefix, os.path.join(args.work, "session"),
                          args.probe)
        check_installer(session, setup_a)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if session:
            session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
