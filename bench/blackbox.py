"""Helpers of the black-box benchmarks: the real program started under a
private Xvfb, the screen read straight from the X server (libX11 through
ctypes, a few milliseconds a grab), a fresh data folder per start and the
process's CPU time and memory read from /proc.

Used by bench/photo-open-vs-djpeg.sh, bench/memory-session.sh and
bench/folder-screenful.sh.
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import tempfile
import time

SCREEN = (1366, 768)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class _ShmSegment(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int), ("shmaddr", ctypes.c_void_p),
                ("readOnly", ctypes.c_int)]


def other_cores(cpu):
    """The cores other than cpu (the program's), for the server and the
    harness, so that neither takes time from the program; all when there is
    only the one."""
    others = sorted(os.sched_getaffinity(0) - {int(cpu)})
    return others or sorted(os.sched_getaffinity(0))


class Display:
    """A private Xvfb server and a connection to it for screen grabs. Given the
    program's core, the server and this process keep to the other cores."""

    def __init__(self, cpu=None):
        if cpu is not None:
            others = other_cores(cpu)
            os.sched_setaffinity(0, others)
            cpu = ",".join(str(c) for c in others)
        self.number = 90 + os.getpid() % 500
        self.name = f":{self.number}"
        args = ["Xvfb", self.name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"]
        if cpu is not None:
            args = ["taskset", "-c", str(cpu)] + args
        self.server = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.connection = None
        for _ in range(100):
            self.connection = self.x11.XOpenDisplay(self.name.encode())
            if self.connection:
                break
            time.sleep(0.05)
        if not self.connection:
            raise SystemExit("Xvfb did not start")
        self.root = self.x11.XDefaultRootWindow(self.connection)
        # Keys are sent from here (XTEST, as xdotool does) so that a timed
        # key press does not wait for a process to start.
        self.xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.shm = self._shared_image()

    def _shared_image(self):
        """An image in shared memory that XShmGetImage fills in a millisecond or
        two (XGetImage sends the 4 MB screen through the socket: about 30 ms a
        grab, which a poll for a picture would add to what it measures). None
        when the server has no MIT-SHM."""
        try:
            xext = ctypes.cdll.LoadLibrary("libXext.so.6")
            libc = ctypes.CDLL(None, use_errno=True)
        except OSError:
            return None
        xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
        if not xext.XShmQueryExtension(self.connection):
            return None
        self.x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultVisual.restype = ctypes.c_void_p
        self.x11.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        screen = self.x11.XDefaultScreen(self.connection)
        segment = _ShmSegment()
        xext.XShmCreateImage.restype = ctypes.POINTER(_XImage)
        xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                         ctypes.c_void_p, ctypes.POINTER(_ShmSegment), ctypes.c_uint, ctypes.c_uint]
        image = xext.XShmCreateImage(self.connection, self.x11.XDefaultVisual(self.connection, screen),
                                     self.x11.XDefaultDepth(self.connection, screen), 2, None, ctypes.byref(segment),
                                     SCREEN[0], SCREEN[1])
        size = image.contents.bytes_per_line * SCREEN[1]
        libc.shmget.restype = ctypes.c_int
        libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
        libc.shmat.restype = ctypes.c_void_p
        libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
        libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
        segment.shmid = libc.shmget(0, size, 0o1000 | 0o600)  # IPC_PRIVATE, IPC_CREAT
        if segment.shmid < 0:
            return None
        segment.shmaddr = libc.shmat(segment.shmid, None, 0)
        segment.readOnly = 0
        image.contents.data = segment.shmaddr
        xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegment)]
        xext.XShmAttach(self.connection, ctypes.byref(segment))
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XSync(self.connection, 0)
        libc.shmctl(segment.shmid, 0, None)  # IPC_RMID: gone once both sides detach
        xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XImage), ctypes.c_int,
                                      ctypes.c_int, ctypes.c_ulong]
        self.xext, self._segment = xext, segment
        return image, size

    def grab(self):
        """The whole screen, 4 bytes a pixel, rows of SCREEN[0] pixels."""
        if self.shm:
            image, size = self.shm
            self.xext.XShmGetImage(self.connection, self.root, image, 0, 0, 0xFFFFFFFF)
            return ctypes.string_at(image.contents.data, size)
        image = self.x11.XGetImage(self.connection, self.root, 0, 0, SCREEN[0], SCREEN[1], 0xFFFFFFFF, 2)
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * SCREEN[1])
        image.contents.destroy_image(image)
        return data

    def key(self, name):
        """Presses and releases the key of an X keysym name ("Next", "Prior")."""
        code = self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(name.encode()))
        self.xtest.XTestFakeKeyEvent(self.connection, code, 1, 0)
        self.xtest.XTestFakeKeyEvent(self.connection, code, 0, 0)
        self.x11.XFlush(self.connection)

    def close(self):
        self.server.terminate()
        self.server.wait()


# Every 7th pixel of every 7th row: enough to tell a photo from a page.
SAMPLES = [(y * SCREEN[0] + x) * 4 for y in range(0, SCREEN[1], 7) for x in range(0, SCREEN[0], 7)]


def differing(a, b, points=SAMPLES, tolerance=24):
    """The sample points where two grabs differ by more than tolerance."""
    return [p for p in points
            if abs(a[p] - b[p]) + abs(a[p + 1] - b[p + 1]) + abs(a[p + 2] - b[p + 2]) > tolerance]


class Program:
    """The real program started on arguments with a fresh data folder, pinned
    to one core. cpu_ms() is user + system time of the process so far (all
    its threads, ended ones too, in whole clock ticks); threads_cpu_ms() the
    run time of its live threads to the nanosecond, for short spans in which
    no thread ends; rss() its VmRSS and VmHWM in MB."""

    def __init__(self, binary, data_dir, display, args, cpu=0, last_folder="", miniatures=0):
        self.home = tempfile.mkdtemp(prefix="pictrova-bench-")
        shutil.copytree(data_dir, self.home, dirs_exist_ok=True)
        config = os.path.join(self.home, "config.ini")
        with open(config, encoding="utf-8", errors="surrogateescape") as f:
            lines = f.read().split("\n")
        values = {"SHOW_TIPS": "0", "LAST_FOLDER": last_folder, "SHOW_MINIATURES": str(miniatures)}
        lines = [next((f"{k}={v}" for k, v in values.items() if line.startswith(k + "=")), line) for line in lines]
        with open(config, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines))
        env = dict(os.environ, DISPLAY=display.name, PICTROVA_HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"), QT_QPA_PLATFORM="xcb")
        self.started = time.perf_counter()
        self.process = subprocess.Popen(["taskset", "-c", str(cpu), binary] + list(args), env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def cpu_ms(self):
        with open(f"/proc/{self.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000 / os.sysconf("SC_CLK_TCK")

    def threads_cpu_ms(self):
        total = 0
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            try:
                with open(f"/proc/{self.process.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total / 1e6

    def rss(self):
        values = {}
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024
        return values["VmRSS"], values["VmHWM"]

    def end(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def settle(display, quiet=2.0, limit=60.0, interval=0.1):
    """Waits until the screen has changed (a program starting takes a while
    to show anything) and then stays the same for quiet seconds; the last
    grab."""
    first = last = display.grab()
    since, start = time.perf_counter(), time.perf_counter()
    while time.perf_counter() - start < limit:
        time.sleep(interval)
        now = display.grab()
        if differing(now, last):
            last, since = now, time.perf_counter()
        elif time.perf_counter() - since >= quiet and differing(now, first):
            return now
    return last


def differ_more_than(a, b, points, allowed, tolerance=24):
    """Whether more than allowed sample points differ. Counted a thousand
    points at a time and stopped there, so that a screen without the picture
    yet is told in a fraction of the time a count of every point takes (8 ms
    for 11,000 points, which made the poll coarser than the steps it times)."""
    left = allowed
    for start in range(0, len(points), 1000):
        left -= len(differing(a, b, points[start:start + 1000], tolerance))
        if left < 0:
            return True
    return False


def wait_for(display, reference, points, limit=60.0, share=0.9, sample=None):
    """Polls the screen until share of points match reference; the time the
    matching screen was read (not after it was compared: telling a shown
    picture counts every point, which took several milliseconds here), or
    None at the limit. With sample, a function called right after each read,
    returns that time and what sample gave for the matching screen."""
    start = time.perf_counter()
    allowed = int(len(points) * (1 - share))
    while time.perf_counter() - start < limit:
        screen = display.grab()
        read = time.perf_counter()
        sampled = sample() if sample else None
        if not differ_more_than(screen, reference, points, allowed):
            return (read, sampled) if sample else read
        time.sleep(0.001)  # leaves the server time to draw
    return (None, None) if sample else None


def spread(values):
    """Median and range, as text."""
    return f"{statistics.median(values):7.1f} [{min(values):.1f}-{max(values):.1f}]"
