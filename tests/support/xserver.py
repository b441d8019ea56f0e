"""A private X server for tests that run the real program: Xvfb on a display nobody else uses."""
import os
import select
import subprocess
import time


def start_xvfb(failure, reset=False, seconds=20, size="1024x768"):
    """Starts Xvfb (1024x768 unless `size` says otherwise, 24 bits, no TCP) on the first free
    display and returns (process, ":N").
    With reset, the server resets when its last client leaves, as a bare X session does. Raises
    `failure` with one line when the server gives no display number within `seconds`."""
    read, write = os.pipe()
    command = ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", size + "x24"]
    if not reset:
        command.insert(3, "-noreset")
    xvfb = subprocess.Popen(command, pass_fds=(write,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + seconds
    try:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                raise failure(f"Xvfb gave no display number within {seconds} s")
            chunk = os.read(read, 16)
            if not chunk:
                raise failure("Xvfb ended before it gave a display number")
            number += chunk
    except BaseException:
        xvfb.kill()
        xvfb.wait(10)
        raise
    finally:
        os.close(read)
    return xvfb, ":" + number.decode().strip()
