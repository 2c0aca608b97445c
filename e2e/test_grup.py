"""The group grid of "Sınıf Kodu - Ders ve Grup": what is typed into its date
and time cells is what is stored, whichever way a cell is opened and left."""
import unittest

import dado

FORM = "K_GrupF"
GRID = "VNRXDBGrid3"
SAVE = dict(name="nbPost", inside="BiDiDBNavigator3")
INSERT = dict(name="nbInsert", inside="BiDiDBNavigator3")

SCHOOL = """
    INSERT INTO SINIFKODU (BLSKKODU, SKODU, ACIKLAMA) VALUES (GEN_ID(SINIFKODU_GEN, 1), 'A1', 'A Sınıfı');
    INSERT INTO DERSLER (BLDERSKODU, DERSADI, ACIKLAMA, BLSKKODU)
      SELECT GEN_ID(DERSLER_GEN, 1), 'Matematik', '', BLSKKODU FROM SINIFKODU;
    INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (GEN_ID(OGRETMEN_GEN, 1), 'Ali', 'Veli');
    INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, BASLAMASAATI, BITISSAATI, DERSLIK, KONTENJAN, OGRETMEN,
                      BLDERSKODU, DERSADI, BLSINIFKODU, SINIFADI, DERS_TARIHI, BITISTARIHI)
      SELECT GEN_ID(GRUP_GEN, 1), 'Sabah', 4, '17:30', '19:00', 'D1', 20, 'Ali Veli',
             D.BLDERSKODU, D.DERSADI, D.BLSKKODU, 'A1', '2026-09-10', '2027-01-31' FROM DERSLER D;
"""


class GrupIzgarasi(dado.Scenario):
    def open_groups(self, more_sql=""):
        s = self.s
        s.execute(SCHOOL + more_sql)
        dado.login(s)
        s.menu("Sabitler", "Sınıfı - Ders ve Grup Kayıtları")
        s.wait_for("the saved group in the grid",
                   lambda: "Sabah" in (self.row_texts(0).get("GRUPADI"), self.row_texts(1).get("GRUPADI")))

    def open_groups_with_second_group(self):
        self.open_groups("""
            INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, BASLAMASAATI, BITISSAATI, DERSLIK, KONTENJAN, OGRETMEN,
                              BLDERSKODU, DERSADI, BLSINIFKODU, SINIFADI, DERS_TARIHI, BITISTARIHI)
              SELECT GEN_ID(GRUP_GEN, 1), 'Öğle', 4, '12:00', '13:30', 'D1', 20, 'Ali Veli',
                     D.BLDERSKODU, D.DERSADI, D.BLSKKODU, 'A1', '2026-09-10', '2027-01-31' FROM DERSLER D;
        """)
        self.s.wait_for("both groups in the grid", lambda: self.row_texts(1).get("GRUPADI"))

    def told_ends(self, text, told):
        """Whether a message box or balloon (after its title) says text."""
        return any(t == text or t.endswith("<br>" + text) for t in told)

    def row_texts(self, row):
        w = self.s.find_window(FORM)
        g = w.widget(GRID) if w else None
        rows = g.rows() if g else []
        if row >= len(rows):
            return {}
        return dict(zip([c["title"] for c in g["columns"]], rows[row]["texts"]))

    def edit_cell(self, row, title, typed, leave, select_all=False):
        """Double-clicks a cell, types into its editor and leaves it with a key."""
        s = self.s
        s.double_click(s.grid_cell(FORM, GRID, row, title))
        if select_all:
            s.key("ctrl+a")
        s.type(typed)
        s.key(leave)

    def fill_new_row(self, with_quota):
        """Types every cell of the new row on top, each left its own way; the
        group's name, then Tab on into "Ders Tarihi", typed as digits alone."""
        s = self.s
        cells = [("BASLAMASAATI", "18:00", "Return", "18:00"), ("BITISSAATI", "19:30", "Tab", "19:30"),
                 ("DERSLIK", "D2", "Tab", "D2")]
        if with_quota:
            cells.append(("KONTENJAN", "15", "Return", "15"))
        cells += [("SINIFADI", "A1", "Tab", "A1"), ("OGRETMEN", "Ali Veli", "Tab", "Ali Veli")]
        for title, typed, leave, shown in cells:
            self.edit_cell(0, title, typed, leave)
            self.cell_shows(0, title, shown)
        self.edit_cell(0, "GRUPADI", "Akşam", "Tab")
        s.key("Tab")
        s.type("07092026")
        s.key("Tab")
        self.cell_shows(0, "DERS_TARIHI", "07.09.2026")

    def cell_shows(self, row, title, shown):
        self.s.wait_for("%s of row %d to show %r" % (title, row, shown),
                        lambda: self.row_texts(row).get(title, "").startswith(shown), timeout=5,
                        now=lambda: self.row_texts(row).get(title))

    def save_and_quit(self):
        s = self.s
        s.click(s.widget(FORM, **SAVE))
        s.wait_for("the row to be saved without a message", lambda: not s.told() and s.widget(FORM, GRID), timeout=5)
        s.quit_dado()

    def test_a_new_row_keeps_every_cell_whichever_way_it_is_left(self):
        s = self.s
        self.open_groups()
        s.click(s.grid_cell(FORM, GRID, 0, "GRUPADI"))
        s.click(s.widget(FORM, **INSERT))
        s.wait_for("a new row on top", lambda: self.row_texts(0).get("GRUPADI") == "" and self.row_texts(1))
        self.fill_new_row(with_quota=True)
        self.assertEqual(s.told(), [], "no message for a whole date; screenshot %s" % s.screenshot("date"))
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT DERS_TARIHI, BASLAMASAATI, BITISSAATI, DERSLIK, KONTENJAN FROM GRUP "
                               "WHERE GRUPADI = 'Akşam'"),
                         [{"DERS_TARIHI": "2026-09-07", "BASLAMASAATI": "18:00:00.0000",
                           "BITISSAATI": "19:30:00.0000", "DERSLIK": "D2", "KONTENJAN": "15"}],
                         "screenshot before quitting: %s" % s.last_shot)

    def test_b_a_whole_date_typed_after_a_double_click_on_the_year_replaces_the_date(self):
        s = self.s
        self.open_groups()
        rect = s.grid_cell(FORM, GRID, 0, "DERS_TARIHI")
        # The year is the right part of "10.09.2026" as the cell shows it.
        x, y, w, h = rect
        s.double_click([x + 40, y, 20, h])
        s.type("17.09.2026")
        s.key("Return")
        self.cell_shows(0, "DERS_TARIHI", "17.09.2026")
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT DERS_TARIHI FROM GRUP WHERE GRUPADI = 'Sabah'"),
                         [{"DERS_TARIHI": "2026-09-17"}], "screenshot before quitting: %s" % s.last_shot)

    def told_within(self, seconds=3):
        try:
            return dado.poll("a message", self.s.told, timeout=seconds)
        except TimeoutError:
            return []

    def dismiss_message_box(self):
        s = self.s
        for w in s.windows():
            if w["class"] == "QMessageBox":
                s.click(w.widget(cls="QPushButton"))
                s.wait_for("the message box to close", lambda: not s.find_window(w["wid"], by_id=True))

    def test_c_an_impossible_end_date_is_refused_with_a_message_and_not_stored(self):
        s = self.s
        self.open_groups()
        self.edit_cell(0, "BITISTARIHI", "31.02.2027", "Return")
        told = self.told_within()
        shot = s.screenshot("typed")
        self.dismiss_message_box()
        s.click(s.widget(FORM, **SAVE))
        self.dismiss_message_box()
        s.quit_dado()
        stored = s.sql("SELECT BITISTARIHI FROM GRUP WHERE GRUPADI = 'Sabah'")
        what = "31.02.2027 typed over 31.01.2027: messages %r, stored %r; screenshot %s" % (told, stored, shot)
        self.assertEqual(stored, [{"BITISTARIHI": "2027-01-31"}], what)
        self.assertTrue(told, what)

    def test_d_a_time_typed_over_the_whole_selected_time_replaces_it(self):
        s = self.s
        self.open_groups()
        self.edit_cell(0, "BASLAMASAATI", "09:15", "Return", select_all=True)
        self.cell_shows(0, "BASLAMASAATI", "09:15")
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT BASLAMASAATI FROM GRUP WHERE GRUPADI = 'Sabah'"),
                         [{"BASLAMASAATI": "09:15:00.0000"}], "screenshot before quitting: %s" % s.last_shot)

    def test_e_a_half_typed_date_is_kept_and_told(self):
        s = self.s
        self.open_groups()
        self.edit_cell(0, "DERS_TARIHI", "1.2.", "Tab", select_all=True)
        told = self.told_within()
        w = s.find_window(FORM)
        editors = [x.get("text", "") for x in w["widgets"] if x.get("focus") and "LineEdit" in x["class"]]
        shot = s.screenshot("typed")
        what = "1.2. typed into Ders Tarihi, then Tab: messages %r, the focused editor holds %r, the cell shows " \
               "%r; screenshot %s" % (told, editors, self.row_texts(0).get("DERS_TARIHI"), shot)
        self.assertTrue(told, what)
        self.assertIn("1.2.", editors, what)

    def test_f_a_slip_mended_stores_the_date_typed_second(self):
        """A day that does not exist, refused; then Ctrl+A and the right date:
        the right date is stored, not one made of the slip and a digit."""
        s = self.s
        self.open_groups()
        self.edit_cell(0, "DERS_TARIHI", "29.02.2027", "Return", select_all=True)
        told = self.told_within()
        shot = s.screenshot("slip")
        self.assertTrue(self.told_ends("'29.02.2027' geçerli bir tarih değil.", told), "%r; screenshot %s" % (told, shot))
        s.key("ctrl+a")
        s.type("17.09.2026")
        s.key("Return")
        self.cell_shows(0, "DERS_TARIHI", "17.09.2026")
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT DERS_TARIHI FROM GRUP WHERE GRUPADI = 'Sabah'"),
                         [{"DERS_TARIHI": "2026-09-17"}], "screenshot before quitting: %s" % s.last_shot)

    def test_g_a_click_on_another_row_with_a_half_typed_end_date_keeps_the_row_and_tells(self):
        s = self.s
        self.open_groups_with_second_group()
        s.double_click(s.grid_cell(FORM, GRID, 0, "BITISTARIHI"))
        s.key("ctrl+a")
        s.type("1.2.")
        s.click(s.grid_cell(FORM, GRID, 1, "DERSLIK"))
        told = self.told_within()
        w = s.find_window(FORM)
        editors = [x.get("text", "").strip() for x in w["widgets"] if x.get("focus") and "LineEdit" in x["class"]]
        shot = s.screenshot("clicked")
        what = "1.2. in Bitiş Tarihi, then a click on the other row: messages %r, the focused editor holds %r; " \
               "screenshot %s" % (told, editors, shot)
        self.assertTrue(self.told_ends("Tarih eksik: gg.aa.yyyy", told), what)
        self.assertEqual(editors, ["1.2."], what)
        s.key("Escape")
        s.quit_dado()
        self.assertEqual(s.sql("SELECT BITISTARIHI FROM GRUP"),
                         [{"BITISTARIHI": "2027-01-31"}, {"BITISTARIHI": "2027-01-31"}], what)

    def test_h_a_year_cut_short_is_asked_about_and_a_no_keeps_the_date(self):
        s = self.s
        self.open_groups()
        self.edit_cell(0, "DERS_TARIHI", "17.09.20", "Return", select_all=True)
        s.answer("'17.09.2020' bugünden", "Hayır")
        shot = s.screenshot("answered")
        s.key("ctrl+a")
        s.type("17.09.2026")
        s.key("Return")
        self.cell_shows(0, "DERS_TARIHI", "17.09.2026")
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT DERS_TARIHI FROM GRUP WHERE GRUPADI = 'Sabah'"),
                         [{"DERS_TARIHI": "2026-09-17"}], "screenshot after the answer: %s" % shot)

    def test_f_letters_in_the_quota_are_told_and_every_cell_typed_after_them_is_stored(self):
        s = self.s
        self.open_groups()
        s.click(s.grid_cell(FORM, GRID, 0, "GRUPADI"))
        s.click(s.widget(FORM, **INSERT))
        s.wait_for("a new row on top", lambda: self.row_texts(0).get("GRUPADI") == "" and self.row_texts(1))
        self.edit_cell(0, "KONTENJAN", "abc", "Return")
        s.message("'abc' geçerli bir sayı değil.")
        self.dismiss_message_box()
        # The editor kept the letters; they are mended in place.
        s.key("ctrl+a")
        s.type("15")
        s.key("Return")
        self.cell_shows(0, "KONTENJAN", "15")
        self.fill_new_row(with_quota=False)
        self.save_and_quit()
        self.assertEqual(s.sql("SELECT DERSLIK, KONTENJAN, BASLAMASAATI FROM GRUP WHERE GRUPADI = 'Akşam'"),
                         [{"DERSLIK": "D2", "KONTENJAN": "15", "BASLAMASAATI": "18:00:00.0000"}],
                         "screenshot before quitting: %s" % s.last_shot)

    def test_g_esc_in_the_date_cell_ends_the_editing_and_only_then_closes_the_form(self):
        s = self.s
        self.open_groups()
        s.click(s.grid_cell(FORM, GRID, 0, "DERS_TARIHI"))
        s.key("F2")
        s.focused(FORM, "VnDGDateEdit1")
        s.key("Escape")
        s.focused(FORM, GRID)
        self.assertTrue(s.find_window(FORM), "the form stays; screenshot %s" % s.screenshot("esc"))
        s.key("Escape")
        s.gone(FORM)
        s.quit_dado()


if __name__ == "__main__":
    unittest.main()
