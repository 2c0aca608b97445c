"""Exam marks typed on the student card are stored as typed."""
import unittest

import dado

CARD = dado.STUDENT_CARD


class SinavNotlari(dado.Scenario):
    def test_marks_typed_on_the_card_are_stored_as_typed(self):
        s = self.s
        s.execute("""
            INSERT INTO OGRENCI (BLOGRKODU, NUMARA, ADI, SOYADI, KAYITTARIHI)
              VALUES (GEN_ID(OGRENCI_GEN, 1), '1', 'Ayşe', 'Yılmaz', '2026-09-01');
            INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI, GRUPADI, GUNU,
                                     BASLAMASAATI, BITISSAATI, DERS_TARIHI)
              SELECT GEN_ID(OGRENCIDERS_GEN, 1), BLOGRKODU, 'A1', 'Matematik', 'Sabah', 1,
                     '09:00', '10:30', '2026-09-10' FROM OGRENCI;
        """)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.tab(CARD, "Ders Kayıtları")
        grid = s.widget(CARD, "DersGrid")
        s.click(grid.cell(0, "DERSADI"))
        for edit, typed in (("DBEditARASINAV", "45"), ("DBEditARASINAV_2", "55"), ("DBEditFINAL", "67,5")):
            s.click(s.widget(CARD, edit))
            s.key("ctrl+a")
            s.type(typed)
        s.click(s.widget(CARD, "nbPost", inside="SinavNavigator"))
        s.wait_for("the result on the card", lambda: s.widget(CARD, "DBTextSONUC").text == "Geçti")
        s.quit_dado()

        rows = s.sql("SELECT ARASINAV, ARASINAV_2, FINAL, BUTUNLEME, SONUC FROM OGRENCIDERS")
        self.assertEqual(len(rows), 1, "screenshot before quitting: %s" % s.last_shot)
        marks = {k: (None if v is None else float(v)) for k, v in rows[0].items() if k != "SONUC"}
        self.assertEqual(marks, {"ARASINAV": 45.0, "ARASINAV_2": 55.0, "FINAL": 67.5, "BUTUNLEME": None},
                         "screenshot before quitting: %s" % s.last_shot)
        self.assertEqual(rows[0]["SONUC"], "Geçti", "screenshot before quitting: %s" % s.last_shot)


if __name__ == "__main__":
    unittest.main()
