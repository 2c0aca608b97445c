"""Date boxes on the student card and in the settings: a date typed after a
double click replaces the whole date, and a save with a half-typed date
stops, points at the date and keeps the text."""
import unittest

import dado

CARD = dado.STUDENT_CARD
SAVE_CARD = dict(name="nbPost", inside="BiDiDBNavigator1")
CANCEL_CARD = dict(name="nbCancel", inside="BiDiDBNavigator1")
STUDENT = """
    INSERT INTO OGRENCI (BLOGRKODU, NUMARA, ADI, SOYADI, KAYITTARIHI, DOGUMTARIHI)
      VALUES (GEN_ID(OGRENCI_GEN, 1), '1', 'Ayşe', 'Yılmaz', '2026-09-01', '2005-02-01');
"""


def box_text(s, window, box):
    """The text of a date box's line edit."""
    w = s.find_window(window)
    edit = w.widget("qt_spinbox_lineedit", inside=box) if w else None
    return edit.text.strip() if edit else None


class TarihKutulari(dado.Scenario):
    def test_a_date_typed_after_a_double_click_on_the_year_replaces_the_birth_date(self):
        s = self.s
        s.execute(STUDENT)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        edit = s.widget(CARD, "qt_spinbox_lineedit", inside="DBDateDOGUMTARIHI")
        x, y, w, h = edit.rect
        # The year of "01.02.2005", the right part of the text.
        s.double_click([x + 40, y, 20, h])
        s.type("15032006")
        s.key("Tab")
        shown = box_text(s, CARD, "DBDateDOGUMTARIHI")
        s.click(s.widget(CARD, **SAVE_CARD))
        told = s.told()
        s.screenshot("saved")
        s.quit_dado()
        stored = s.sql("SELECT DOGUMTARIHI FROM OGRENCI")[0]["DOGUMTARIHI"]
        # The typed date is stored, or it is refused where staff see it.
        self.assertTrue(stored == "2006-03-15" or (told and stored == "2005-02-01"),
                        "typed 15032006 over the year: the box showed %r, stored %s, messages %r; screenshot %s"
                        % (shown, stored, told, s.last_shot))

    def told_within(self, seconds=3):
        try:
            return dado.poll("a message", self.s.told, timeout=seconds)
        except TimeoutError:
            return []

    def stopped_save(self, window, box, save, told_before=()):
        """Clicks the save button with a half-typed date in the box; answers
        what was told (before the save too), what the box shows and whether
        it holds the focus after the save, and a screenshot."""
        s = self.s
        s.click(s.widget(window, **save))
        told = list(told_before) + self.told_within()
        w = s.find_window(window)
        edit = w.widget("qt_spinbox_lineedit", inside=box) if w else None
        focused = bool(edit and edit.get("focus"))
        return told, box_text(s, window, box), focused, s.screenshot("after-save")

    def test_b_saving_the_card_with_a_half_typed_date_stops_and_keeps_the_text(self):
        s = self.s
        s.execute(STUDENT)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.click(s.widget(CARD, "DBEditBABAADI"))
        s.type("Mehmet")
        s.click(s.widget(CARD, "qt_spinbox_lineedit", inside="DBDateDOGUMTARIHI"))
        s.key("ctrl+a")
        s.type("1.2.")
        told, shown, focused, shot = self.stopped_save(CARD, "DBDateDOGUMTARIHI", SAVE_CARD)
        s.click(s.widget(CARD, **CANCEL_CARD))
        s.quit_dado()
        stored = s.sql("SELECT BABAADI, DOGUMTARIHI FROM OGRENCI")
        what = "after ✓ with D. Tarihi 1.2.: the box shows %r (focus: %s), messages %r, stored %r; screenshot %s" % (
            shown, focused, told, stored, shot)
        self.assertEqual(stored, [{"BABAADI": None, "DOGUMTARIHI": "2005-02-01"}], "not saved: " + what)
        self.assertEqual(shown, "1.2.", "the text kept: " + what)
        self.assertTrue(focused, "the save points at the date: " + what)
        self.assertTrue(told, "told: " + what)

    def test_c_saving_the_settings_with_a_half_typed_date_stops_and_keeps_the_text(self):
        s = self.s
        settings = dado.SETTINGS
        dado.login(s)
        s.menu("Yetkili Kişi", "Genel Ayarlar")
        s.click(s.widget(settings, "DBEditKURSADIKISA"))
        s.type("DK")
        s.click(s.widget(settings, "qt_spinbox_lineedit", inside="DBDateEGITIM_BAS_TAR"))
        s.key("ctrl+a")
        s.type("1.2.")
        s.key("Tab")
        told = self.told_within()
        told, shown, focused, shot = self.stopped_save(settings, "DBDateEGITIM_BAS_TAR", dict(name="BtnKaydet"), told)
        s.quit_dado()
        stored = s.sql("SELECT KURSADIKISA, EGITIM_BAS_TAR FROM AYAR")
        what = "after Kaydet with Eğitime Başlama Tarihi 1.2.: the box shows %r (focus: %s), messages %r, " \
               "stored %r; screenshot %s" % (shown, focused, told, stored, shot)
        self.assertEqual(stored, [{"KURSADIKISA": None, "EGITIM_BAS_TAR": None}], "not saved: " + what)
        self.assertEqual(shown, "1.2.", "the text kept: " + what)
        self.assertTrue(focused, "the save points at the date: " + what)
        self.assertTrue(told, "told: " + what)

    def save_card(self):
        """Saves the student card and quits, the save's own messages waited out."""
        s = self.s
        s.click(s.widget(CARD, **SAVE_CARD))
        s.wait_for("the card saved", lambda: not s.widget(CARD, **SAVE_CARD).get("enabled", True) or not s.told(),
                   timeout=5)
        s.quit_dado()

    def test_d_a_day_that_does_not_exist_is_told_and_the_date_typed_after_it_is_saved(self):
        s = self.s
        s.execute(STUDENT)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.click(s.widget(CARD, "qt_spinbox_lineedit", inside="DBDateDOGUMTARIHI"))
        s.key("ctrl+a")
        s.type("31.02.2027")
        s.key("Tab")
        told = self.told_within()
        shown = box_text(s, CARD, "DBDateDOGUMTARIHI")
        shot = s.screenshot("refused")
        s.key("ctrl+a")
        s.type("15.03.2006")
        s.key("Tab")
        self.save_card()
        what = "31.02.2027 then Tab: the box showed %r, messages %r; screenshot %s" % (shown, told, shot)
        self.assertTrue(any(t.endswith("'31.02.2027' geçerli bir tarih değil.") for t in told), what)
        self.assertEqual(shown, "31.02.2027", what)
        self.assertEqual(s.sql("SELECT DOGUMTARIHI FROM OGRENCI"), [{"DOGUMTARIHI": "2006-03-15"}], what)

    def test_e_a_pasted_date_lands_in_the_box_and_is_saved(self):
        s = self.s
        s.execute(STUDENT)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        # The date is copied from another box of the card, as from any program.
        s.click(s.widget(CARD, "DBEditBABAADI"))
        s.type("2006-03-20")
        s.key("ctrl+a")
        s.key("ctrl+c")
        s.type("Mehmet")
        s.click(s.widget(CARD, "qt_spinbox_lineedit", inside="DBDateDOGUMTARIHI"))
        s.key("ctrl+a")
        s.key("ctrl+v")
        s.key("Tab")
        shown = box_text(s, CARD, "DBDateDOGUMTARIHI")
        self.save_card()
        self.assertEqual(s.sql("SELECT BABAADI, DOGUMTARIHI FROM OGRENCI"),
                         [{"BABAADI": "Mehmet", "DOGUMTARIHI": "2006-03-20"}],
                         "the box showed %r; screenshot %s" % (shown, s.last_shot))

    def test_f_a_click_into_another_box_with_a_half_typed_date_is_told(self):
        s = self.s
        s.execute(STUDENT)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.click(s.widget(CARD, "qt_spinbox_lineedit", inside="DBDateDOGUMTARIHI"))
        s.key("ctrl+a")
        s.type("1.2.")
        s.click(s.widget(CARD, "DBEditBABAADI"))
        told = self.told_within()
        shown = box_text(s, CARD, "DBDateDOGUMTARIHI")
        shot = s.screenshot("clicked")
        s.quit_dado()
        what = "1.2. in D. Tarihi, then a click into Baba Adı: the box shows %r, messages %r; screenshot %s" % (
            shown, told, shot)
        self.assertTrue(any(t.endswith("Tarih eksik: gg.aa.yyyy") for t in told), what)
        self.assertEqual(shown, "1.2.", what)
        self.assertEqual(s.sql("SELECT DOGUMTARIHI FROM OGRENCI"), [{"DOGUMTARIHI": "2005-02-01"}], what)


if __name__ == "__main__":
    unittest.main()
