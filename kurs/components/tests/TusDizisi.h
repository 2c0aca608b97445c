#pragma once
// A sequence of keys and clicks written as a person would do them, sent to a
// line edit as real events: characters stand for themselves; {BS} is
// Backspace, {A} Ctrl+A, {V:text} the text put on the clipboard and pasted
// with Ctrl+V, {KP.} the keypad's decimal key, {2x:n} a double click on the
// character at position n, {HOME} and {END} the keys.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace tus_dizisi {

// A real double click on the character at that position: it selects the word.
inline void ciftTikla(QLineEdit* edit, int konum)
{
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, edit->height() / 2)) < konum)
        ++x;
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(x + 2, edit->height() / 2));
}

inline void tusla(QLineEdit* edit, const QString& dizi)
{
    for (qsizetype i = 0; i < dizi.size(); ++i) {
        if (dizi.at(i) != u'{') {
            if (dizi.at(i).unicode() < 128)
                QTest::keyClick(edit, dizi.at(i).toLatin1());
            else // a Turkish letter, typed as a Turkish keyboard types it
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(dizi.at(i)), Qt::NoModifier);
            continue;
        }
        const qsizetype son = dizi.indexOf(u'}', i);
        const QString komut = dizi.mid(i + 1, son - i - 1);
        i = son;
        if (komut == QLatin1String("BS")) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (komut == QLatin1String("A")) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        } else if (komut.startsWith(QLatin1String("V:"))) {
            QGuiApplication::clipboard()->setText(komut.mid(2));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (komut == QLatin1String("KP.")) {
            QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
        } else if (komut.startsWith(QLatin1String("2x:"))) {
            ciftTikla(edit, komut.mid(3).toInt());
        } else if (komut == QLatin1String("HOME")) {
            QTest::keyClick(edit, Qt::Key_Home);
        } else if (komut == QLatin1String("END")) {
            QTest::keyClick(edit, Qt::Key_End);
        }
    }
}

} // namespace tus_dizisi
