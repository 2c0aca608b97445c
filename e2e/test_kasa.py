"""A cash instalment paid from the student card, the cash box picked with the
mouse, and its receipt saved as PDF from the preview."""
import os
import subprocess
import unittest

import dado

CARD = dado.STUDENT_CARD
PAYMENT = "K_TaksitOdemeF"
PREVIEW = "RaporOnizlemeF"


class NakitTaksit(dado.Scenario):
    def test_cash_instalment_keeps_the_box_picked_and_the_receipt_shows_the_amount(self):
        s = self.s
        s.execute("""
            INSERT INTO OGRENCI (BLOGRKODU, NUMARA, ADI, SOYADI, KAYITTARIHI)
              VALUES (GEN_ID(OGRENCI_GEN, 1), '1', 'Ayşe', 'Yılmaz', '2026-09-01');
            INSERT INTO KASA (BLKODU, KAYIT_TARIHI, KASA_ADI, YETKILI, ACIKLAMA)
              VALUES (GEN_ID(KASA_GEN, 1), '2026-09-01', 'Merkez Kasa', '', '');
            INSERT INTO KASA (BLKODU, KAYIT_TARIHI, KASA_ADI, YETKILI, ACIKLAMA)
              VALUES (GEN_ID(KASA_GEN, 1), '2026-09-01', 'Şube Kasası', '', '');
            INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, TARIH, VADE, ODEDI,
                               ISLEMTURU, OZELKODU, ADI, SOYADI)
              SELECT GEN_ID(ODEME_GEN, 1), BLOGRKODU, 'KURSIYER', '1', 1250.75, '2026-09-01', '2026-10-01',
                     '0', 'Evrak', 'Taksit', ADI, SOYADI FROM OGRENCI;
        """)
        dado.login(s)
        dado.open_student_card(s, "Ayşe")
        s.tab(CARD, "Ödemeler")
        s.click(s.widget(CARD, "OdemeGrid").cell(0, "TUTAR"))
        s.click(s.widget(CARD, "BtnTaksitOdeme"))
        self.assertEqual(s.widget(PAYMENT, "ComboBox1").text, "Nakit", "screenshot %s" % s.screenshot("payment"))
        # The first box is offered; the second is picked with the mouse.
        s.choose(PAYMENT, "ComboKASA", "Şube Kasası")
        s.click(s.widget(PAYMENT, "Button1"))
        s.answer("Tahsilat makbuzu yazdırılsın mı?", "Evet")
        s.answer("Rapor ekranda önizlensin mi?", "Evet")
        s.click(s.widget(PREVIEW, cls="QToolButton", text="PDF Olarak Kaydet"))
        pdf = os.path.join(s.dir, "makbuz.pdf")
        s.focused("PDF Olarak Kaydet", "fileNameEdit")
        s.type(pdf)
        s.key("Return")
        s.wait_for("the receipt %s" % pdf, lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0)
        s.click(s.widget(PREVIEW, cls="QToolButton", text="Kapat"))
        s.wait_for("the card again", lambda: (s.find_window(CARD) or {}).get("active"))
        s.quit_dado()

        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
        self.assertIn("1.250,75", text, "the receipt %s reads: %s" % (pdf, text))
        self.assertIn("Ayşe", text, "the receipt %s reads: %s" % (pdf, text))
        shot = "screenshot before quitting: %s" % s.last_shot
        paid = s.sql("SELECT TUTAR, ISLEMTURU, KASA_ADI FROM ODEME WHERE TUTARTURU = '0'")
        self.assertEqual([(float(p["TUTAR"]), p["ISLEMTURU"], p["KASA_ADI"]) for p in paid],
                         [(1250.75, "Nakit", "Şube Kasası")], "one cash payment into the box picked; " + shot)
        self.assertEqual(s.sql("SELECT ODEDI FROM ODEME WHERE TUTARTURU = '1'"), [{"ODEDI": "1"}],
                         "the instalment is marked paid; " + shot)


if __name__ == "__main__":
    unittest.main()
