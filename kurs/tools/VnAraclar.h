#pragma once
// The tools menu: a fixed list of tools (the user may change their program
// and shortcut) and the tools the user adds, both kept in record files of the
// settings folder, shown under a menu. Every entry's item carries its own
// icon, so removing or adding a tool never shifts another one's picture.
#include <functional>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "kurs/desktop/AracKayitlari.h"

class QAction;
class QMenu;

namespace kurs::components {
class TVNFormHeader;
}

namespace kurs::tools {

using kurs::desktop::AracOgesi;

class TVnAraclar : public QObject {
    Q_OBJECT
  public:
    explicit TVnAraclar(QObject* owner = nullptr);

    QString SbtFileName; // the fixed tools' file
    QString TnmFileName; // the user tools' file
    QPointer<QMenu> MenuItem;
    QList<AracOgesi> Sabitler;
    QList<AracOgesi> Tanimlar;
    // The picture of a fixed entry's image index; none without it.
    std::function<QIcon(int resimNo)> ImageList;

    // Rebuilds the menu from the files and the lists.
    void AraclarYukle();
    // The management window, modally; then both files are written and the
    // menu rebuilt. The header's colours go to the window's header.
    void MenuDuzenle(const kurs::components::TVNFormHeader* renkKaynagi = nullptr);
    // Writing errors are raised (platform::files::RecordFileError).
    void WriteToolFiles() const;
    // A damaged file is kept aside as "<name>.bad" and the user told so under
    // "Dikkat"; what was read before the damage stays.
    void ReadToolFiles();

    // The items this component put under the menu, in menu order.
    QList<QAction*> olusturulanOgeler() const;

  signals:
    // The clicked item; its "ItemNo" property is the entry's index.
    void OnSbtClick(QAction* item);
    void OnTnmClick(QAction* item);

  private:
    QAction* ogeEkle(const AracOgesi& oge, const QString& ad, int no, const QIcon& ikon);
    QList<QPointer<QAction>> m_ogeler;
};

// The icon of a program file, as the desktop shows it; none when the file is missing.
QIcon programIkonu(const QString& dosya);

} // namespace kurs::tools
