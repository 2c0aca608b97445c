"""A new school's first login, which also prepares the school the other
scenarios copy."""
import os
import shutil
import unittest

import dado


class YeniOkul(unittest.TestCase):
    def test_first_login_makes_the_databases_and_keeps_the_school_name(self):
        shutil.rmtree(dado.template_root(), ignore_errors=True)
        s = dado.Session("okul-ilk-giris")
        self.addCleanup(s.close)
        s.start_display()
        dado.first_login(s, "Deneme Kursu")
        s.quit_dado()
        self.assertEqual(s.sql("SELECT KURSADIUZUN FROM AYAR"), [{"KURSADIUZUN": "Deneme Kursu"}],
                         "screenshot before quitting: %s" % s.last_shot)
        self.assertTrue(os.path.exists(s.database("DOSYA.FDB")), "screenshot before quitting: %s" % s.last_shot)
        shutil.copytree(s.root, dado.template_root(), symlinks=True)


if __name__ == "__main__":
    unittest.main()
