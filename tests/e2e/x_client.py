"""A small X client through libX11 (ctypes): a window's size and its picture read back from the
server (XGetImage), resizes, and a round trip that makes sure the server has done what was asked.
Used by the window tests and benches that judge what the server shows, not what a program says."""
import ctypes
import ctypes.util
import time

_x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x.XOpenDisplay.restype = ctypes.c_void_p
_x.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
_x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
_x.XGetImage.restype = ctypes.c_void_p
_x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                         ctypes.c_ulong, ctypes.c_int]
_x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 + \
    [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)]
_x.XDefaultRootWindow.restype = ctypes.c_ulong
_x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x.XCreateSimpleWindow.restype = ctypes.c_ulong
_x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
_x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                          ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_uint)]
_x.XFree.argtypes = [ctypes.c_void_p]
_ZPIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class XClient:
    def __init__(self, display):
        self.d = _x.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open display " + display)

    def close(self):
        if self.d:
            _x.XCloseDisplay(self.d)
            self.d = None

    def sync(self):
        """A round trip: every request sent before it has been carried out by the server."""
        _x.XSync(self.d, 0)

    def size(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not _x.XGetGeometry(self.d, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                               ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
            raise RuntimeError("no such window")
        return w.value, h.value

    def pointer(self, window):
        """Where the pointer is, in the window's coordinates."""
        root, child = ctypes.c_ulong(), ctypes.c_ulong()
        rx, ry, wx, wy, mask = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        _x.XQueryPointer(self.d, window, ctypes.byref(root), ctypes.byref(child), ctypes.byref(rx), ctypes.byref(ry),
                         ctypes.byref(wx), ctypes.byref(wy), ctypes.byref(mask))
        return wx.value, wy.value

    def parent(self, window):
        root, parent, children, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
        if not _x.XQueryTree(self.d, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                             ctypes.byref(n)):
            raise RuntimeError("no such window")
        if children:
            _x.XFree(children)
        return parent.value

    def window_manager_frames(self, limit):
        """Whether a window manager takes a new window into a frame of its own within `limit`
        seconds: a small window of our own is mapped, waited for and destroyed."""
        root = _x.XDefaultRootWindow(self.d)
        probe = _x.XCreateSimpleWindow(self.d, root, 0, 0, 10, 10, 0, 0, 0)
        _x.XMapWindow(self.d, probe)
        self.sync()
        end = time.monotonic() + limit
        try:
            while time.monotonic() < end:
                if self.parent(probe) != root:
                    return True
                time.sleep(0.01)
            return False
        finally:
            _x.XDestroyWindow(self.d, probe)
            self.sync()

    def resize(self, window, w, h):
        _x.XResizeWindow(self.d, window, w, h)
        self.sync()

    def picture(self, window):
        """(width, height, RGB bytes) of the window as the server holds it."""
        w, h = self.size(window)
        pointer = _x.XGetImage(self.d, window, 0, 0, w, h, _ALL_PLANES, _ZPIXMAP)
        if not pointer:
            raise RuntimeError("XGetImage failed")
        image = _XImage.from_address(pointer)
        try:
            if image.bits_per_pixel != 32 or image.byte_order != 0:
                raise RuntimeError("a %d-bit picture; only 32-bit little-endian pixels are read" % image.bits_per_pixel)
            stride = image.bytes_per_line
            raw = ctypes.string_at(image.data, stride * h)
        finally:
            image.destroy_image(pointer)
        # BGRX rows to RGB.
        rgb = bytearray(w * h * 3)
        for y in range(h):
            row = raw[y * stride:y * stride + 4 * w]
            out = memoryview(rgb)[y * w * 3:(y + 1) * w * 3]
            out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
        return w, h, bytes(rgb)
