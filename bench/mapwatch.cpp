// Start-up meter: runs a program, times its first top-level window map and reports its CPU time and
// peak memory.
//
// Usage: janken_bench_mapwatch [--settle MS] [--timeout MS] PROGRAM [ARG...]
// Prints one line: "map_ms=<ms> cpu_ms=<ms> rss_mb=<MB> faults=<page faults> status=<how it
// ended>". Exit status 0 when the program mapped a window, 1 when it did not, 2 on bad usage.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// Monotonic milliseconds; wall-clock jumps must not show up as start-up time.
double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

double timevalMs(const timeval& tv) {
    return static_cast<double>(tv.tv_sec) * 1000.0 + static_cast<double>(tv.tv_usec) / 1000.0;
}

// Returns the _NET_WM_PID a window carries, or 0 when it has none. Lets us ignore a window
// some other client maps while we watch.
long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);  // Xlib hands 32-bit items back as longs
        }
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// A window that vanished between its MapNotify and our property read must not abort us.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// Waits up to `ms` for the child; true once it is reaped (usage and status filled in).
bool reapWithin(pid_t child, double ms, int& status, rusage& usage) {
    const double until = nowMs() + ms;
    for (;;) {
        const pid_t got = wait4(child, &status, WNOHANG, &usage);
        if (got == child) return true;
        if (got < 0 && errno != EINTR) return false;
        if (nowMs() >= until) return false;
        usleep(2000);
    }
}

// Ends the child politely, then firmly, and always reaps it so its usage is complete.
void endChild(pid_t child, int& status, rusage& usage) {
    kill(child, SIGTERM);
    if (reapWithin(child, 3000.0, status, usage)) return;
    kill(child, SIGKILL);
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
}

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit" + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal" + std::to_string(WTERMSIG(status));
    return "unknown";
}

int usage() {
    std::fprintf(stderr,
                 "usage: janken_bench_mapwatch [--settle MS] [--timeout MS] PROGRAM [ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double settleMs = 500.0;
    double timeoutMs = 20000.0;
    int first = 1;
    while (first < argc && std::strncmp(argv[first], "--", 2) == 0) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc) return usage();
        if (option == "--settle") {
            settleMs = std::atof(argv[first + 1]);
        } else if (option == "--timeout") {
            timeoutMs = std::atof(argv[first + 1]);
        } else {
            return usage();
        }
        first += 2;
    }
    if (first >= argc) return usage();

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "janken_bench_mapwatch: cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    // The selection must be in force before the child can possibly map anything.
    XSync(display, False);
    const int xfd = ConnectionNumber(display);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);

    std::fflush(nullptr);
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("janken_bench_mapwatch: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "janken_bench_mapwatch: cannot run %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }

    double mapped = -1.0;
    int status = 0;
    rusage usageInfo{};
    bool reaped = false;
    while (mapped < 0.0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
                continue;
            const long pid = windowPid(display, event.xmap.window);
            if (pid != 0 && pid != child) continue;
            mapped = nowMs() - start;
            break;
        }
        if (mapped >= 0.0) break;
        if (nowMs() - start > timeoutMs) break;
        // A program that dies before mapping would otherwise keep us waiting for the timeout.
        if (wait4(child, &status, WNOHANG, &usageInfo) == child) {
            reaped = true;
            break;
        }
        pollfd pfd{xfd, POLLIN, 0};
        poll(&pfd, 1, 5);
    }

    if (mapped >= 0.0) {
        // Let the program finish what it does after mapping (first paint, lazy loading) so
        // the CPU and memory figures cover it settled, not half-started.
        usleep(static_cast<useconds_t>(settleMs * 1000.0));
    }
    if (!reaped) endChild(child, status, usageInfo);
    XCloseDisplay(display);

    const double cpuMs = timevalMs(usageInfo.ru_utime) + timevalMs(usageInfo.ru_stime);
    const double rssMb =
        static_cast<double>(usageInfo.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    const long faults =
        usageInfo.ru_minflt +
        usageInfo.ru_majflt;  // what the kernel did for it, besides its system calls
    if (mapped < 0.0) {
        std::printf("map_ms=none cpu_ms=%.1f rss_mb=%.2f faults=%ld status=%s\n", cpuMs, rssMb,
                    faults, describe(status).c_str());
        std::fprintf(stderr, "janken_bench_mapwatch: %s mapped no top-level window\n", argv[first]);
        return 1;
    }
    std::printf("map_ms=%.2f cpu_ms=%.1f rss_mb=%.2f faults=%ld status=%s\n", mapped, cpuMs, rssMb,
                faults, describe(status).c_str());
    return 0;
}
