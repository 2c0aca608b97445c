"""Drives Dado through a real X server, as a member of staff would.

A session starts a private Xvfb display (its number from -displayfd), the
openbox window manager and the Turkish keyboard layout, then Dado on its own
installation root. Windows are found by title and controls by object name in
the map Dado writes when DADO_WIDGET_MAP is set; the mouse and the keyboard are
driven with xdotool. Every wait is a bounded poll. After Dado has quit, the
stored rows are read with the Firebird client (isql-fb, embedded engine).

On a failure a screenshot is kept in the scenario's build folder and its path
is named in the failure text.
"""

import json
import os
import select
import shutil
import signal
import socket
import subprocess
import time
import unittest

PROGRAM = os.environ.get("DADO_E2E_PROGRAM", "")
OUT = os.environ.get("DADO_E2E_OUT", os.path.join(os.getcwd(), "e2e-out"))
# The administrator's password of every prepared school.
PASSWORD = "Okul.2026"
# Waits on a loaded two-core machine: long enough never to fail by chance,
# bounded so that a lost window fails in well under a minute.
WAIT = float(os.environ.get("DADO_E2E_WAIT", "30"))
SCREEN = "1280x1024x24"


class E2EFailure(AssertionError):
    pass


def _run(args, env=None, timeout=30, check=True, input=None):
    p = subprocess.run(args, env=env, input=input, capture_output=True, text=True, timeout=timeout)
    if check and p.returncode != 0:
        raise E2EFailure("%s failed (%d): %s" % (" ".join(args), p.returncode, p.stderr.strip()))
    return p


def _spawn(args, log, **kwargs):
    """Starts a program with its output in the log file named."""
    with open(log, "w") as out:
        return subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT, **kwargs)


def poll(what, probe, timeout=WAIT, interval=0.1):
    """Calls probe until it answers something true; returns that answer."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("waited %.0f s for %s" % (timeout, what))
        time.sleep(interval)


def center(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def _contains(rect, point):
    x, y, w, h = rect
    return x <= point[0] < x + w and y <= point[1] < y + h


class Widget(dict):
    """One control of the map: name, class, rect (screen), text, enabled, focus."""

    @property
    def rect(self):
        return self["rect"]

    @property
    def text(self):
        return self.get("text", "")

    def column(self, title):
        """The screen span of an item view's column, by its title."""
        for c in self.get("columns", []):
            if c["title"] == title:
                return c["rect"]
        raise E2EFailure("no column %r in %s (%s)" % (title, self["name"], [c["title"] for c in self.get("columns", [])]))

    def rows(self):
        return self.get("rows", [])

    def column_shown(self, title):
        return any(c["title"] == title and c.get("shown", True) for c in self.get("columns", []))

    def cell(self, row, title):
        """The screen rect of the cell in the view's row number row (from the
        top of the shown rows) and the column titled title (a field name in
        the data grids), which must be scrolled into sight."""
        rows = self.rows()
        if row >= len(rows):
            raise E2EFailure("%s shows only %d rows" % (self["name"], len(rows)))
        if not self.column_shown(title):
            raise E2EFailure("column %s of %s is out of sight" % (title, self["name"]))
        cx, _, cw, _ = self.column(title)
        _, ry, _, rh = rows[row]["rect"]
        return [cx, ry, cw, rh]

    def cell_text(self, row, title):
        titles = [c["title"] for c in self.get("columns", [])]
        return self.rows()[row]["texts"][titles.index(title)]


class Window(dict):
    @property
    def title(self):
        return self["title"]

    def widgets(self, name=None, cls=None, text=None, inside=None):
        """Shown controls by object name, class and text; inside names a
        control that holds them (object names repeat across a form)."""
        found = []
        box = self.widget(inside).rect if inside else None
        for w in self["widgets"]:
            if box and not _contains(box, center(w["rect"])):
                continue
            if name is not None and w["name"] != name:
                continue
            if cls is not None and w["class"] != cls:
                continue
            if text is not None and w.get("text", "").replace("&", "") != text:
                continue
            found.append(Widget(w))
        return found

    def widget(self, name=None, cls=None, text=None, inside=None):
        found = self.widgets(name, cls, text, inside)
        return found[0] if found else None

    def texts(self):
        return [w.get("text", "") for w in self["widgets"] if w.get("text")]


class Session:
    """One Dado on its own display and installation root."""

    def __init__(self, name, root_template=None):
        if not PROGRAM or not os.access(PROGRAM, os.X_OK):
            raise E2EFailure("DADO_E2E_PROGRAM does not name the built Dado (%r)" % PROGRAM)
        self.name = name
        self.dir = os.path.join(OUT, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.root = os.path.join(self.dir, "root")
        if root_template:
            shutil.copytree(root_template, self.root, symlinks=True)
        else:
            os.makedirs(self.root)
        self.map_path = os.path.join(self.dir, "widgets.json")
        self.shots = 0
        self.last_shot = None
        self.display = None
        self.xvfb = self.wm = self.dado = None

    # ---- the display -------------------------------------------------------

    def start_display(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = _spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                           os.path.join(self.dir, "xvfb.log"), pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + WAIT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_fd], [], [], max(left, 0))
            if not ready:
                raise E2EFailure("Xvfb gave no display number in %.0f s" % WAIT)
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise E2EFailure("Xvfb ended before giving a display (see %s/xvfb.log)" % self.dir)
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        for key in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "DADO_ROOT"):
            self.env.pop(key, None)
        self.wm = _spawn(["openbox", "--sm-disable"], os.path.join(self.dir, "openbox.log"), env=self.env)
        poll("openbox to manage the display",
             lambda: "window id" in _run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                         check=False).stdout)
        _run(["setxkbmap", "-layout", "tr"], env=self.env)

    # ---- Dado -------------------------------------------------------------

    def start_dado(self, *args):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", DADO_WIDGET_MAP=self.map_path)
        self.dado = _spawn([PROGRAM, "--root", self.root, "-sp", *args], os.path.join(self.dir, "dado.log"),
                           env=env, start_new_session=True)

    def quit_dado(self):
        """Ends Dado as SIGTERM does (cleanly, through the main form) and
        waits for it; a screenshot of the last state is kept first."""
        if not self.dado or self.dado.poll() is not None:
            return
        self.screenshot("before-quit")
        self.dado.send_signal(signal.SIGTERM)
        try:
            self.dado.wait(WAIT)
        except subprocess.TimeoutExpired:
            self.dado.kill()
            self.dado.wait(5)
            raise E2EFailure("Dado did not end within %.0f s of SIGTERM; screenshot %s" % (WAIT, self.last_shot))

    def close(self):
        for p in (self.dado, self.wm, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(5)

    # ---- what is on the screen --------------------------------------------

    def screenshot(self, label="failure"):
        self.shots += 1
        path = os.path.join(self.dir, "%02d-%s.png" % (self.shots, label))
        if self.display:
            _run(["import", "-display", self.display, "-window", "root", path], check=False)
        self.last_shot = path
        return path

    def fail(self, message):
        """Fails with a screenshot and the messages on the screen."""
        shown = ""
        try:
            told = self.told()
            if told:
                shown = "\nmessages on the screen: %r" % told
        except (E2EFailure, TimeoutError, OSError):
            pass
        raise E2EFailure("%s%s\nscreenshot: %s" % (message, shown, self.screenshot()))

    def _read_map(self):
        try:
            with open(self.map_path, encoding="utf-8") as f:
                return json.load(f)
        except (FileNotFoundError, ValueError):
            return None

    def snapshot(self):
        """A map Dado made after this call began."""
        if self.dado and self.dado.poll() is not None:
            raise E2EFailure("Dado has ended (exit %s); its output is in %s/dado.log\nscreenshot: %s"
                             % (self.dado.returncode, self.dir, self.screenshot()))
        current = self._read_map()
        seq = current["seq"] if current else 0
        m = poll("Dado's widget map", lambda: (lambda n: n if n and n["seq"] > seq else None)(self._read_map()),
                 timeout=WAIT, interval=0.05)
        return m

    def windows(self):
        return [Window(w) for w in self.snapshot()["windows"]]

    def wait_for(self, what, probe, timeout=WAIT, now=None):
        """Polls probe() until it answers something true; a timeout fails with
        a screenshot and, when now is given, what now() tells at the end."""
        try:
            return poll(what, probe, timeout)
        except TimeoutError as e:
            self.fail("%s%s" % (e, "; now: %r" % (now(),) if now else ""))

    def find_window(self, title, exact=True, by_id=False):
        """A shown window by its title, or by its object name (staff forms
        carry the program's caption, their object name tells them apart)."""
        for w in self.windows():
            if by_id:
                if w["wid"] == title:
                    return w
            elif w["name"] == title or ((w.title == title) if exact else (title in w.title)):
                return w
        return None

    def window(self, title, exact=True, timeout=WAIT):
        return self.wait_for("window %r" % title, lambda: self.find_window(title, exact), timeout)

    def gone(self, title, timeout=WAIT):
        self.wait_for("window %r to close" % title, lambda: not self.find_window(title), timeout)

    def widget(self, window_title, name=None, cls=None, text=None, inside=None, timeout=WAIT):
        """Waits for a shown control of the active window (by object name,
        class or text): a click on a window still opening may be lost."""
        def probe():
            w = self.find_window(window_title)
            return w.widget(name, cls, text, inside) if w and w["active"] else None
        return self.wait_for("control %s in %r" % (name or cls or text, window_title), probe, timeout)

    def focused(self, window_title, name, timeout=WAIT):
        """Waits until the named control of the window holds the keyboard focus."""
        return self.wait_for("%s to have the focus in %r" % (name, window_title),
                             lambda: (lambda w: w if w and w.get("focus") else None)(
                                 (self.find_window(window_title) or Window(widgets=[])).widget(name)), timeout)

    def message(self, contains, timeout=WAIT):
        """Waits for a message window (box or balloon) whose text holds contains."""
        def probe():
            for w in self.windows():
                for t in w.texts():
                    if contains in t:
                        return w
            return None
        return self.wait_for("a message saying %r" % contains, probe, timeout)

    def grid_cell(self, window_title, grid, row, title):
        """The screen rect of a grid cell; a column out of sight is brought in
        with the arrow keys from a shown cell of the same row, as staff do."""
        g = self.widget(window_title, grid)
        if not g.column_shown(title):
            titles = [c["title"] for c in g["columns"]]
            shown = [i for i, c in enumerate(g["columns"]) if c.get("shown", True)]
            target = titles.index(title)
            start = shown[-1] if target > shown[-1] else shown[0]
            self.click(g.cell(row, titles[start]))
            for _ in range(abs(target - start)):
                self.key("Right" if target > start else "Left")
            g = self.wait_for("column %s in sight" % title,
                              lambda: (lambda w: w if w.column_shown(title) else None)(self.widget(window_title, grid)))
        return g.cell(row, title)

    def told(self):
        """The texts of the message boxes and balloons shown now."""
        texts = []
        for w in self.windows():
            if w["class"] == "QTipLabel":
                texts += w.texts()
            elif w["class"] == "QMessageBox":
                texts += [x.text for x in w.widgets(name="qt_msgbox_label")]
        return texts

    def answer(self, question, button):
        """Waits for a message box saying question and clicks its button."""
        box = self.message(question)
        self.wait_for("the message box to be active", lambda: (self.find_window(box["wid"], by_id=True) or {}).get("active"))
        self.click(box.widget(cls="QPushButton", text=button))
        self.wait_for("the message box to close", lambda: not self.find_window(box["wid"], by_id=True))

    # ---- the mouse and the keyboard ---------------------------------------

    def xdo(self, *args):
        _run(["xdotool", *map(str, args)], env=self.env)

    def click_at(self, x, y, button=1, repeat=1):
        self.xdo("mousemove", "--sync", x, y)
        self.xdo("click", "--repeat", repeat, "--delay", 120, button)

    def click(self, target, repeat=1):
        """Clicks the middle of a control or a rect."""
        rect = target.rect if isinstance(target, Widget) else target
        self.click_at(*center(rect), repeat=repeat)

    def double_click(self, target):
        self.click(target, repeat=2)

    def type(self, text):
        self.xdo("type", "--delay", 40, "--", text)

    def key(self, *keys):
        self.xdo("key", "--delay", 60, *keys)

    def menu(self, *path, window=None):
        """Picks a menu item by its captions: the main form's menu bar, then
        each opened menu (an "&" in a caption does not count)."""
        bar = self.widget(window or "AnaF", cls="QMenuBar")
        rect = self._item(bar, path[0])
        for caption in path[1:]:
            self.click(rect)
            opened = self.wait_for("menu item %r" % caption, lambda: self._open_menu_item(caption))
            rect = opened
        self.click(rect)

    def tab(self, window_title, caption):
        """Clicks the tab with that caption in a window and waits for it to be current."""
        def find():
            w = self.find_window(window_title)
            for bar in (w.widgets(cls="QTabBar") if w else []):
                for i, t in enumerate(bar["tabs"]):
                    if t["text"].replace("&", "") == caption:
                        return bar["name"], i, t["rect"]
            return None
        _, index, rect = self.wait_for("tab %r in %r" % (caption, window_title), find)
        self.click(rect)
        self.wait_for("tab %r to open" % caption,
                      lambda: any(b["current"] == index for b in self.find_window(window_title).widgets(cls="QTabBar")))

    def choose(self, window_title, combo, text):
        """Opens a combo box with the mouse and clicks the line with that text
        in its drop-down list; waits until the box shows it."""
        self.click(self.widget(window_title, combo))

        def line():
            for w in self.windows():
                for view in w.widgets(cls="QComboBoxListView"):
                    for row in view.rows():
                        if text in row["texts"]:
                            return row["rect"]
            return None
        rect = self.wait_for("line %r in the drop-down of %s" % (text, combo), line)
        self.click(rect)
        self.wait_for("%s to show %r" % (combo, text),
                      lambda: (self.find_window(window_title) or Window(widgets=[])).widget(combo, text=text))

    @staticmethod
    def _item(menu, caption):
        for item in menu.get("items", []):
            if item["text"].replace("&", "") == caption:
                return item["rect"]
        return None

    def _open_menu_item(self, caption):
        for w in self.windows():
            for m in w.widgets(cls="QMenu"):
                rect = self._item(m, caption)
                if rect:
                    return rect
        return None

    # ---- the stored rows --------------------------------------------------

    def database(self, name="KURS.FDB"):
        return os.path.join(self.root, "Veritabani", name)

    def sql(self, statement, database="KURS.FDB"):
        """Runs a statement with the embedded Firebird client after Dado has
        quit; returns the rows as dicts of column name to text (None for null)."""
        if self.dado and self.dado.poll() is None:
            raise E2EFailure("the rows are read after Dado has quit")
        p = _run(["isql-fb", "-q", "-ch", "UTF8", "-user", "SYSDBA", self.database(database)],
                 input="SET LIST ON;\n%s;\n" % statement.rstrip(";"), env=os.environ)
        if "Statement failed" in p.stderr or "SQLSTATE" in p.stderr:
            raise E2EFailure("isql-fb: %s" % p.stderr.strip())
        rows, row = [], {}
        for line in p.stdout.splitlines():
            if not line.strip():
                if row:
                    rows.append(row)
                    row = {}
                continue
            name, _, value = line.partition(" ")
            value = value.strip()
            row[name] = None if value == "<null>" else value
        if row:
            rows.append(row)
        return rows

    def execute(self, script, database="KURS.FDB"):
        """Runs statements (each ending in ';') and commits, with Dado not running."""
        if self.dado and self.dado.poll() is None:
            raise E2EFailure("the rows are written before Dado starts")
        p = _run(["isql-fb", "-q", "-bail", "-ch", "UTF8", "-user", "SYSDBA", self.database(database)],
                 input=script + "\nCOMMIT;\n", env=os.environ)
        if p.stderr.strip():
            raise E2EFailure("isql-fb: %s" % p.stderr.strip())


# ---- a prepared school ------------------------------------------------------

LOGIN = "Kullanıcı Girişi"
SETTINGS = "K_PrgAyarF"
MAIN = "AnaF"


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def type_login(s, user, password):
    # The login server of each Dado listens on a port of its own, so that
    # scenarios running side by side (or another Dado) never meet there.
    s.click(s.widget(LOGIN, "VnSpeedButton1"))
    s.click(s.widget(LOGIN, "EditPort"))
    s.key("ctrl+a")
    s.type(str(free_port()))
    s.click(s.widget(LOGIN, "VnSpeedButton2"))
    if user is not None:
        s.click(s.widget(LOGIN, "EditUser"))
        s.focused(LOGIN, "EditUser")
        s.type(user)
        s.key("Return")
    else:
        s.click(s.widget(LOGIN, "EditPass"))
    s.focused(LOGIN, "EditPass")
    s.type(password)
    s.key("Return")
    s.gone(LOGIN, timeout=WAIT * 2)


def first_login(s, school):
    """A new installation's first login as SYSDBA: the databases are made and
    the school's name, which the program asks for first, is saved."""
    s.start_dado()
    type_login(s, "SYSDBA", PASSWORD)
    question = s.message("Programı kullanmaya başlamadan önce bazı ayarları yapmalısınız.", timeout=WAIT * 2)
    s.click(question.widget(text="Evet"))
    s.click(s.widget(SETTINGS, "DBEditKURSADIUZUN"))
    s.type(school)
    s.click(s.widget(SETTINGS, "BtnKaydet"))
    s.click(s.widget(SETTINGS, "BtnKapat"))
    s.gone(SETTINGS)
    main_form(s)


def login(s):
    """Logs in to a prepared school (the user name is remembered) and waits
    for the main form."""
    s.start_dado()
    type_login(s, None, PASSWORD)
    return main_form(s)


def main_form(s):
    """Waits until the main form is the active window, nothing over it."""
    return s.wait_for("the main form alone", lambda: (lambda ws: ws[0] if len(ws) == 1 and ws[0]["name"] == MAIN
                                                       and ws[0]["active"] else None)(s.windows()))


STUDENT_LIST = "F_OgrenciF"
STUDENT_CARD = "K_OgrenciF"


def open_student_card(s, first_name):
    """Opens the card of the student with that first name from "Kayıt >
    Öğrenci Arama" (the whole list, the student's row, "Kartını Aç")."""
    s.menu("Kayıt", "Öğrenci Arama")
    s.click(s.widget(STUDENT_LIST, "BtnHepsi"))

    def row():
        grid = s.widget(STUDENT_LIST, "DBGrid1")
        for r in grid.rows():
            if first_name in r["texts"]:
                return r["rect"]
        return None
    s.click(s.wait_for("%s in the student list" % first_name, row))
    s.click(s.widget(STUDENT_LIST, "ToolButtonKartAc"))
    s.wait_for("the card of %s" % first_name,
               lambda: (lambda w: w and w["active"] and w.widget("DBEditADI", text=first_name))(
                   s.find_window(STUDENT_CARD)))


def template_root():
    return os.path.join(OUT, "okul", "root")


class Scenario(unittest.TestCase):
    """A test that runs one Dado on a copy of the prepared school."""

    def setUp(self):
        if not os.path.isdir(template_root()):
            self.fail("the prepared school %s is missing: the e2e_okul test makes it" % template_root())
        self.s = Session("%s.%s" % (type(self).__name__, self._testMethodName), template_root())
        self.addCleanup(self.s.close)
        self.s.start_display()
