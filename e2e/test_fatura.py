"""An invoice line typed on the invoice form of a student: a price with a
decimal comma, a price of a thousand written with the grouping point, and a
minus where none is allowed."""
import unittest

import dado

CARD = dado.STUDENT_CARD
INVOICE = "K_FaturaF"
ITEMS = "A_StokAraF"
SCHOOL = """
    INSERT INTO OGRENCI (BLOGRKODU, NUMARA, ADI, SOYADI, KAYITTARIHI)
      VALUES (GEN_ID(OGRENCI_GEN, 1), '1', 'Ayşe', 'Yılmaz', '2026-09-01');
    INSERT INTO STOK (BLKODU, STOKADI, BIRIM_FIYAT, BIRIMI, KDV_ORAN)
      VALUES (GEN_ID(STOK_GEN, 1), 'Kitap', 10, 'Adet', 0);
"""


class FaturaSatiri(dado.Scenario):
    def new_invoice_line(self):
        """A new invoice for the student with one line of the item "Kitap"."""
        s = self.s
        s.execute(SCHOOL)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.tab(CARD, "Fatura")
        s.click(s.widget(CARD, "BtnFaturaBilgileri"))
        s.click(s.widget(INVOICE, "nbInsert", inside="BiDiDBNavigator1"))
        s.click(s.widget(INVOICE, "btnStokEkle"))
        s.click(s.widget(ITEMS, "BtnFiltrele"))
        items = s.wait_for("the item list", lambda: (lambda g: g if g.rows() else None)(s.widget(ITEMS, "VNRXDBGrid1")))
        s.click(items.rows()[0]["rect"])
        s.click(s.widget(ITEMS, "BtnTamam"))
        s.focused(INVOICE, "DBCalcMiktar")

    def type_into(self, box, typed):
        s = self.s
        s.click(s.widget(INVOICE, box))
        s.key("ctrl+a")
        s.type(typed)

    def shown(self, box):
        return self.s.find_window(INVOICE).widget(box).text

    def test_a_price_typed_with_a_decimal_comma_is_read_with_its_kurus(self):
        s = self.s
        self.new_invoice_line()
        self.type_into("DBCalcMiktar", "45")
        s.key("Tab")
        self.type_into("DBCalcBirimFiyat", "33,33")
        s.key("Tab")
        s.wait_for("the line's amount 1.499,85", lambda: self.shown("DBCalcAraToplam") == "1.499,85", timeout=5,
                   now=lambda: {box: self.shown(box) for box in ("DBCalcMiktar", "DBCalcBirimFiyat", "DBCalcAraToplam")})
        s.click(s.widget(INVOICE, "nbPost", inside="BiDiDBNavigator2"))
        s.click(s.widget(INVOICE, "nbPost", inside="BiDiDBNavigator1"))
        s.wait_for("the invoice to be saved", lambda: not s.told() and s.find_window(INVOICE)["active"], timeout=5)
        s.quit_dado()
        line = s.sql("SELECT BIRIM_FIYAT, MIKTAR, ARA_TUTAR, TOPLAM_TUTAR FROM FATURAHR")
        self.assertEqual([{k: float(v) for k, v in r.items()} for r in line],
                         [{"BIRIM_FIYAT": 33.33, "MIKTAR": 45.0, "ARA_TUTAR": 1499.85, "TOPLAM_TUTAR": 1499.85}],
                         "screenshot before quitting: %s" % s.last_shot)

    def test_b_a_minus_in_the_quantity_is_refused_with_a_word(self):
        s = self.s
        self.new_invoice_line()
        self.type_into("DBCalcMiktar", "-2")
        s.key("Tab")
        s.wait_for("a word refusing the minus",
                   lambda: any("Bu alana eksi (-) değer girilemez." in t for t in s.told()), timeout=5,
                   now=lambda: (s.told(), self.shown("DBCalcMiktar")))
        self.assertEqual(self.shown("DBCalcMiktar"), "-2", "the text stays to be mended")

    def test_c_a_price_written_with_the_grouping_point_is_a_thousand(self):
        s = self.s
        self.new_invoice_line()
        self.type_into("DBCalcMiktar", "2")
        s.key("Tab")
        self.type_into("DBCalcBirimFiyat", "1.250")
        s.key("Tab")
        s.wait_for("the line's amount 2.500,00", lambda: self.shown("DBCalcAraToplam") == "2.500,00", timeout=5,
                   now=lambda: {box: self.shown(box) for box in ("DBCalcMiktar", "DBCalcBirimFiyat", "DBCalcAraToplam")})
        s.click(s.widget(INVOICE, "nbPost", inside="BiDiDBNavigator2"))
        s.click(s.widget(INVOICE, "nbPost", inside="BiDiDBNavigator1"))
        s.wait_for("the invoice to be saved", lambda: not s.told() and s.find_window(INVOICE)["active"], timeout=5)
        s.quit_dado()
        line = s.sql("SELECT BIRIM_FIYAT, MIKTAR, ARA_TUTAR FROM FATURAHR")
        self.assertEqual([{k: float(v) for k, v in r.items()} for r in line],
                         [{"BIRIM_FIYAT": 1250.0, "MIKTAR": 2.0, "ARA_TUTAR": 2500.0}],
                         "screenshot before quitting: %s" % s.last_shot)


if __name__ == "__main__":
    unittest.main()
