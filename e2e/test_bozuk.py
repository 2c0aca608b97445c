"""A KURS.FDB cut to half on an embedded installation is restored from the
administrator's login: the backup taken before, the restore the login offers,
the damaged file kept aside beside the new one, and a login afterwards."""
import glob
import os

import dado

RESTORE = "VNIBRestoreF"
BACKUP = "VNIBYedekF"
KEPT_ASIDE = "Veritabanı olarak açılamayan KURS.FDB olduğu gibi kenara alındı: "


def status(s, window):
    """The status line of a backup window ("" while it is not shown)."""
    w = s.find_window(window)
    label = w.widget("LabelDurum") if w else None
    return label.text if label else ""


def backup_item(s):
    for w in s.windows():
        for m in w.widgets(cls="QMenu"):
            if dado.Session._item(m, "Geri Yükleme"):
                return dado.Session._item(m, "Yedekleme")
    return None


class BozukVeritabani(dado.Scenario):
    def test_a_database_cut_to_half_is_restored_from_the_login_and_kept_aside(self):
        s = self.s
        s.execute("""
            INSERT INTO OGRENCI (BLOGRKODU, NUMARA, ADI, SOYADI, KAYITTARIHI)
              VALUES (GEN_ID(OGRENCI_GEN, 1), '1', 'Ayşe', 'Yılmaz', '2026-09-01');
        """)
        dado.login(s)
        # The submenu and its first item share the caption "Yedekleme": the
        # item is taken from the menu that also holds "Geri Yükleme".
        s.menu("Yetkili Kişi", "Yedekleme")
        s.click(s.wait_for("the backup submenu", lambda: backup_item(s)))
        # The folder the prepared school was given is another installation's,
        # and its own folder may hold a set of this very minute: a new one is typed.
        target = s.wait_for("the backup folder box", lambda: (lambda w: w.widgets(cls="QLineEdit")[1] if w and w["active"]
                                                               else None)(s.find_window(BACKUP)))
        s.click(target)
        s.key("ctrl+a")
        s.type(os.path.join(s.root, "Yedekler"))
        s.click(s.widget(BACKUP, cls="QPushButton", text="Yedekle"))
        s.wait_for("the backup to end", lambda: status(s, BACKUP).startswith("Yedekleme işlemi tamamlandı..."),
                   timeout=dado.WAIT * 2, now=lambda: status(s, BACKUP))
        s.screenshot("backup-done")
        s.click(s.widget(BACKUP, cls="QPushButton", text="Kapat"))
        s.gone(BACKUP)
        s.quit_dado()

        live = s.database("KURS.FDB")
        size = os.path.getsize(live)
        with open(live, "r+b") as f:
            f.truncate(size // 2)
        inode = os.stat(live).st_ino

        s.start_dado()
        # The login window stays under the offer: the password is typed as
        # type_login does, without waiting for the window to go.
        s.click(s.widget(dado.LOGIN, "EditPass"))
        s.focused(dado.LOGIN, "EditPass")
        s.type(dado.PASSWORD)
        s.key("Return")
        offer = s.message("Geri yükleme penceresi açılsın mı?", timeout=dado.WAIT * 2)
        s.screenshot("offer")
        s.click(offer.widget(cls="QPushButton", text="Evet"))
        def our_set():
            sets = (s.find_window(RESTORE) or dado.Window(widgets=[])).widget(cls="QTreeWidget")
            for r in (sets.rows() if sets else []):
                if any("/Yedekler/" in t for t in r["texts"]):
                    return r["rect"]
            return None
        row = s.wait_for("the backup set in the restore window", our_set)
        s.click(row)
        s.click(s.widget(RESTORE, cls="QPushButton", text="Geri Yükle"))
        s.answer("Devam edilsin mi?", "Evet")
        s.wait_for("the restore to end", lambda: status(s, RESTORE).startswith("Geri Yükleme işlemi tamamlandı..."),
                   timeout=dado.WAIT * 3, now=lambda: (status(s, RESTORE), s.told()))
        shot = s.screenshot("restored")
        told = status(s, RESTORE)
        aside = glob.glob(live + ".bozuk_*")
        self.assertEqual(len(aside), 1, "one file kept aside; screenshot %s" % shot)
        lines = told.split("\r\n")
        self.assertEqual(lines[:2], ["Geri Yükleme işlemi tamamlandı...", KEPT_ASIDE + aside[0]], "screenshot %s" % shot)
        # DOSYA.FDB was read whole: it alone is in the safety set.
        self.assertEqual(len(lines), 3, "screenshot %s" % shot)
        self.assertTrue(lines[2].startswith("Önceki veriler şu klasöre yedeklendi: "), "screenshot %s" % shot)
        safety = lines[2].split(": ", 1)[1]
        self.assertEqual(sorted(f for f in os.listdir(safety) if f.endswith(".IBK")), ["DOSYA.IBK"])
        self.assertEqual(os.stat(aside[0]).st_ino, inode, "the cut file itself")
        self.assertEqual(os.path.getsize(aside[0]), size // 2)
        s.click(s.widget(RESTORE, cls="QPushButton", text="Kapat"))
        s.gone(RESTORE)
        dado.main_form(s)
        s.screenshot("main-form")
        s.quit_dado()
        self.assertEqual(s.sql("SELECT ADI, SOYADI FROM OGRENCI"), [{"ADI": "Ayşe", "SOYADI": "Yılmaz"}],
                         "the backup's student is back; screenshot %s" % s.last_shot)
