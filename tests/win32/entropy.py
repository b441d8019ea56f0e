#!/usr/bin/python3
"""The random source draws real entropy on Windows: two programs started at one instant under
Wine, their clocks held still, make different first rolls (nothing else tells them apart)."""
import subprocess
import sys


def main():
    wine_run, prefix, program = sys.argv[1:4]
    # The prefix is made before the two start together.
    subprocess.run([wine_run, prefix, "cmd", "/c", "exit"], check=True, timeout=400,
                   capture_output=True)
    runs = [subprocess.Popen([wine_run, prefix, program], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
            for _ in range(2)]
    draws = []
    for run in runs:
        out, _ = run.communicate(timeout=120)
        if run.returncode != 0:
            print(f"FAILED: the draw program ended with status {run.returncode}", file=sys.stderr)
            return 1
        draws.append(float(out.strip()))
    print("first draws of two programs started together:", draws)
    if not all(0.0 <= d < 1.0 for d in draws):
        print(f"FAILED: a draw outside [0, 1): {draws}", file=sys.stderr)
        return 1
    if draws[0] == draws[1]:
        print("FAILED: two programs started together drew the same first roll:"
              " no entropy from the system",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
